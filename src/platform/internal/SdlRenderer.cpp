#include "platform/internal/SdlRenderer.h"

#include <cstddef>
#include <fmt/format.h>

namespace brazemire::platform::internal {

// Batches are handed to SDL as they are, so our vertex must read as SDL's position, colour and coordinate.
static_assert(sizeof(Rgba) == sizeof(SDL_Color));
static_assert(offsetof(Vertex, x) == 0 && offsetof(Vertex, y) == sizeof(float));
static_assert(offsetof(Vertex, color) == 2 * sizeof(float));
static_assert(offsetof(Vertex, u) == 2 * sizeof(float) + sizeof(Rgba));
static_assert(offsetof(Vertex, v) == offsetof(Vertex, u) + sizeof(float));

namespace {

bool fitsSize(const Image& image) {
    return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.size.width) *
                                                      static_cast<std::size_t>(image.size.height) * 4;
}

} // namespace

SdlTexture::~SdlTexture() {
    if (SDL_Texture* texture = handle()) {
        SDL_DestroyTexture(texture);
    }
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    if (SDL_Renderer* accelerated =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
        return accelerated;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

void submitTriangles(SDL_Renderer* renderer, SDL_Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                     std::span<const int> indices) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, SdlRenderer::blendModeOf(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, SdlRenderer::blendModeOf(blend));
    }
    const Vertex& first = vertices.front();
    // SDL checks every index against the vertex count, so a bad batch fails alone instead of reading past it.
    SDL_RenderGeometryRaw(renderer, texture, &first.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&first.color),
                          sizeof(Vertex), texture ? &first.u : nullptr, sizeof(Vertex),
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                          sizeof(int));
}

SDL_Texture* SdlRenderer::handleOf(const Texture* texture) {
    const auto* ours = dynamic_cast<const SdlTexture*>(texture);
    return ours ? ours->handle() : nullptr;
}

SDL_BlendMode SdlRenderer::blendModeOf(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window) : _renderer(renderer), _window(window) {}

SdlRenderer::~SdlRenderer() {
    *_alive = false;
    if (_frame) {
        SDL_DestroyTexture(_frame);
    }
    SDL_DestroyRenderer(_renderer);
}

PixelSize SdlRenderer::outputSize() const {
    PixelSize size;
    if (_window) {
        SDL_GetWindowSizeInPixels(_window, &size.width, &size.height);
    } else {
        SDL_GetRendererOutputSize(_renderer, &size.width, &size.height);
    }
    return size;
}

std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image) {
    if (!fitsSize(image)) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.size.width, image.size.height);
    if (!texture) {
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.size.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, image.size, _alive);
}

void SdlRenderer::updateTexture(Texture& texture, const Image& image) {
    auto* ours = dynamic_cast<SdlTexture*>(&texture);
    if (!ours || !ours->handle() || image.size != ours->size() || !fitsSize(image)) {
        return;
    }
    SDL_UpdateTexture(ours->handle(), nullptr, image.rgba.data(), image.size.width * 4);
}

void SdlRenderer::prepareFrameTexture() {
    const PixelSize size = outputSize();
    if (_frame && size == _frameSize) {
        return;
    }
    if (_frame) {
        SDL_DestroyTexture(_frame);
    }
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    _frameSize = size;
    if (_frame) {
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
}

void SdlRenderer::begin(Rgba clearColor) {
    if (_window) {
        prepareFrameTexture();
        SDL_SetRenderTarget(_renderer, _frame);
    }
    setClip(std::nullopt);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
    _drawCalls = 0;
}

void SdlRenderer::setClip(std::optional<PixelRect> clip) {
    // SDL reads an empty rectangle as no clip at all, so a clip that hides everything is kept here.
    _clipHidesEverything = clip && (clip->width <= 0 || clip->height <= 0);
    if (clip && !_clipHidesEverything) {
        const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(_renderer, &rect);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

void SdlRenderer::draw(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices) {
    if (vertices.empty() || indices.empty() || _clipHidesEverything) {
        return;
    }
    SDL_Texture* sdlTexture = texture ? handleOf(texture) : nullptr;
    if (texture && !sdlTexture) {
        return;
    }
    submitTriangles(_renderer, sdlTexture, blend, vertices, indices);
    ++_drawCalls;
}

void SdlRenderer::present() {
    _drawCallsLastFrame = _drawCalls;
    if (_window && _frame) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

Result<Image> SdlRenderer::readPixels() {
    SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
    if (_window) {
        if (!_frame) {
            return Failure{"Cannot read the drawn picture: no frame has been kept"};
        }
        SDL_SetRenderTarget(_renderer, _frame);
    }
    Image image;
    SDL_GetRendererOutputSize(_renderer, &image.size.width, &image.size.height);
    image.rgba.resize(static_cast<std::size_t>(image.size.width) * static_cast<std::size_t>(image.size.height) * 4);
    const int read =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.size.width * 4);
    if (_window) {
        SDL_SetRenderTarget(_renderer, previousTarget);
    }
    if (read != 0) {
        return Failure{fmt::format("Cannot read the drawn picture: {}", SDL_GetError())};
    }
    return image;
}

} // namespace brazemire::platform::internal
