#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"

#include <filesystem>
#include <fmt/core.h>
#include <optional>
#include <sstream>

namespace brazemire::bake {

namespace {

/// Two numbers of an atlas line ("xy: 2, 4", "size: 10, 6"), in pixels.
struct PixelPair {
    int first = 0;
    int second = 0;
};

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "key: a, b" gives the two numbers; anything else gives none.
std::optional<PixelPair> pairAfter(const std::string& text, const std::string& key) {
    if (text.rfind(key + ":", 0) != 0) {
        return std::nullopt;
    }
    std::istringstream numbers(text.substr(key.size() + 1));
    PixelPair pair;
    char comma = 0;
    if (!(numbers >> pair.first >> comma >> pair.second) || comma != ',') {
        return std::nullopt;
    }
    return pair;
}

// A page picture comes from a source of the same stem beside the atlas; the runtime fetches it by that name.
bool pagePictureExists(const std::filesystem::path& folder, const std::string& file) {
    std::filesystem::path stem = std::filesystem::path(file).stem();
    for (const char* extension : {".svg", ".png"}) {
        if (std::filesystem::is_regular_file(folder / (stem.string() + extension))) {
            return true;
        }
    }
    return false;
}

/// Reads an atlas line by line. A blank line ends a page; the next unindented line names the next page's
/// picture, unindented lines without a colon name regions, and indented lines hold a region's fields.
class AtlasReader {
public:
    explicit AtlasReader(std::filesystem::path atlas) : _atlas(std::move(atlas)) {}

    void read(const std::string& line) {
        ++_line;
        std::string text = trimmed(line);
        bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        if (text.empty()) {
            _expectPage = true;
        } else if (_expectPage && !indented) {
            startPage(text);
        } else if (!indented && text.find(':') == std::string::npos) {
            startRegion(text);
        } else if (_region.empty()) {
            readPageField(text);
        } else {
            readRegionField(text);
        }
    }

    Diagnostics finish() {
        if (_pages == 0) {
            _problems.push_back({_atlas.string(), 1, "has no page"});
        }
        return std::move(_problems);
    }

private:
    void startPage(const std::string& file) {
        _expectPage = false;
        _region.clear();
        _page.reset();
        ++_pages;
        if (!pagePictureExists(_atlas.parent_path(), file)) {
            _problems.push_back(
                {_atlas.string(), _line, "names the page \"" + file + "\", which has no picture beside it"});
        }
    }

    void startRegion(const std::string& name) {
        _region = name;
        _position.reset();
    }

    void readPageField(const std::string& text) {
        if (auto size = pairAfter(text, "size")) {
            _page = size;
        }
    }

    void readRegionField(const std::string& text) {
        if (auto xy = pairAfter(text, "xy")) {
            _position = xy;
        } else if (auto size = pairAfter(text, "size")) {
            checkRegionFits(*size);
        }
    }

    // The runtime would draw whatever pixels a wrong rectangle covers, so a region must lie inside its page.
    void checkRegionFits(const PixelPair& size) {
        if (!_page) {
            _problems.push_back(
                {_atlas.string(), _line, "gives the region \"" + _region + "\" before its page's size"});
            return;
        }
        bool inside = _position && _position->first >= 0 && _position->second >= 0 &&
                      _position->first + size.first <= _page->first && _position->second + size.second <= _page->second;
        if (!inside) {
            _problems.push_back({_atlas.string(), _line,
                                 fmt::format("places the region \"{}\" outside its {} x {} page", _region, _page->first,
                                             _page->second)});
        }
    }

    std::filesystem::path _atlas;
    Diagnostics _problems;
    int _line = 0;
    int _pages = 0;
    bool _expectPage = true;
    std::string _region;
    std::optional<PixelPair> _page;
    std::optional<PixelPair> _position;
};

Diagnostics checkAtlas(const std::filesystem::path& atlas) {
    std::optional<std::string> bytes = JsonSource::readBytes(atlas);
    if (!bytes) {
        return {{atlas.string(), 0, "cannot be read"}};
    }
    AtlasReader reader(atlas);
    std::istringstream lines(*bytes);
    for (std::string line; std::getline(lines, line);) {
        reader.read(line);
    }
    return reader.finish();
}

/// Skeleton atlases in the text form the skeleton runtime reads, checked against their pages and copied as they are.
class SpineAtlasStepKind final : public StepKind {
public:
    std::string_view name() const override { return "atlas"; }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".atlas"})) {
            Step step;
            step.kind = name();
            step.label = source.pack + "/" + source.name;
            step.inputs = {source.path};
            step.outputs = {{source.pack, source.name}};
            step.bake = [source](StepRun& run) {
                Diagnostics problems = checkAtlas(source.path);
                if (problems.empty()) {
                    std::error_code error;
                    std::filesystem::copy_file(source.path, run.output(0),
                                               std::filesystem::copy_options::overwrite_existing, error);
                    if (error) {
                        problems.push_back({source.path.string(), 0, "cannot be copied: " + error.message()});
                    }
                }
                return problems;
            };
            step.check = [source](StepRun&) { return checkAtlas(source.path); };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<SpineAtlasStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
