#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace brazemire::bake {

/// Tells the person waiting how far the bake has come: one line that updates in place on a terminal, and a
/// plain line per baked step when the output goes to a file or a log.
class Progress {
public:
    Progress(std::FILE* out, bool terminal);

    void begin(std::size_t steps);
    /// A step whose stamp was current: counted, not shown.
    void upToDate();
    void baked(const std::string& label);
    void failed(const std::string& label);
    /// A message that must not be overdrawn by the progress line, such as a diagnostic.
    void say(const std::string& line);
    /// Clears the progress line and prints the summary.
    void end();

private:
    void drawLine(const std::string& label);

    static constexpr std::chrono::milliseconds kRedrawInterval{50};

    std::mutex _mutex;
    std::FILE* _out;
    bool _terminal;
    std::size_t _total = 0;
    std::size_t _done = 0;
    std::size_t _baked = 0;
    std::size_t _failed = 0;
    bool _lineShown = false;
    std::chrono::steady_clock::time_point _started;
    std::chrono::steady_clock::time_point _lastDrawn;
};

} // namespace brazemire::bake
