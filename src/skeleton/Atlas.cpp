/*
 * Reads an atlas text into pages and regions in one forward pass. Each line is trimmed and handled
 * according to what is expected next: a page name, the page's entries or regions. A region is
 * gathered in _region and reaches the atlas only through closeRegion, which runs at the next
 * region name, at a blank line and at the end of the text. The first failure ends the read and
 * discards what was gathered so far.
 */
#include "skeleton/Atlas.h"

#include <array>
#include <charconv>
#include <fmt/format.h>
#include <optional>

namespace brazemire::skeleton {

namespace {

// Carriage returns are cut as well, so a text with CRLF line ends gives the same names and values
// as one with plain newlines.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

/// A "key: value" line, split at its first colon; none for a line without one.
struct Entry {
    // Both views point into the atlas text and must not outlive it; names that are kept are copied
    // into strings.
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entryOf(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return Entry{trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1))};
}

std::optional<int> integerOf(std::string_view text) {
    text = trimmed(text);
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so the stop must be the end of the
    // text: "12px" fails, as do an empty text and a number too large for int.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

/// The two whole numbers of a "a, b" value.
std::optional<std::array<int, 2>> pairOf(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    // Only the first comma splits, so "1, 2, 3" fails on its second part "2, 3" instead of losing
    // the 3.
    const auto first = integerOf(text.substr(0, comma));
    const auto second = integerOf(text.substr(comma + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::array<int, 2>{*first, *second};
}

/// Walks the text line by line, keeping the line number for failures.
class AtlasText {
public:
    AtlasText(std::string_view text, std::string_view sourceName) : _text(text), _source(sourceName) {}

    platform::Result<Atlas> read(Atlas atlas) {
        while (nextLine()) {
            if (auto status = readLine(trimmed(_line), atlas); !status) {
                return platform::Failure{status.error()};
            }
        }
        // The text may end without a blank line, in which case the last region is still open and
        // has to be checked and stored here.
        if (auto status = closeRegion(atlas); !status) {
            return platform::Failure{status.error()};
        }
        return atlas;
    }

private:
    bool nextLine() {
        // A position equal to the size is still a line: the empty one after a final newline, or
        // the single one of an empty text. The step to stop + 1 then passes the size and ends the
        // walk.
        if (_position > _text.size()) {
            return false;
        }
        const auto end = _text.find('\n', _position);
        const auto stop = end == std::string_view::npos ? _text.size() : end;
        _line = _text.substr(_position, stop - _position);
        _position = stop + 1;
        ++_lineNumber;
        return true;
    }

    platform::Failure failure(std::string_view reason) const {
        return platform::Failure{fmt::format("{}, line {}: {}", _source, _lineNumber, reason)};
    }

    // A blank line ends a page; the next line names the next page, then come the page's "key: value" lines,
    // then each region as a line of its name followed by its own "key: value" lines.
    platform::Status readLine(std::string_view line, Atlas& atlas) {
        if (line.empty()) {
            _expect = Expect::Page;
            return closeRegion(atlas);
        }
        // Tested before the split at a colon, so a page's file name may contain one. A region's
        // name may not, as its line would be taken for an entry.
        if (_expect == Expect::Page) {
            atlas.pages().push_back(AtlasPage{std::string(line)});
            _expect = Expect::PageEntries;
            return {};
        }
        const auto entry = entryOf(line);
        if (entry && _expect == Expect::PageEntries) {
            return readPageEntry(*entry, atlas.pages().back());
        }
        if (entry) {
            return readRegionEntry(*entry);
        }
        // The region before this one is complete only now, so a failure about it carries the
        // number of this line, not of its own.
        if (auto status = closeRegion(atlas); !status) {
            return status;
        }
        // A page line has come before any region, so the last page's index is at least 0: with two
        // pages read, the region gets page 1.
        _region = AtlasRegion{std::string(line), static_cast<int>(atlas.pages().size()) - 1};
        _regionOpen = true;
        _expect = Expect::Regions;
        return {};
    }

    platform::Status readPageEntry(const Entry& entry, AtlasPage& page) const {
        if (entry.key == "size") {
            const auto size = pairOf(entry.value);
            if (!size) {
                return failure(fmt::format("page size \"{}\" is not two whole numbers", entry.value));
            }
            page.width = (*size)[0];
            page.height = (*size)[1];
        }
        // Format, filter and repeat concern how the picture is uploaded, which the engine decides itself.
        return {};
    }

    platform::Status readRegionEntry(const Entry& entry) {
        if (entry.key == "rotate") {
            _region.rotate = entry.value == "true";
            return {};
        }
        // A single number is no pair, so without this branch an index would fall through to the
        // pair check below and be dropped silently.
        if (entry.key == "index") {
            const auto index = integerOf(entry.value);
            if (!index) {
                return failure(fmt::format("index \"{}\" is not a whole number", entry.value));
            }
            _region.index = *index;
            return {};
        }
        const auto pair = pairOf(entry.value);
        if (!pair) {
            // Keys this reader does not use (split, pad) may carry other shapes; only known pairs must be pairs.
            if (entry.key == "xy" || entry.key == "size" || entry.key == "orig" || entry.key == "offset") {
                return failure(
                    fmt::format("\"{}\" of region \"{}\" is not two whole numbers", entry.key, _region.name));
            }
            return {};
        }
        const auto [first, second] = *pair;
        if (entry.key == "xy") {
            _region.x = first;
            _region.y = second;
            _seen.xy = true;
        } else if (entry.key == "size") {
            _region.width = first;
            _region.height = second;
            _seen.size = true;
        } else if (entry.key == "orig") {
            _region.originalWidth = first;
            _region.originalHeight = second;
            _seen.orig = true;
        } else if (entry.key == "offset") {
            _region.offsetX = first;
            _region.offsetY = second;
        }
        return {};
    }

    platform::Status closeRegion(Atlas& atlas) {
        if (!_regionOpen) {
            return {};
        }
        if (!_seen.xy || !_seen.size) {
            return failure(fmt::format("region \"{}\" has no {}", _region.name, _seen.xy ? "size" : "xy"));
        }
        if (_region.width < 0 || _region.height < 0) {
            return failure(fmt::format("region \"{}\" has a negative size", _region.name));
        }
        // Without an "orig" line the packed size also serves as the unpacked one: a 32 by 16
        // region gets an original size of 32 by 16. A missing "offset" needs no such step, as it
        // stays at 0.
        if (!_seen.orig) {
            _region.originalWidth = _region.width;
            _region.originalHeight = _region.height;
        }
        atlas.regions().push_back(std::move(_region));
        // The flags are cleared along with the region; one left set would let the next region pass
        // without its own "xy" or "size".
        _region = {};
        _seen = {};
        _regionOpen = false;
        return {};
    }

    struct Seen {
        bool xy = false;
        bool size = false;
        bool orig = false;
    };

    std::string_view _text;
    std::string_view _source;
    std::string_view _line;
    std::size_t _position = 0;
    int _lineNumber = 0;
    enum class Expect { Page, PageEntries, Regions };
    Expect _expect = Expect::Page;
    bool _regionOpen = false;
    AtlasRegion _region;
    Seen _seen;
};

} // namespace

platform::Result<Atlas> Atlas::parse(std::string_view text, std::string_view sourceName) {
    auto atlas = AtlasText(text, sourceName).read(Atlas());
    // A failed read is returned as it is. A text of blank lines reads without failure and is
    // turned down only here.
    if (atlas && atlas->pages().empty()) {
        return platform::Failure{fmt::format("{}: the atlas names no page", sourceName)};
    }
    return atlas;
}

// Searches in file order. The result points into _regions, so adding or removing regions can
// invalidate it; later regions of the same name are reached only through regions().
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const auto& region : _regions) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

} // namespace brazemire::skeleton
