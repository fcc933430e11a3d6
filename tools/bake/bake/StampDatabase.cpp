/*
 * Keeps two memories of files and one of steps behind a single mutex, and turns them into JSON and
 * back. A lookup goes from `_checked`, which needs no disk access, to `_files`, which needs the
 * size and time, and only then to a digest of the whole content. `_seen` collects the files met in
 * this run and decides which of them `save` writes. The private `read` and `readAfresh` take the
 * lock themselves, so they must be called without it.
 */
#include "bake/StampDatabase.h"

#include "bake/JsonSource.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

// Raised when the file's form changes; an older file is then ignored and everything is baked afresh.
constexpr int kFormVersion = 1;

} // namespace

// Written by hand because a mutex cannot be moved; the new object starts with its own. `other` is
// not locked, so no other thread may be using it.
StampDatabase::StampDatabase(StampDatabase&& other) noexcept
    : _files(std::move(other._files)), _checked(std::move(other._checked)), _seen(std::move(other._seen)),
      _steps(std::move(other._steps)) {}

StampDatabase StampDatabase::load(const std::filesystem::path& file) {
    StampDatabase database;
    std::optional<std::string> text = JsonSource::readBytes(file);
    if (!text) {
        return database;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends like a missing file.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || json.value("form", 0) != kFormVersion) {
        return database;
    }
    for (const auto& [path, facts] : json["files"].items()) {
        if (!facts.is_object()) {
            continue;
        }
        std::optional<Digest> digest = Digest::fromHex(facts.value("md5", ""));
        if (digest) {
            database._files[path] = {facts.value("bytes", std::uintmax_t{0}), facts.value("time", std::int64_t{0}),
                                     *digest};
        }
    }
    for (const auto& [label, stamp] : json["steps"].items()) {
        if (!stamp.is_object() || !stamp["outputs"].is_object()) {
            continue;
        }
        std::optional<Digest> key = Digest::fromHex(stamp.value("key", ""));
        if (!key) {
            continue;
        }
        StepStamp loaded{*key, {}};
        // One unreadable digest drops the whole stamp: with an output missing from it, the stamp
        // would no longer describe what the step made.
        bool complete = true;
        for (const auto& [output, digest] : stamp["outputs"].items()) {
            std::optional<Digest> value = Digest::fromHex(digest.is_string() ? digest.get<std::string>() : "");
            complete = complete && value.has_value();
            if (value) {
                loaded.outputs[output] = *value;
            }
        }
        if (complete) {
            database._steps[label] = std::move(loaded);
        }
    }
    return database;
}

bool StampDatabase::save(const std::filesystem::path& file) const {
    std::lock_guard lock(_mutex);
    nlohmann::json json;
    json["form"] = kFormVersion;
    nlohmann::json& files = json["files"] = nlohmann::json::object();
    // Files remembered from earlier runs but not met in this one are left out, so the database
    // does not grow with deleted files.
    for (const std::string& path : _seen) {
        auto entry = _files.find(path);
        if (entry != _files.end()) {
            files[path] = {
                {"bytes", entry->second.size}, {"time", entry->second.time}, {"md5", entry->second.digest.hex()}};
        }
    }
    nlohmann::json& steps = json["steps"] = nlohmann::json::object();
    for (const auto& [label, stamp] : _steps) {
        nlohmann::json outputs = nlohmann::json::object();
        for (const auto& [output, digest] : stamp.outputs) {
            outputs[output] = digest.hex();
        }
        steps[label] = {{"key", stamp.key.hex()}, {"outputs", outputs}};
    }
    // The text goes to a neighbouring file first, since truncating `file` itself would lose the
    // old database if the program stopped halfway.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << json.dump(1);
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

// Works on the text of the path and follows no links: `ui/../a.json` and `a.json` share one entry.
// A relative path depends on the current folder.
std::string StampDatabase::keyOf(const std::filesystem::path& file) {
    return std::filesystem::absolute(file).lexically_normal().string();
}

std::optional<FileFacts> StampDatabase::read(const std::filesystem::path& file, bool trustMemory) {
    if (trustMemory) {
        std::lock_guard lock(_mutex);
        if (auto checked = _checked.find(file.native()); checked != _checked.end()) {
            return checked->second;
        }
    }
    std::optional<FileFacts> facts = readAfresh(file, trustMemory);
    std::lock_guard lock(_mutex);
    if (facts) {
        _checked.insert_or_assign(file.native(), *facts);
    } else {
        // A failed lookup is not remembered, so a file that appears later in the run is found by
        // the next call.
        _checked.erase(file.native());
    }
    return facts;
}

std::optional<FileFacts> StampDatabase::readAfresh(const std::filesystem::path& file, bool trustMemory) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    // The raw tick count is only compared for equality, so its unit and epoch do not matter here.
    std::int64_t time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    if (error) {
        return std::nullopt;
    }
    std::string key = keyOf(file);
    if (trustMemory) {
        std::lock_guard lock(_mutex);
        auto entry = _files.find(key);
        if (entry != _files.end() && entry->second.size == size && entry->second.time == time) {
            // Needed on a hit too, or `save` would drop the entry and the next run would read the
            // file whole.
            _seen.insert(key);
            return FileFacts{size, entry->second.digest};
        }
    }
    // Digested without the lock, so that a large file does not hold up the other threads.
    std::optional<Digest> digest = Digest::ofFile(file);
    if (!digest) {
        return std::nullopt;
    }
    std::lock_guard lock(_mutex);
    _files[key] = {size, time, *digest};
    _seen.insert(key);
    return FileFacts{size, *digest};
}

// After the first successful lookup a change to the file goes unnoticed here until `refresh` is
// called with the same path.
std::optional<FileFacts> StampDatabase::facts(const std::filesystem::path& file) {
    return read(file, true);
}

std::optional<FileFacts> StampDatabase::refresh(const std::filesystem::path& file) {
    return read(file, false);
}

std::optional<StepStamp> StampDatabase::step(const std::string& label) const {
    std::lock_guard lock(_mutex);
    auto found = _steps.find(label);
    if (found == _steps.end()) {
        return std::nullopt;
    }
    return found->second;
}

void StampDatabase::record(const std::string& label, StepStamp stamp) {
    std::lock_guard lock(_mutex);
    _steps[label] = std::move(stamp);
}

void StampDatabase::forget(const std::string& label) {
    std::lock_guard lock(_mutex);
    _steps.erase(label);
}

// Must run before `keepOnly`, which erases the stamps this reads. It compares labels, not paths:
// an output whose step was only relabelled is listed too.
std::set<std::string> StampDatabase::outputsNotOf(const std::set<std::string>& labels) const {
    std::lock_guard lock(_mutex);
    std::set<std::string> outputs;
    for (const auto& [label, stamp] : _steps) {
        if (!labels.contains(label)) {
            for (const auto& [output, digest] : stamp.outputs) {
                outputs.insert(output);
            }
        }
    }
    return outputs;
}

void StampDatabase::keepOnly(const std::set<std::string>& labels) {
    std::lock_guard lock(_mutex);
    for (auto step = _steps.begin(); step != _steps.end();) {
        step = !labels.contains(step->first) ? _steps.erase(step) : std::next(step);
    }
}

} // namespace brazemire::bake
