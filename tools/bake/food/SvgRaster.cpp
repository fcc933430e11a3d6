/*
 * Parses SVG text with librsvg, paints it on a cairo image surface of the asked density and hands
 * the pixels to PngWriter. Failure to parse or to draw ends with no picture and a reason in the
 * caller's error text.
 */
#include "food/SvgRaster.h"

#include "bake/PngWriter.h"

#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>
#include <memory>

namespace brazemire::bake::food {

namespace {

// These deleters let unique_ptr release the C libraries' objects on each way out of the function.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

} // namespace

std::optional<std::string> SvgRaster::png(const std::string& svg, double width, double height, double density,
                                          std::string& error) {
    GError* raw = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &raw));
    // Takes ownership before the check, so the error is freed on both paths.
    std::unique_ptr<GError, ErrorDeleter> problem(raw);
    if (!handle) {
        error = problem ? problem->message : "cannot be parsed";
        return std::nullopt;
    }
    // Rounded up so that a part pixel at the edge is kept: 33 units at density 1.5 are 49.5, hence
    // 50 pixels.
    int pixelsWide = static_cast<int>(std::ceil(width * density));
    int pixelsHigh = static_cast<int>(std::ceil(height * density));
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), density, density);
    RsvgRectangle viewport{0, 0, width, height};
    // librsvg expects an empty error pointer on entry.
    raw = nullptr;
    bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw);
    problem.reset(raw);
    if (!drawn) {
        error = problem ? problem->message : "cannot be drawn";
        return std::nullopt;
    }
    // Cairo may hold drawing back, so it is flushed before the pixels are read directly.
    cairo_surface_flush(surface.get());
    return PngWriter::encodeArgb(cairo_image_surface_get_data(surface.get()), pixelsWide, pixelsHigh,
                                 cairo_image_surface_get_stride(surface.get()));
}

} // namespace brazemire::bake::food
