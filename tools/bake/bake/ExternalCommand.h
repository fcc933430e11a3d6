#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake {

/// Runs an installed program with its arguments as given (no shell in between), for steps that bake through
/// outside tools.
class ExternalCommand {
public:
    /// The program's path found on PATH, or none.
    static std::optional<std::filesystem::path> find(const std::string& program);

    /// Runs the program to its end with the environment the baker was given, writing what it prints to `log`.
    /// Gives none on success, else the reason with the end of what it printed.
    static std::optional<std::string> run(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments, const std::filesystem::path& log);
};

} // namespace brazemire::bake
