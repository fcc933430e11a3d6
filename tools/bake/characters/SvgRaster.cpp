/*
 * Renders SVG text into cairo pixel buffers through librsvg and measures where a fragment leaves
 * ink. A typical path is extent() to find a fragment's bounds, document() to wrap it in a sized
 * page, draw() to get the pixels, and place() to copy them into a larger blank() picture. Failures
 * come back as an empty optional with the reason in `error`.
 */
#include "characters/SvgRaster.h"

#include "bake/PngWriter.h"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <memory>

namespace brazemire::bake::characters {

namespace {

// Fragments are measured on a canvas this large around their bone; no part of a figure reaches further.
constexpr double kMeasureReach = 600;
// Opens a group that document() closes after the fragment; the two must change together.
constexpr const char* kOutlineStyle =
    R"~(<g stroke="#3b2a35" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round">)~";

// librsvg handles are GObjects, so they are released by dropping a reference and not with delete.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Returns null with `error` set on failure. The message is copied before the GError that owns it
// is freed.
std::unique_ptr<RsvgHandle, HandleDeleter> parse(const std::string& document, std::string& error) {
    GError* raw = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &raw));
    if (!handle) {
        error = raw ? raw->message : "cannot be parsed";
    }
    if (raw) {
        g_error_free(raw);
    }
    return handle;
}

} // namespace

// Overwrites whole rows of four-byte pixels and does not blend, so transparent pixels of `other`
// replace what was there. With a stride of 400, a picture placed at (10, 2) starts at byte 2 * 400
// + 10 * 4 = 840. Nothing here checks the bounds.
void Picture::place(const Picture& other, int x, int y) {
    for (int row = 0; row < other.height; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y + row) * stride + static_cast<std::size_t>(x) * 4,
                    other.pixels.data() + static_cast<std::size_t>(row) * other.stride,
                    static_cast<std::size_t>(other.width) * 4);
    }
}

std::string Picture::png() const {
    return PngWriter::encodeArgb(pixels.data(), width, height, stride);
}

Picture SvgRaster::blank(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The row length comes from cairo because cairo_image_surface_create_for_data accepts only
    // strides that meet its alignment.
    picture.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    picture.pixels.assign(static_cast<std::size_t>(picture.stride) * height, 0);
    return picture;
}

std::optional<Picture> SvgRaster::draw(const std::string& document, std::string& error) {
    auto handle = parse(document, error);
    if (!handle) {
        return std::nullopt;
    }
    // Fixes how physical units become pixels, at 96 to the inch, and must precede the size query
    // below.
    rsvg_handle_set_dpi(handle.get(), 96.0);
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width < 1 || height < 1) {
        error = "has no size";
        return std::nullopt;
    }
    Picture picture = blank(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    // The surface draws straight into `picture.pixels`, so that vector must not be resized while
    // cairo still draws.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create_for_data(
        picture.pixels.data(), CAIRO_FORMAT_ARGB32, picture.width, picture.height, picture.stride));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // Uses the rounded size, so a drawing 100.4 pixels wide is fitted to the 100 whole pixels of
    // the picture.
    RsvgRectangle viewport{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
    GError* raw = nullptr;
    bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw);
    if (!drawn) {
        error = raw ? raw->message : "cannot be drawn";
    }
    if (raw) {
        g_error_free(raw);
    }
    // Cairo may hold back drawing; the flush makes sure it has reached the buffer before the
    // picture is moved out.
    cairo_surface_flush(surface.get());
    return drawn ? std::optional<Picture>(std::move(picture)) : std::nullopt;
}

// Lays the fragment on a 1200 x 1200 page whose centre is the fragment's origin. Results come in
// page coordinates, so 600 is taken off again: ink from x 550 with width 100 becomes left -50 and
// right 50.
std::optional<Extent> SvgRaster::extent(const std::string& fragment, std::string& error) {
    Extent reach{-kMeasureReach, -kMeasureReach, kMeasureReach, kMeasureReach};
    auto handle = parse(document(fragment, {reach.left, reach.top, 2 * kMeasureReach, 2 * kMeasureReach}, 1), error);
    if (!handle) {
        return std::nullopt;
    }
    RsvgRectangle viewport{0, 0, 2 * kMeasureReach, 2 * kMeasureReach};
    RsvgRectangle ink{}, logical{};
    GError* raw = nullptr;
    // A null id measures the whole document. The ink rectangle includes strokes, so the outline's
    // width counts, which the logical rectangle would leave out.
    bool measured = rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &viewport, &ink, &logical, &raw);
    if (raw) {
        error = raw->message;
        g_error_free(raw);
    }
    if (!measured || ink.width <= 0 || ink.height <= 0) {
        if (measured) {
            error = "draws nothing";
        }
        return std::nullopt;
    }
    return Extent{ink.x - kMeasureReach, ink.y - kMeasureReach, ink.x + ink.width - kMeasureReach,
                  ink.y + ink.height - kMeasureReach};
}

// Here `right` and `bottom` of the box hold a width and a height, not edges. The box {-50, -80,
// 100, 160} at density 2 gives a 200 x 320 pixel page with the view box "-50 -80 100 160".
std::string SvgRaster::document(const std::string& fragment, const Extent& box, double density) {
    return fmt::format(
               R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" viewBox="{} {} {} {}">)~",
               box.right * density, box.bottom * density, box.left, box.top, box.right, box.bottom) +
           kOutlineStyle + fragment + "</g></svg>";
}

} // namespace brazemire::bake::characters
