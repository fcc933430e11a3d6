#pragma once

#include "drive/DriveCommand.h"
#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::drive {

/// Reads play scripts: one verb a line, `#` starts a comment, `include FILE` reads another script (relative
/// to the one that names it) in its place. Every line is checked before the first one runs, so a typo on the
/// last line costs no run.
class DriveScript {
public:
    /// Reads the text of a file, or fails naming it; tests hand in their own.
    using FileReader = std::function<platform::Result<std::string>(const std::filesystem::path&)>;

    static constexpr int kMaxIncludeDepth = 16;

    explicit DriveScript(FileReader reader);

    /// The commands of a script file.
    platform::Result<std::vector<DriveCommand>> readFile(const std::filesystem::path& path) const;
    /// The commands of a script's text; `name` says where it came from, `folder` where its includes lie.
    platform::Result<std::vector<DriveCommand>> readText(const std::string& text, const std::string& name,
                                                         const std::filesystem::path& folder) const;

private:
    platform::Status readInto(const std::string& text, const std::string& name, const std::filesystem::path& folder,
                              int depth, std::vector<DriveCommand>& commands) const;
    platform::Status readFileInto(const std::filesystem::path& path, int depth,
                                  std::vector<DriveCommand>& commands) const;

    FileReader _reader;
};

} // namespace brazemire::drive
