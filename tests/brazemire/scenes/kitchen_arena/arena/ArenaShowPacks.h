/*
 * Supplies tests with the pictures, atlases and sound that the cooking show looks up by path, made
 * in memory instead of read from disk. The functions are inline so that several test sources can
 * include the header.
 */
#pragma once

#include "support/SteppedRun.h"

#include <cstdint>
#include <string>

namespace brazemire::testing {

/// The pictures the cooking show's bubbles, boxes and crowd ask for, in the pack "screen".
inline void addShowPictures(TestPacks& packs) {
    packs.addPicture("screen", "images/ui/component_bubble/bubble_front.png", 120, 120);
    // The four frames of 100 by 100 stand side by side and exactly fill the 400 by 100 picture
    // added next.
    packs.addFile("screen", "ui/icons/ui_icons.json", R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png",
      "items": [{"name": "power_icon", "frame": [0, 0, 100, 100]},
                {"name": "theme_discovery_icon", "frame": [100, 0, 100, 100]},
                {"name": "theme_hit_icon", "frame": [200, 0, 100, 100]},
                {"name": "judge_pref_hit_icon", "frame": [300, 0, 100, 100]}]}]})");
    packs.addPicture("screen", "ui/icons/ui_icons.png", 400, 100);
    packs.addPicture("screen", "ui/effects/sunburst.png", 600, 600);
    packs.addFile("screen", "portraits/portraits.json", R"({"texturepacker": 1, "atlases": [{"image": "portraits.png",
      "items": [{"name": "judge_anna_portrait", "frame": [0, 0, 90, 90]}]}]})");
    packs.addPicture("screen", "portraits/portraits.png", 90, 90);
    for (const char* piece : {"corner_top_right", "corner_bottom_right", "corner_bottom_left", "corner_top_left",
                              "top_side", "right_side", "bottom_side", "left_side"}) {
        packs.addPicture("screen", std::string("ui/tooltip/") + piece + ".png", 20, 20);
    }
    // The frame numbers index textureArray, and at 0.5 frames a second each picture lasts two
    // seconds.
    packs.addFile("screen", "images/ui/audience_cheer/audience_cheer.json",
                  R"({"textureArray": ["audience_cheer_1", "audience_cheer_2"],
                      "animations": {"cheer": {"frameArray": [0, 1], "fps": 0.5, "xOffset": 0, "yOffset": 0}}})");
    packs.addPicture("screen", "images/ui/audience_cheer/audience_cheer_1.png", 1100, 200);
    packs.addPicture("screen", "images/ui/audience_cheer/audience_cheer_2.png", 1100, 200);
}

/// A tenth of a second of silence as a WAV file, for a sound that must exist.
inline std::string silentWav() {
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kSamples = 800;
    std::string wav;
    // Writes the lowest byte first, as WAV requires: 8000 in four bytes becomes 40 1F 00 00 in
    // hex.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    wav += "RIFF";
    // The size counts what follows this field: 36 bytes of headers and 1600 of samples, 1636 in
    // all.
    put(36 + kSamples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    // Format 1 is uncompressed PCM; the next field is the single channel.
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    // Bytes per second: 8000 samples of two bytes make 16000.
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(kSamples * 2, 4);
    // In signed 16-bit samples zero is silence; 800 samples at 8000 a second last 0.1 seconds.
    wav.append(kSamples * 2, '\0');
    return wav;
}

} // namespace brazemire::testing
