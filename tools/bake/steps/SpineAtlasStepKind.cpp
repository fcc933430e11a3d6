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

/// The size a page line declares, in pixels.
struct PageSize {
    int width = 0;
    int height = 0;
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
std::optional<PageSize> pairAfter(const std::string& line, const std::string& key) {
    std::string text = trimmed(line);
    if (text.rfind(key + ":", 0) != 0) {
        return std::nullopt;
    }
    std::istringstream numbers(text.substr(key.size() + 1));
    PageSize pair;
    char comma = 0;
    if (!(numbers >> pair.width >> comma >> pair.height) || comma != ',') {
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

/// Reads the atlas text: every page must have a picture beside it and a size, and every region must lie inside
/// its page, since the runtime would draw whatever pixels a wrong rectangle covers.
Diagnostics checkAtlas(const std::filesystem::path& atlas) {
    std::optional<std::string> bytes = JsonSource::readBytes(atlas);
    if (!bytes) {
        return {{atlas.string(), 0, "cannot be read"}};
    }
    Diagnostics problems;
    std::istringstream lines(*bytes);
    std::string line;
    int number = 0;
    bool expectPage = true;
    bool inRegion = false;
    std::optional<PageSize> page;
    std::optional<PageSize> position;
    std::string region;
    int pages = 0;
    auto checkRegion = [&](int at, const PageSize& size) {
        if (!page) {
            problems.push_back({atlas.string(), at, "gives the region \"" + region + "\" before its page's size"});
        } else if (!position || position->width < 0 || position->height < 0 ||
                   position->width + size.width > page->width || position->height + size.height > page->height) {
            problems.push_back({atlas.string(), at,
                                fmt::format("places the region \"{}\" outside its {} x {} page", region,
                                            page->width, page->height)});
        }
    };
    while (std::getline(lines, line)) {
        ++number;
        std::string text = trimmed(line);
        if (text.empty()) {
            expectPage = true;
            continue;
        }
        bool indented = line[0] == ' ' || line[0] == '\t';
        if (expectPage && !indented) {
            expectPage = false;
            inRegion = false;
            page.reset();
            ++pages;
            if (!pagePictureExists(atlas.parent_path(), text)) {
                problems.push_back({atlas.string(), number, "names the page \"" + text + "\", which has no picture beside it"});
            }
            continue;
        }
        if (!indented && text.find(':') == std::string::npos) {
            region = text;
            inRegion = true;
            position.reset();
            continue;
        }
        if (!inRegion) {
            if (auto size = pairAfter(line, "size")) {
                page = size;
            }
            continue;
        }
        if (auto xy = pairAfter(line, "xy")) {
            position = xy;
        } else if (auto size = pairAfter(line, "size")) {
            checkRegion(number, *size);
        }
    }
    if (pages == 0) {
        problems.push_back({atlas.string(), 1, "has no page"});
    }
    return problems;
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
