#pragma once

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "engine/SoundMixer.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "platform/Input.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire::testing {

/// A stepped run whose pack "common" holds what the controls draw and play: the button faces, the tooltip
/// frame, the click sound, the icon sheet and the game's font, with the font fetcher and the audio player on
/// the root. Pointer helpers press and release at view positions, one frame each.
class ControlRun {
public:
    static constexpr int kFaceWidth = 200;
    static constexpr int kFaceHeight = 60;
    /// Corners wider than high, so that a swapped width and height shows.
    static constexpr int kCornerWidth = 24;
    static constexpr int kCornerHeight = 16;

    explicit ControlRun(platform::PixelSize canvas = {1025, 771}) : _packs(makePacks()), _run(*_packs, canvas) {
        _run.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        _run.root().addComponent(audio);
        _run.preload({"common"});
    }

    SteppedRun& run() { return _run; }
    engine::Entity& root() { return _run.root(); }
    engine::AssetLoader& assets() { return _run.assets(); }
    engine::Stage& stage() { return _run.runtime().stage(); }
    engine::LayoutBuilder& layouts() { return _run.runtime().layouts(); }
    std::size_t soundsPlaying() { return _run.runtime().mixer().playingCount(); }
    double now() const { return _run.now(); }
    void frame() { _run.frame(); }
    void runFor(double seconds) { _run.runFor(seconds); }
    void runUntil(double seconds) { _run.runFor(seconds - now()); }

    /// A new entity under `parent` (the root when none) holding `sprite`.
    std::shared_ptr<engine::Entity> place(const std::shared_ptr<engine::Component>& component,
                                          engine::Entity* parent = nullptr) {
        auto entity = engine::Entity::create("placed");
        (parent != nullptr ? *parent : root()).addChild(entity);
        entity->addComponent(component);
        return entity;
    }

    /// Builds a layout from its text under the root; the classes it places must be registered first.
    std::shared_ptr<engine::SceneLayout> build(const std::string& text) {
        auto document = engine::LayoutDocument::parse(text, "test layout");
        EXPECT_TRUE(document.ok()) << (document.ok() ? "" : document.error());
        if (!document.ok()) {
            return nullptr;
        }
        auto layout = layouts().build(document.value(), "TestLayout", root());
        frame();
        return layout;
    }

    void press(double x, double y) { pointer(platform::InputEvent::Type::PointerDown, x, y); }
    void move(double x, double y) { pointer(platform::InputEvent::Type::PointerMove, x, y); }
    void release(double x, double y) { pointer(platform::InputEvent::Type::PointerUp, x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    /// Taps where a point of the design area shows on the screen.
    void tapDesign(double x, double y) {
        const engine::Point view = stage().designToView({x, y});
        tap(view.x, view.y);
    }

    std::shared_ptr<gantrel::AudioPlayer> audio = std::make_shared<gantrel::AudioPlayer>();

private:
    void pointer(platform::InputEvent::Type type, double x, double y) {
        platform::InputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        _run.device().inject(event);
        _run.frame();
    }

    static std::unique_ptr<TestPacks> makePacks() {
        auto packs = std::make_unique<TestPacks>();
        packs->addPicture("common", "ui/buttons/button_bg_orange.png", kFaceWidth, kFaceHeight);
        packs->addPicture("common", "ui/buttons/button_bg_gray.png", kFaceWidth, kFaceHeight);
        for (const char* corner :
             {"corner_top_left", "corner_top_right", "corner_bottom_right", "corner_bottom_left"}) {
            packs->addPicture("common", std::string("ui/tooltip/") + corner + ".png", kCornerWidth, kCornerHeight);
        }
        for (const char* side : {"top_side", "right_side", "bottom_side", "left_side"}) {
            packs->addPicture("common", std::string("ui/tooltip/") + side + ".png", 20, 20);
        }
        packs->addPicture("common", "ui/icons/ui_icons_page.png", 64, 32);
        packs->addFile("common", "ui/icons/ui_icons.json",
                       R"({"texturepacker": 1, "atlases": [{"image": "ui_icons_page.png", "items": [
                           {"name": "help_icon_small", "frame": [0, 0, 32, 32]},
                           {"name": "gem", "frame": [32, 0, 24, 20]}]}]})");
        packs->copyFile("common", "audio/sfx/button_default.mp3",
                        std::string(SOUND_TEST_DATA) + "/tone-half-second.mp3");
        packs->copyFile("common", "fonts/roboto.ttf", kRobotoFile);
        return packs;
    }

    std::unique_ptr<TestPacks> _packs;
    SteppedRun _run;
};

} // namespace brazemire::testing
