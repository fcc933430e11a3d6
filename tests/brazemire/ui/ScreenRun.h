#pragma once

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "gantrel/SceneProbes.h"
#include "gantrel/engine/Engine.h"
#include "gantrel/scenes/SceneManager.h"
#include "platform/Input.h"
#include "support/SteppedRun.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::testing {

/// A stepped run of the framework with one screen up, as the shared widgets find it in the game: the scene
/// manager, font fetcher and audio player on the root, the game's font loaded, and a screen "Screen" on the
/// stack. Assets that are asked for and missing are noted, so that tests can see which sound was played.
class ScreenRun {
public:
    static constexpr const char* kScreen = "Screen";

    /// `fill` lets a test add packs (a layout of its own, pictures) before the run starts.
    explicit ScreenRun(platform::PixelSize canvas = {1025, 771}, const std::function<void(TestPacks&)>& fill = {},
                       std::string screenLayout = kPlainLayout)
        : _screenLayout(std::move(screenLayout)) {
        packs.copyFile("boot", "fonts/roboto.ttf", kRobotoFile);
        packs.addFile("screen", std::string(kScreen) + ".scene", _screenLayout);
        packs.catalogue().setRequiredPacks(kScreen, {"screen"});
        if (fill) {
            fill(packs);
        }
        run = std::make_unique<SteppedRun>(packs, canvas);
        gantrel::Engine::addTo(run->root(), "Brazemire");
        manager = run->root().getComponent<gantrel::SceneManager>();
        run->preload({"boot"});
        run->assets().signalMissing.connect(*manager, [this](const std::string& name) { missing.push_back(name); });
    }

    /// Puts the screen up and waits for it to settle.
    std::shared_ptr<gantrel::testing::Probe> showScreen() {
        screen = std::make_shared<gantrel::testing::Probe>(kScreen, journal);
        manager->switchScene(screen);
        run->runFor(2);
        return screen;
    }

    engine::Entity& root() { return run->root(); }
    std::shared_ptr<engine::SceneLayout> screenLayout() const {
        auto host = screen ? screen->entity() : nullptr;
        return host ? host->getComponentFromParents<engine::SceneLayout>() : nullptr;
    }

    /// A press and release at a point of the output, in pixels, a frame apart.
    void tap(double viewX, double viewY) {
        platform::InputEvent press;
        press.type = platform::InputEvent::Type::PointerDown;
        press.x = viewX;
        press.y = viewY;
        run->device().inject(press);
        run->frame();
        platform::InputEvent release = press;
        release.type = platform::InputEvent::Type::PointerUp;
        run->device().inject(release);
        run->frame();
    }
    void back() {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::Back;
        run->device().inject(event);
        run->frame();
    }

    /// The names asked for and missing that start with `prefix`, in order.
    std::vector<std::string> missingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& name : missing) {
            if (name.rfind(prefix, 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    TestPacks packs;
    std::unique_ptr<SteppedRun> run;
    std::shared_ptr<gantrel::SceneManager> manager;
    gantrel::testing::Journal journal;
    std::shared_ptr<gantrel::testing::Probe> screen;
    std::vector<std::string> missing;

private:
    std::string _screenLayout;
};

} // namespace brazemire::testing
