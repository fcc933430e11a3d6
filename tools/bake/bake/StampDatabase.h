#pragma once

#include "bake/Digest.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace brazemire::bake {

/// The size and content digest of a file.
struct FileFacts {
    std::uintmax_t size = 0;
    Digest digest;
};

/// What a step produced the last time it ran: the key made of everything that decided its result, and the
/// digest of each output (by its path inside the output folder).
struct StepStamp {
    Digest key;
    std::map<std::string, Digest> outputs;
};

/// The baker's memory between runs, kept as a file in the output folder. It knows each file's digest by its
/// size and modification time, so that a bake with nothing changed reads no file whole, and each step's last
/// stamp, so that only steps whose inputs changed run again. Safe to use from several threads.
class StampDatabase {
public:
    /// A missing or unreadable file gives an empty database: everything is baked afresh.
    static StampDatabase load(const std::filesystem::path& file);
    /// Writes the files and steps seen in this run; false when the file cannot be written.
    bool save(const std::filesystem::path& file) const;

    StampDatabase() = default;
    StampDatabase(StampDatabase&& other) noexcept;

    /// The file's facts, from memory when its size and time are as remembered; none when it does not exist.
    std::optional<FileFacts> facts(const std::filesystem::path& file);
    /// The file's facts read afresh, for a file the baker has just written.
    std::optional<FileFacts> refresh(const std::filesystem::path& file);

    std::optional<StepStamp> step(const std::string& label) const;
    void record(const std::string& label, StepStamp stamp);
    void forget(const std::string& label);
    /// The recorded outputs of steps whose labels are not in `labels`: what earlier bakes left behind.
    std::set<std::string> outputsNotOf(const std::set<std::string>& labels) const;
    /// Drops the stamps of steps that are no longer planned.
    void keepOnly(const std::set<std::string>& labels);

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::int64_t time = 0;
        Digest digest;
    };

    static std::string keyOf(const std::filesystem::path& file);
    std::optional<FileFacts> read(const std::filesystem::path& file, bool trustMemory);
    std::optional<FileFacts> readAfresh(const std::filesystem::path& file, bool trustMemory);

    mutable std::mutex _mutex;
    std::map<std::string, Entry> _files;
    /// What this run found, by the path as asked: the same programs and shared descriptions are inputs of
    /// hundreds of steps, and looking each up again would cost most of a bake with nothing to do.
    std::unordered_map<std::string, FileFacts> _checked;
    std::set<std::string> _seen;
    std::map<std::string, StepStamp> _steps;
};

} // namespace brazemire::bake
