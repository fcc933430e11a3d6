#pragma once

#include "platform/Renderer.h"

#include <SDL.h>
#include <memory>

namespace brazemire::platform::internal {

/// A picture held by an SDL renderer. It outlives its renderer harmlessly: the renderer frees every texture
/// it made when it goes, and a texture then only forgets its handle.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* texture, PixelSize size, std::shared_ptr<const bool> rendererAlive)
        : _texture(texture), _size(size), _rendererAlive(std::move(rendererAlive)) {}
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    PixelSize size() const override { return _size; }
    /// The SDL handle while its renderer lives, else null.
    SDL_Texture* handle() const { return *_rendererAlive ? _texture : nullptr; }

private:
    SDL_Texture* _texture;
    PixelSize _size;
    std::shared_ptr<const bool> _rendererAlive;
};

/// Hardware drawing where the machine has it, else SDL's own software drawing into the window.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

/// Hands one batch of triangles to SDL as it stands; a texture of null draws flat colour.
void submitTriangles(SDL_Renderer* renderer, SDL_Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                     std::span<const int> indices);

/// Draws batches of triangles through an SDL renderer, which it owns.
///
/// With a window that keeps its last frame, each frame is drawn into a texture of the output's size and then
/// shown, so its pixels can still be read after it was presented; that costs a copy of the whole output a
/// frame, so a window keeps none unless asked. On a surface the surface itself keeps them.
///
/// A window that waits for each frame does not return from present() until the device has drawn it. A game on
/// a stepped clock hands frames over as fast as it can, and a device may queue them rather than wait: software
/// OpenGL, in a window opened after an earlier one of the same process closed, can queue dozens, each holding
/// its triangles, gigabytes in all. Waiting keeps one frame in hand, and makes a frame's time the whole of its
/// drawing.
class SdlRenderer final : public Renderer {
public:
    enum class Pacing { ByDevice, WaitsForEachFrame };

    /// `window` is null for a renderer that draws on a surface.
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, bool keepsLastFrame = false,
                Pacing pacing = Pacing::ByDevice);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    PixelSize outputSize() const override;
    std::shared_ptr<Texture> createTexture(const Image& image) override;
    void updateTexture(Texture& texture, const Image& image) override;
    void begin(Rgba clearColor) override;
    void setClip(std::optional<PixelRect> clip) override;
    void draw(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
              std::span<const int> indices) override;
    void present() override;
    Result<Image> readPixels() override;
    int drawCallsLastFrame() const override { return _drawCallsLastFrame; }

    SDL_Renderer* handle() const { return _renderer; }
    /// Returns once the device has drawn all it was handed, for a window that waits for each frame.
    void finishDrawing() const;
    /// The SDL handle of a texture this renderer made, or null.
    static SDL_Texture* handleOf(const Texture* texture);
    static SDL_BlendMode blendModeOf(BlendMode blend);

private:
    void prepareFrameTexture();
    void submit(SDL_Texture* texture, BlendMode blend, std::span<const Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* _renderer;
    SDL_Window* _window;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    SDL_Texture* _frame = nullptr;
    PixelSize _frameSize;
    bool _keepsLastFrame;
    bool _clipHidesEverything = false;
    /// SDL's own rasteriser, which needs large slanted pictures cut into pieces.
    bool _isSoftware = false;
    /// The device's own wait for its drawing, where the window waits for each frame and the device has one.
    void (*_finish)() = nullptr;
    int _drawCalls = 0;
    int _drawCallsLastFrame = 0;
};

} // namespace brazemire::platform::internal
