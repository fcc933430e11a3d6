/*
 * Checks the file helpers against a real folder on disk that each test makes for itself. Writes go
 * through writeAtomically and come back through read or readText, and failures must return an
 * error that names the path. The data folder is worked out from environment variables, so a small
 * scope class changes them for a test and restores them afterwards.
 */
#include "platform/Files.h"

#include "platform/TemporaryFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brazemire::platform {
namespace {

using testing::TemporaryFolder;

// The span only borrows the string's bytes. A temporary string lives until the end of the call it
// is passed to, so the result may be used there but not stored.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Files, WriteAtomicallyReplacesWholeFileWithModeAndLeavesNoTemporary) {
    TemporaryFolder folder;
    const auto path = folder / "settings.json";
    // The first text is the longer one, so a write over the old file that failed to shorten it
    // would leave a tail behind the second.
    ASSERT_TRUE(files::writeAtomically(path, bytesOf("first version, rather long")));
    ASSERT_TRUE(files::writeAtomically(path, bytesOf("second"), 0600));

    Result<std::string> text = files::readText(path);
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, "second");
    Result<std::vector<std::uint8_t>> bytes = files::read(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 6u);

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions, which must be those of the
    // second write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // A second entry would be a temporary file left behind by one of the two writes.
    EXPECT_EQ(entries, 1);
}

TEST(Files, FailuresNameTheFile) {
    TemporaryFolder folder;
    const auto missing = folder / "missing.txt";
    Result<std::string> text = files::readText(missing);
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find(missing.string()), std::string::npos) << text.error();

    // Unlike ensureWritableFolder, a write does not create missing parents but fails.
    const auto intoMissingFolder = folder / "no" / "such" / "file";
    Status written = files::writeAtomically(intoMissingFolder, bytesOf("x"));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find(intoMissingFolder.string()), std::string::npos) << written.error();
}

TEST(Files, EnsureWritableFolderCreatesParentsAndNamesAFolderItCannotUse) {
    TemporaryFolder folder;
    const auto nested = folder / "a/b/c";
    ASSERT_TRUE(files::ensureWritableFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    const auto file = folder / "plain-file";
    ASSERT_TRUE(files::writeAtomically(file, bytesOf("x")));
    Status onFile = files::ensureWritableFolder(file);
    ASSERT_FALSE(onFile);
    EXPECT_NE(onFile.error().find(file.string()), std::string::npos) << onFile.error();

    if (::geteuid() != 0) { // the superuser writes anywhere, so only others can see a locked folder refused
        const auto locked = folder / "locked";
        std::filesystem::create_directory(locked);
        // The folder can be read and entered but not written, so its mere existence must not be
        // enough.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        Status refused = files::ensureWritableFolder(locked);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().find(locked.string()), std::string::npos) << refused.error();
    }
}

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null value removes the variable for the scope. The old text is copied because setenv may
    // overwrite or free what getenv pointed to.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, which differs from setting it to an
    // empty text.
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(Files, DefaultDataFolderFollowsXdgDataHomeElseHome) {
    // HOME stays changed for all three cases, while each inner scope restores XDG_DATA_HOME before
    // the next one sets it.
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(files::defaultDataFolder(), std::filesystem::path("/data/xdg/brazemire"));
    }
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(files::defaultDataFolder(), std::filesystem::path("/home/player/.local/share/brazemire"));
    }
    {
        // A relative path in XDG_DATA_HOME is passed over, with the same result as when the
        // variable is not set.
        ScopedEnvironment xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(files::defaultDataFolder(), std::filesystem::path("/home/player/.local/share/brazemire"));
    }
}

} // namespace
} // namespace brazemire::platform
