#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>

namespace brazemire::platform::testing {

/// Ways a disk spoils a store's database file while nobody has it open.

/// The first bytes, by which the file is known as a database, are overwritten.
inline void overwriteHeader(const std::filesystem::path& file) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.write("this is no longer a database", 28);
}

/// The whole file is replaced by a line of text.
inline void replaceWithText(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::trunc) << "plain words, not a database at all";
}

/// The header is left whole, so the file still opens, and every page after it is broken.
inline void scribbleOverPages(const std::filesystem::path& file) {
    const auto size = std::filesystem::file_size(file);
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    for (std::uintmax_t at = 100; at < size; at += 7) {
        stream.seekp(static_cast<std::streamoff>(at));
        stream.put(static_cast<char>(at * 31));
    }
}

/// Puts `letter` over the second letter of a column's definition in the table's stored text, which the integrity
/// check does not read: a blank splits the column's name, so the column is gone; a bracket leaves text that no
/// longer parses.
inline void breakTableDefinition(const std::filesystem::path& file, std::string_view columnDefinition, char letter) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = bytes.find(columnDefinition);
    ASSERT_NE(at, std::string::npos) << columnDefinition;
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(at + 1));
    stream.put(letter);
}

/// Copies a database file with the companion files SQLite keeps beside it, so that the copy opens as the file
/// would: to look into a last good copy without touching it.
inline void copyDatabaseFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (std::filesystem::exists(from.string() + suffix)) {
            std::filesystem::copy_file(from.string() + suffix, to.string() + suffix);
        }
    }
}

} // namespace brazemire::platform::testing
