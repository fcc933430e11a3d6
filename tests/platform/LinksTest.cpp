#include "platform/Links.h"

#include "platform/TemporaryFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace brazemire::platform {
namespace {

using testing::TemporaryFolder;

TEST(Links, IsWebAddressAcceptsOnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org", true},
        {"http://example.org/path?q=1#top", true},
        {"HTTPS://Example.org/", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://[::1]:8080/", true},
        {"https://user@example.org/", true},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://exa mple.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://example.org/\x7f", false},
        {"https://exa$mple.org/", false},
        {"http://[]/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
    }
}

TEST(Links, RecordingOpenerKeepsWebAddressesAndRefusesTheRest) {
    RecordingLinkOpener opener;
    EXPECT_TRUE(opener.open("https://example.org/a"));
    EXPECT_FALSE(opener.open("mailto:chef@example.org"));
    EXPECT_TRUE(opener.open("http://example.org/b"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/a", "http://example.org/b"}));
}

TEST(Links, DesktopOpenerHandsTheAddressOverAsOneArgumentWithoutAShell) {
    TemporaryFolder folder;
    const auto record = folder / "arguments";
    const auto script = folder / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '"
                          << record.string() << ".tmp' '" << record.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.path().string() + ":" + oldPath).c_str(), 1);

    // A shell would run the command substitution and create the marker file.
    const auto marker = folder / "shell-ran";
    const std::string url = "https://example.org/$(touch${IFS}" + marker.string() + ")&x=`id`;echo";
    ASSERT_TRUE(isWebAddress(url));
    {
        DesktopLinkOpener opener;
        Status opened = opener.open(url);
        ::setenv("PATH", oldPath.c_str(), 1);
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_FALSE(opener.open("file:///etc/passwd"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::ifstream recorded(record);
    std::string count;
    std::string argument;
    std::getline(recorded, count);
    std::getline(recorded, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

} // namespace
} // namespace brazemire::platform
