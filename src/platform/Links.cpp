/*
 * Checks that a text is an http or https address with a plausible host, then hands it to the
 * desktop's opener as a separate process, or merely records it. Both openers apply the same check
 * first, so the recording one refuses what the real one would. The desktop opener does not wait
 * for its child processes; it keeps their ids and collects the finished ones at the next open and
 * on destruction.
 */
#include "platform/Links.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>

extern char** environ;

namespace brazemire::platform {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Bytes from 0x80 up are let through so that host names in UTF-8 pass. The cast matters, as
// isalnum is undefined for negative values.
bool isHostCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '-' || c == '.' || c == '_' || byte >= 0x80;
}

/// The host between the scheme and the path: letters, digits, dots and dashes, or a bracketed IPv6 address,
/// with an optional user part before it and port after it.
bool hasHost(std::string_view authority) {
    // The last @ ends the user part, so in "a@b@c" the host is "c".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        // A bracket that never closes, or closes at once as in "[]", holds no address.
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        authority.remove_prefix(close + 1);
        return authority.empty() || authority.front() == ':';
    }
    // "example.org:8080" leaves "example.org", while ":80" leaves nothing and is refused.
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        if (!isHostCharacter(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isWebAddress(const std::string& url) {
    // Spaces and control characters are refused anywhere in the address, not just in the host.
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    std::string_view rest = url;
    if (startsWithIgnoringCase(rest, "https://")) {
        rest.remove_prefix(8);
    } else if (startsWithIgnoringCase(rest, "http://")) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    return hasHost(rest.substr(0, rest.find_first_of("/?#")));
}

Status DesktopLinkOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        return Failure{fmt::format("Not a web address: {}", url)};
    }
    reapFinished();
    // The address is one argument of the opener's own process; no shell ever reads it.
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument list needs writable strings and a null at its end, hence the local copies.
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so the message is made from that and not from
    // errno.
    const int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (failed != 0) {
        return Failure{fmt::format("Cannot start {} to open {}: {}", program, url, std::strerror(failed))};
    }
    _children.push_back(child);
    return {};
}

DesktopLinkOpener::~DesktopLinkOpener() {
    reapFinished();
}

void DesktopLinkOpener::reapFinished() {
    // waitpid gives 0 while a child still runs, which keeps it listed. Its id means it was
    // collected just now and -1 that it cannot be waited for; both drop it.
    std::erase_if(_children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

Status RecordingLinkOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        return Failure{fmt::format("Not a web address: {}", url)};
    }
    _opened.push_back(url);
    return {};
}

} // namespace brazemire::platform
