#pragma once

#include "platform/Result.h"

#include <string>
#include <vector>

namespace brazemire::platform {

/// Opens web links in the player's browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Only http and https addresses are opened, and never through a shell.
    virtual Status open(const std::string& url) = 0;
};

/// Hands the address to the desktop's opener as one argument of a new process.
class DesktopLinkOpener final : public LinkOpener {
public:
    DesktopLinkOpener() = default;
    ~DesktopLinkOpener() override;
    DesktopLinkOpener(const DesktopLinkOpener&) = delete;
    DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

    Status open(const std::string& url) override;

private:
    /// Collects openers that have finished, so none lingers as a zombie process.
    void reapFinished();
    std::vector<int> _children;
};

/// Keeps what it was asked to open, for the driver and tests.
class RecordingLinkOpener final : public LinkOpener {
public:
    Status open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

/// Whether a text is an http or https address with a host; shared by every place that opens or requests one.
bool isWebAddress(const std::string& url);

} // namespace brazemire::platform
