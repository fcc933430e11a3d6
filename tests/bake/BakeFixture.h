#pragma once

#include "bake/Baker.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace brazemire::bake {

/// A content folder of its own in a fresh temporary directory, with a small catalogue, and a way to bake it.
class BakeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `text` to content/<relative>, making folders as needed.
    void write(const std::string& relative, const std::string& text);
    void remove(const std::string& relative);
    /// Replaces the catalogue's pack list (a JSON object of pack name to asset names) and scene rows.
    void catalogue(const std::string& packs,
                   const std::string& scenes = R"([{"layout": "LoadingScene", "packs": ["common"]}])");

    BakeReport bake(BakeOptions options = {});
    BakeReport bakeInto(const std::filesystem::path& output, BakeOptions options = {});

    std::filesystem::path content() const { return _root / "content"; }
    std::filesystem::path output() const { return _root / "assets"; }
    std::filesystem::path root() const { return _root; }
    /// Every file under `folder` (by relative path) with its bytes, the baker's own stamps and lock left out.
    static std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder);
    static std::string read(const std::filesystem::path& file);
    /// Whether some problem of the report names `file` (a suffix of its path) and holds `words`.
    static bool reports(const BakeReport& report, const std::string& file, const std::string& words);

    static constexpr const char* kSquare =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6"><rect width="10" height="6" fill="#f28c28"/></svg>)";
    static constexpr const char* kTune = "X:1\nT:Chime\nM:4/4\nL:1/8\nQ:1/4=160\nK:C\nc2 e2 g2 c'2|]\n";

private:
    std::filesystem::path _root;
};

} // namespace brazemire::bake
