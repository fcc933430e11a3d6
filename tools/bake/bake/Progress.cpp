/*
 * Counts finished steps and turns the counts into progress output. The public methods take
 * `_mutex`, so worker threads can report at the same time, and `drawLine` runs under its caller's
 * lock. `_lineShown` tells whether an unfinished line is on the terminal, which `say` and `end`
 * erase before they print. `begin` must come first, since it sets the total and the start time.
 */
#include "bake/Progress.h"

#include <fmt/core.h>

namespace brazemire::bake {

namespace {

// Erases the rest of the terminal line after a carriage return.
constexpr const char* kClearLine = "\r\033[K";

} // namespace

Progress::Progress(std::FILE* out, bool terminal) : _out(out), _terminal(terminal) {}

void Progress::begin(std::size_t steps) {
    std::lock_guard lock(_mutex);
    _total = steps;
    _started = std::chrono::steady_clock::now();
}

void Progress::upToDate() {
    std::lock_guard lock(_mutex);
    ++_done;
}

void Progress::baked(const std::string& label) {
    std::lock_guard lock(_mutex);
    ++_done;
    ++_baked;
    if (_terminal) {
        drawLine(label);
    } else {
        fmt::print(_out, "[{}/{}] {}\n", _done, _total, label);
    }
}

void Progress::failed(const std::string& label) {
    std::lock_guard lock(_mutex);
    ++_done;
    ++_failed;
    if (_terminal) {
        drawLine(label);
    } else {
        fmt::print(_out, "[{}/{}] {} failed\n", _done, _total, label);
    }
}

void Progress::say(const std::string& line) {
    std::lock_guard lock(_mutex);
    if (_lineShown) {
        fmt::print(_out, "{}", kClearLine);
        _lineShown = false;
    }
    fmt::print(_out, "{}\n", line);
}

void Progress::drawLine(const std::string& label) {
    auto now = std::chrono::steady_clock::now();
    // Redraws less than 50 ms apart are dropped, but the last step gets through: at 120 of 200 the
    // line may be skipped, at 200 of 200 it is drawn.
    if (_lineShown && now - _lastDrawn < kRedrawInterval && _done < _total) {
        return;
    }
    _lastDrawn = now;
    _lineShown = true;
    fmt::print(_out, "{}[{}/{}] {}", kClearLine, _done, _total, label);
    std::fflush(_out);
}

void Progress::end() {
    std::lock_guard lock(_mutex);
    if (_lineShown) {
        fmt::print(_out, "{}", kClearLine);
        _lineShown = false;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    // Steps found current have no counter: 10 done, 3 baked and 1 failed leave 6.
    std::size_t current = _done - _baked - _failed;
    fmt::print(_out, "{} of {} steps baked, {} up to date, {} failed, in {:.2f} s\n", _baked, _total, current, _failed,
               seconds);
    std::fflush(_out);
}

} // namespace brazemire::bake
