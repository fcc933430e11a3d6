/*
 * Turns SVG pictures into PNG textures as steps of the bake. Planning claims the .svg sources and
 * settles a density for each, then adds a step whose two callbacks run later. Both callbacks go
 * through the same loading routine, which refuses outside links before librsvg parses the file and
 * then insists on a usable size. The check stops there, while the bake goes on to the pixel limit,
 * the cairo drawing and the PNG. Faults travel back as lists of diagnostics, and an empty list
 * means success.
 */
#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/PngWriter.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"

#include <cairo.h>
#include <cmath>
#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <memory>
#include <regex>

namespace brazemire::bake {

namespace {

// Pictures are drawn at twice the design density unless a folder or file asks otherwise.
constexpr double kDefaultDensity = 2.0;
// Larger textures than this fail on some graphics drivers.
constexpr int kMaxPixels = 4096;
// SVG lengths in px are design units.
constexpr double kDesignDpi = 96.0;
constexpr std::string_view kDensityKey = "density";

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;
struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorDeleter>;
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// librsvg tells the line of a syntax error inside its message; the diagnostic carries it separately.
Diagnostic problemOf(const PackSource& source, const std::string& message) {
    static const std::regex kLine("line ([0-9]+)");
    std::smatch match;
    int line = std::regex_search(message, match, kLine) ? std::stoi(match[1].str()) : 0;
    return {source.path.string(), line, "is not a usable SVG: " + message};
}

/// A parsed SVG with its size in design units.
struct Drawing {
    Handle handle;
    double width = 0;
    double height = 0;
};

// A picture must hold everything it shows. librsvg would draw a missing linked file as nothing, and a linked
// file is not an input the stamps would watch, so links to anything but the picture's own parts are refused.
Diagnostics externalReferences(const PackSource& source) {
    // The captured group is the link's target, up to a quote, bracket, space or ">":
    // href="tiles.png" gives tiles.png and url(#glow) gives #glow. This scans the raw text rather
    // than the parsed document, so a link inside an XML comment counts too.
    static const std::regex kReference(R"((?:href\s*=\s*["']|url\(\s*['"]?|@import\s+['"]?)([^"')\s>]*))");
    std::optional<std::string> text = JsonSource::readBytes(source.path);
    if (!text) {
        return {{source.path.string(), 0, "cannot be read"}};
    }
    Diagnostics problems;
    // The iterators point into the text, which must stay alive and unchanged throughout the loop.
    for (auto match = std::sregex_iterator(text->begin(), text->end(), kReference); match != std::sregex_iterator();
         ++match) {
        std::string target = (*match)[1].str();
        // Searching backwards from position 0 can match only at the start, so these are prefix
        // tests. "#glow" and "data:image/png" pass; "other.svg#glow" is refused, since its "#"
        // comes later.
        if (target.rfind('#', 0) != 0 && target.rfind("data:", 0) != 0) {
            problems.push_back({source.path.string(),
                                JsonSource::lineAt(*text, static_cast<std::size_t>(match->position(0))),
                                "links to \"" + target + "\"; a picture may link only to its own parts"});
        }
    }
    return problems;
}

// Each empty result comes with at least one entry added to the problems, so callers can return
// that list as the reason, and the check can ignore the drawing altogether.
std::optional<Drawing> load(const PackSource& source, Diagnostics& problems) {
    Diagnostics links = externalReferences(source);
    if (!links.empty()) {
        problems.insert(problems.end(), links.begin(), links.end());
        return std::nullopt;
    }
    GError* raw = nullptr;
    Handle handle(rsvg_handle_new_from_file(source.path.c_str(), &raw));
    // Takes ownership of whatever librsvg reported. On success the pointer is null, and a
    // unique_ptr does not call its deleter for null.
    Error error(raw);
    if (!handle) {
        problems.push_back(problemOf(source, error ? error->message : "cannot be read"));
        return std::nullopt;
    }
    // Has to precede the size query, because lengths in physical units are converted with this
    // resolution: at 96 dpi, 1in becomes 96 design units.
    rsvg_handle_set_dpi(handle.get(), kDesignDpi);
    Drawing drawing{std::move(handle)};
    // Sizes given as percentages have no pixel value and are turned down here, as are zero sizes,
    // which would leave nothing to draw.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing.handle.get(), &drawing.width, &drawing.height) ||
        drawing.width <= 0 || drawing.height <= 0) {
        problems.push_back(
            {source.path.string(), 1, "needs a width and height in px (design units) on its <svg> element"});
        return std::nullopt;
    }
    return drawing;
}

Diagnostics render(const PackSource& source, double density, const std::filesystem::path& output) {
    Diagnostics problems;
    std::optional<Drawing> drawing = load(source, problems);
    if (!drawing) {
        return problems;
    }
    // Rounded up so that a fractional edge is not cut off: 10.2 units at density 2 make 20.4,
    // hence 21 pixels.
    int width = static_cast<int>(std::ceil(drawing->width * density));
    int height = static_cast<int>(std::ceil(drawing->height * density));
    // Either side alone can fail the picture. At density 2, 2048 units give exactly 4096 pixels
    // and pass, while 2049 give 4098 and do not.
    if (width > kMaxPixels || height > kMaxPixels) {
        return {{source.path.string(), 0,
                 fmt::format("would be {} x {} pixels at density {}, larger than the {} the game can load", width,
                             height, density, kMaxPixels)}};
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // The scale carries the density, so the viewport below stays in design units; multiplying it
    // as well would enlarge the picture twice.
    cairo_scale(cr.get(), density, density);
    RsvgRectangle viewport{0, 0, drawing->width, drawing->height};
    GError* raw = nullptr;
    bool drawn = rsvg_handle_render_document(drawing->handle.get(), cr.get(), &viewport, &raw);
    Error error(raw);
    if (!drawn) {
        return {problemOf(source, error ? error->message : "cannot be drawn")};
    }
    // Cairo may hold back pending drawing, so the surface must be flushed before its pixels are
    // read directly.
    cairo_surface_flush(surface.get());
    std::string png = PngWriter::encodeArgb(cairo_image_surface_get_data(surface.get()), width, height,
                                            cairo_image_surface_get_stride(surface.get()));
    if (!PngWriter::write(output, png)) {
        return {{output.string(), 0, "cannot be written"}};
    }
    return {};
}

/// Pictures drawn from SVG into PNG at the density their folder settings give (twice the design density
/// unless told otherwise; backdrops may ask for less).
class SvgStepKind final : public StepKind {
public:
    std::string_view name() const override { return "svg"; }

    std::map<std::string, SettingType> settingKeys() const override {
        return {{std::string(kDensityKey), SettingType::Number}};
    }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".svg"})) {
            double density = plan.settings().number(source.path, kDensityKey).value_or(kDefaultDensity);
            // Written as a negation so that NaN is refused along with zero and negative numbers.
            if (!(density > 0)) {
                plan.problem({source.path.string(), 0, fmt::format("has the density {}; it must be above 0", density)});
                continue;
            }
            Step step;
            step.kind = name();
            step.label = source.pack + "/" + source.nameWithExtension(".png");
            step.inputs = {source.path};
            step.settings = fmt::format("density={}", density);
            step.outputs = {{source.pack, source.nameWithExtension(".png"), density}};
            // Captured by value, because the callback outlives this loop. Output 0 is the single
            // PNG declared above.
            step.bake = [source, density](StepRun& run) { return render(source, density, run.output(0)); };
            step.check = [source](StepRun&) {
                Diagnostics problems;
                load(source, problems);
                return problems;
            };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<SvgStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
