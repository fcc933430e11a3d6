#pragma once

#include "engine/AssetLoader.h"
#include "engine/Catalogue.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/SceneDirector.h"
#include "platform/Image.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::testing {

/// The game's font, from the system's Roboto package.
inline constexpr const char* kRobotoFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

/// A layout with one coloured box: enough for a scene to be built, and nothing that needs a font.
inline constexpr const char* kPlainLayout =
    R"({"format": 1, "width": 1025, "height": 771, "background": "#fff6e3", "layers": [{"name": "ui",
        "objects": [{"name": "box", "type": "fill", "x": 10, "y": 10, "width": 40, "height": 40,
        "fill": "#f28c28"}]}]})";

/// A temporary assets folder that a test fills with packs, and the catalogue that lists them.
class TestPacks {
public:
    TestPacks() {
        // A name the system makes new: a folder left by a killed run must not lend its packs to a later one.
        std::string pattern = (std::filesystem::temp_directory_path() / "brazemire-test-packs-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
    }
    ~TestPacks() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    TestPacks(const TestPacks&) = delete;
    TestPacks& operator=(const TestPacks&) = delete;

    void addFile(const std::string& pack, const std::string& name, const std::string& contents) {
        const auto path = _folder / pack / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        list(pack, name);
    }
    void copyFile(const std::string& pack, const std::string& name, const std::filesystem::path& from) {
        const auto path = _folder / pack / name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
        list(pack, name);
    }
    /// A PNG of one grey, `width` by `height` pixels at density 1.
    void addPicture(const std::string& pack, const std::string& name, int width, int height) {
        platform::Image image;
        image.size = {width, height};
        image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
        auto encoded = platform::encodePng(image);
        ASSERT_TRUE(encoded.ok());
        addFile(pack, name, std::string(encoded.value().begin(), encoded.value().end()));
    }
    /// A pack holding one plain layout, which the scene table asks for that layout.
    void addScene(const std::string& layout, const std::string& pack) {
        addFile(pack, layout + ".scene", kPlainLayout);
        _catalogue.setRequiredPacks(layout, {pack});
    }
    /// A pack with nothing in it yet.
    void addEmptyPack(const std::string& pack) {
        std::filesystem::create_directories(_folder / pack);
        _entries[pack];
        _catalogue.setPack(pack, {});
    }
    /// Lists a file in the catalogue without writing it, so that its pack fails to load.
    void listFile(const std::string& pack, const std::string& name) {
        _entries[pack].push_back({name, 0, {}, 1});
        _catalogue.setPack(pack, _entries[pack]);
    }

    engine::Catalogue& catalogue() { return _catalogue; }
    const std::filesystem::path& folder() const { return _folder; }

private:
    void list(const std::string& pack, const std::string& name) {
        auto& entries = _entries[pack];
        entries.push_back({name, static_cast<std::int64_t>(std::filesystem::file_size(_folder / pack / name)), {}, 1});
        _catalogue.setPack(pack, entries);
    }

    std::filesystem::path _folder;
    engine::Catalogue _catalogue;
    std::map<std::string, std::vector<engine::Catalogue::Entry>> _entries;
};

/// One stepped run of the engine on the headless platform, sixty frames a simulated second.
class SteppedRun {
public:
    explicit SteppedRun(TestPacks& packs, platform::PixelSize canvas = {1025, 771}) {
        auto device = platform::createHeadlessPlatform({.canvasSize = canvas});
        EXPECT_TRUE(device.ok()) << (device.ok() ? "" : device.error());
        _platform = std::move(device.value());
        engine::Runtime::Options options;
        options.assetsFolder = packs.folder();
        options.catalogue = packs.catalogue();
        options.steppedClock = &_platform->steppedClock();
        auto made = engine::Runtime::create(*_platform, options);
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        _runtime = std::move(made.value());
    }

    engine::Runtime& runtime() { return *_runtime; }
    engine::Entity& root() { return *_runtime->root(); }
    engine::AssetLoader& assets() { return _runtime->assets(); }
    engine::SceneDirector& director() { return _runtime->director(); }
    platform::HeadlessPlatform& device() { return *_platform; }

    double now() const { return _runtime->elapsedSeconds(); }
    void frame() { _runtime->runFrame(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    void runFor(double seconds) {
        const double until = now() + seconds;
        while (now() < until - 1e-9) {
            frame();
        }
    }
    /// Loads packs and waits for them, as the start-up does before the first scene.
    void preload(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            assets().loadPack(name);
        }
        constexpr int kPatienceFrames = 120;
        for (int i = 0; i < kPatienceFrames; ++i) {
            bool all = true;
            for (const char* name : names) {
                all = all && assets().isPackLoaded(name);
            }
            if (all) {
                return;
            }
            frame();
        }
        ADD_FAILURE() << "the packs did not load";
    }

private:
    std::unique_ptr<platform::HeadlessPlatform> _platform;
    std::unique_ptr<engine::Runtime> _runtime;
};

} // namespace brazemire::testing
