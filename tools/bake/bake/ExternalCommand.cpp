/*
 * Looks up a program on the search path and runs it to completion, with its output sent to a log
 * file. run builds the argument list, describes the child's files and process group, spawns it and
 * waits. Success gives no value; a failure gives a short message, with the end of the log when the
 * tool itself failed.
 */
#include "bake/ExternalCommand.h"

#include "bake/JsonSource.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace brazemire::bake {

namespace {

// How much of a failed tool's output is quoted in the diagnostic.
constexpr std::size_t kQuotedTail = 400;

// A log that cannot be read gives empty text, and run then leaves the quotation out.
std::string tailOf(const std::filesystem::path& log) {
    std::string text = JsonSource::readBytes(log).value_or("");
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    if (text.size() > kQuotedTail) {
        text = "..." + text.substr(text.size() - kQuotedTail);
    }
    return text;
}

} // namespace

std::optional<std::filesystem::path> ExternalCommand::find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::filesystem::path candidate = std::filesystem::path(folder) / program;
        // Empty entries in PATH are skipped, though by convention they mean the current folder.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ExternalCommand::run(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log) {
    std::vector<std::string> words = {program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers reach into `words`, which must stay unchanged until the spawn; the list ends
    // with a null, as exec requires.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A tool that tries to read input meets end of file at once instead of waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added, so this must follow the opening of the log for errors to
    // land there too.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // A group of its own keeps a Ctrl-C meant for the baker from killing the tool halfway through a step: the
    // baker lets running steps finish and starts no more.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        return "cannot start " + program.string();
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return "lost track of " + program.string();
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return std::nullopt;
    }
    std::string how = WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                        : "was stopped by signal " + std::to_string(WTERMSIG(status));
    std::string said = tailOf(log);
    return program.filename().string() + " " + how + (said.empty() ? "" : ": " + said);
}

} // namespace brazemire::bake
