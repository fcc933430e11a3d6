#pragma once

#include "engine/Catalogue.h"
#include "engine/Runtime.h"
#include "platform/Image.h"
#include "support/SteppedRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace brazemire::testing {

/// The packs as the baker makes them, when they have been baked beside the sources.
inline std::filesystem::path bakedAssetsFolder() {
    const char* testData = std::getenv("BRAZEMIRE_TEST_DATA");
    if (testData == nullptr) {
        return {};
    }
    const auto folder = std::filesystem::path(testData) / ".." / ".." / "build" / "assets";
    return std::filesystem::exists(folder / "manifest.json") ? folder : std::filesystem::path();
}

/// Lends a test's packs the baked ones of those names, pictures at their baked density; false when the packs
/// have not been baked or lack one of them.
inline bool lendBakedPacks(TestPacks& packs, const std::vector<std::string>& names) {
    const auto folder = bakedAssetsFolder();
    if (folder.empty()) {
        return false;
    }
    auto manifest = engine::Catalogue::load(folder / "manifest.json");
    if (!manifest.ok()) {
        return false;
    }
    for (const auto& name : names) {
        const auto* entries = manifest.value().pack(name);
        if (entries == nullptr) {
            return false;
        }
        std::filesystem::create_directory_symlink(std::filesystem::canonical(folder / name), packs.folder() / name);
        packs.catalogue().setPack(name, *entries);
    }
    return true;
}

/// Writes what the run shows to the test's temporary folder and says where.
inline void saveShot(SteppedRun& run, const std::string& name) {
    auto shot = run.runtime().takeShot();
    ASSERT_TRUE(shot.ok());
    auto png = platform::encodePng(shot.value());
    ASSERT_TRUE(png.ok());
    const auto file = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
    std::cout << "shot: " << file << '\n';
}

} // namespace brazemire::testing
