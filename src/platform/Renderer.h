#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"

#include <memory>
#include <optional>
#include <span>

namespace brazemire::platform {

/// A picture that lives on the drawing device. Owned through shared_ptr; it is freed with its last owner.
class Texture {
public:
    virtual ~Texture() = default;
    virtual PixelSize size() const = 0;
};

/// One corner of a triangle: a position in output pixels, a multiplying colour and a texture coordinate in
/// 0..1. The layout matches what the drawing device consumes, so batches are handed over without copying.
struct Vertex {
    float x = 0;
    float y = 0;
    Rgba color;
    float u = 0;
    float v = 0;
};

enum class BlendMode { Normal, Additive };

/// Draws textured triangles in batches. Every call runs on the game's thread.
///
/// A frame is begin() ... draw() ... present(). The caller batches: one draw() for every run of triangles
/// that share a texture, a blend mode and a clip rectangle.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// The size of what is drawn on, in pixels: the window's drawable area or the off-screen canvas.
    virtual PixelSize outputSize() const = 0;

    /// Null when the device cannot hold the picture (too large for it, or pixels that do not fit the size).
    virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
    /// Replaces the pixels of a texture made by this renderer; the size must not change.
    virtual void updateTexture(Texture& texture, const Image& image) = 0;

    virtual void begin(Rgba clearColor) = 0;
    /// Restricts what follows to a rectangle of the output, or lifts the restriction.
    virtual void setClip(std::optional<PixelRect> clip) = 0;
    /// Draws indexed triangles. A null texture draws flat colour.
    virtual void draw(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                      std::span<const int> indices) = 0;
    virtual void present() = 0;

    /// The pixels of the frame drawn last, for screenshots.
    virtual Result<Image> readPixels() = 0;

    /// How many draw() calls reached the device in the last frame; benchmarks read it.
    virtual int drawCallsLastFrame() const = 0;

    /// Whether the pictures handed to createTexture need their pixels; a device that draws nothing takes
    /// their sizes alone, so that nobody decodes what is never shown.
    virtual bool needsPixels() const { return true; }
};

} // namespace brazemire::platform
