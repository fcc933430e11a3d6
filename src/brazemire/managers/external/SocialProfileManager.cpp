/*
 * Draws a player's picture from a hash of their id and keeps the finished texture under that id.
 * The first request for an id draws the pixels, wraps them in a texture, stores it and answers
 * later; a repeated request is answered from the map inside the call itself.
 */
#include "brazemire/managers/external/SocialProfileManager.h"

#include "engine/Entity.h"
#include "engine/Texture.h"
#include "engine/TexturePage.h"
#include "gantrel/utils/MiscUtils.h"
#include "platform/Image.h"

#include <array>
#include <cmath>

namespace brazemire {

namespace {

/// A fixed hash, so a player's picture is the same in every run and on every device.
std::uint32_t fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which
        // would give another hash on such devices.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

constexpr std::array<std::array<std::uint8_t, 3>, 8> kPalette{{{0xF2, 0x8C, 0x28},
                                                               {0xD9, 0x48, 0x3B},
                                                               {0x3B, 0x8E, 0xA5},
                                                               {0x5B, 0xA1, 0x4B},
                                                               {0x8E, 0x5B, 0xA8},
                                                               {0xE0, 0xB0, 0x3A},
                                                               {0x4A, 0x5F, 0xC1},
                                                               {0xB5, 0x65, 0x3C}}};
// Both bounds are shares of the disc's radius: with a radius of 32 pixels the middle band runs
// from about 13.4 to 25 pixels from the centre.
constexpr double kRingFraction = 0.78;
constexpr double kInnerFraction = 0.42;

} // namespace

std::vector<std::uint8_t> SocialProfileManager::drawPicture(const std::string& id) {
    const std::uint32_t hash = fnv1a(id);
    const std::size_t colours = kPalette.size();
    // The low part of the hash picks the outer colour and the rest picks a step of 1 to 7 from it,
    // which can't lead back to the same entry. A hash of 100 gives outer 4; 100 / 8 = 12, 12 % 7 =
    // 5, so inner is (4 + 1 + 5) % 8 = 2.
    const std::size_t outerAt = hash % colours;
    // The ring takes one of the other colours, so that every picture shows its two.
    const std::size_t innerAt = (outerAt + 1 + (hash / colours) % (colours - 1)) % colours;
    const auto& outer = kPalette[outerAt];
    const auto& inner = kPalette[innerAt];
    // Pixels outside the disc are skipped below and keep these zeros, so the corners stay fully
    // transparent.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPictureSize * kPictureSize * 4), 0);
    // For 64 pixels the centre is 31.5, between the two middle pixels, which keeps the disc
    // symmetrical.
    const double centre = (kPictureSize - 1) / 2.0;
    const double radius = kPictureSize / 2.0;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance = std::sqrt(dx * dx + dy * dy) / radius;
            if (distance > 1) {
                continue;
            }
            const auto& colour = distance < kInnerFraction || distance > kRingFraction ? outer : inner;
            const int pixel = y * kPictureSize + x;
            const std::size_t at = static_cast<std::size_t>(pixel) * 4;
            rgba[at] = colour[0];
            rgba[at + 1] = colour[1];
            rgba[at + 2] = colour[2];
            rgba[at + 3] = 0xFF;
        }
    }
    return rgba;
}

void SocialProfileManager::getProfilePicTexture(const std::string& id, TextureCallback toCallOnLoaded) {
    if (const auto known = _textureMap.find(id); known != _textureMap.end()) {
        toCallOnLoaded(known->second);
        return;
    }
    platform::Image image;
    image.size = {kPictureSize, kPictureSize};
    image.rgba = drawPicture(id);
    auto texture = std::make_shared<engine::Texture>(std::make_shared<engine::TexturePage>(std::move(image)), 1.0);
    // Stored before the delayed answer: a second request in the meantime finds this texture and
    // doesn't draw another.
    _textureMap[id] = texture;
    // Like a picture fetched from a network, a new one arrives on a later frame.
    gantrel::MiscUtils::callWithDelay(
        entityPointer(), [texture, toCallOnLoaded = std::move(toCallOnLoaded)] { toCallOnLoaded(texture); }, 0);
}

} // namespace brazemire
