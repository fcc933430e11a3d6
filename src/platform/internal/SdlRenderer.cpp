#include "platform/internal/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fmt/format.h>
#include <string_view>
#include <vector>

namespace brazemire::platform::internal {

// Batches are handed to SDL as they are, so our vertex must read as SDL's position, colour and coordinate.
static_assert(sizeof(Rgba) == sizeof(SDL_Color));
static_assert(offsetof(Vertex, x) == 0 && offsetof(Vertex, y) == sizeof(float));
static_assert(offsetof(Vertex, color) == 2 * sizeof(float));
static_assert(offsetof(Vertex, u) == 2 * sizeof(float) + sizeof(Rgba));
static_assert(offsetof(Vertex, v) == offsetof(Vertex, u) + sizeof(float));

namespace {

/// SDL's software rasteriser maps a picture onto a slanted triangle in fixed point, which overflows on a large one:
/// it then reads outside the picture, or outside its memory. Such triangles are cut until no edge is longer than this,
/// in output pixels; a picture maps linearly, so the pieces show exactly what the whole would.
constexpr float kLongestSoftwareEdge = 256;
/// Each cut halves the edges, so this many are enough for any triangle a screen can show.
constexpr int kMostCuts = 8;

/// SDL draws a pair of triangles as a plain rectangle only when the picture stands upright in it: each edge along an
/// axis keeps the picture's other coordinate and runs the same way as the picture. Those pairs must stay as they are.
/// Any other triangle goes through the rasteriser, including half of a picture turned by a quarter or mirrored.
bool isUprightEdge(const Vertex& p, const Vertex& q) {
    if (p.y == q.y) {
        return p.v == q.v && (q.x - p.x) * (q.u - p.u) >= 0;
    }
    if (p.x == q.x) {
        return p.u == q.u && (q.y - p.y) * (q.v - p.v) >= 0;
    }
    return false;
}

bool isSlanted(const Vertex& a, const Vertex& b, const Vertex& c) {
    return int(isUprightEdge(a, b)) + int(isUprightEdge(b, c)) + int(isUprightEdge(c, a)) < 2;
}

float longestEdge(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto length = [](const Vertex& p, const Vertex& q) { return std::hypot(p.x - q.x, p.y - q.y); };
    return std::max({length(a, b), length(b, c), length(c, a)});
}

bool needsCutting(const Vertex& a, const Vertex& b, const Vertex& c) {
    return isSlanted(a, b, c) && longestEdge(a, b, c) > kLongestSoftwareEdge;
}

Vertex midpoint(const Vertex& p, const Vertex& q) {
    auto channel = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    return Vertex{(p.x + q.x) / 2,
                  (p.y + q.y) / 2,
                  {channel(p.color.r, q.color.r), channel(p.color.g, q.color.g), channel(p.color.b, q.color.b),
                   channel(p.color.a, q.color.a)},
                  (p.u + q.u) / 2,
                  (p.v + q.v) / 2};
}

void appendCut(const Vertex& a, const Vertex& b, const Vertex& c, int cutsLeft, std::vector<Vertex>& out) {
    if (cutsLeft == 0 || !needsCutting(a, b, c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const Vertex ab = midpoint(a, b);
    const Vertex bc = midpoint(b, c);
    const Vertex ca = midpoint(c, a);
    appendCut(a, ab, ca, cutsLeft - 1, out);
    appendCut(ab, b, bc, cutsLeft - 1, out);
    appendCut(ca, bc, c, cutsLeft - 1, out);
    appendCut(ab, bc, ca, cutsLeft - 1, out);
}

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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, bool keepsLastFrame, Pacing pacing)
    : _renderer(renderer), _window(window), _keepsLastFrame(keepsLastFrame) {
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(_renderer, &info) == 0;
    _isSoftware = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's own drawing is done when its calls return; OpenGL's, once glFinish returns.
    if (window && pacing == Pacing::WaitsForEachFrame && known && std::string_view(info.name).starts_with("opengl")) {
        _finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
}

void SdlRenderer::finishDrawing() const {
    if (_finish) {
        _finish();
    }
}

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
    if (_window && _keepsLastFrame) {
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
    const int count = static_cast<int>(vertices.size());
    auto vertexAt = [&](std::size_t at) -> const Vertex* {
        const int index = indices[at];
        return index >= 0 && index < count ? &vertices[static_cast<std::size_t>(index)] : nullptr;
    };
    bool mustCut = false;
    for (std::size_t at = 0; _isSoftware && sdlTexture && !mustCut && at + 2 < indices.size(); at += 3) {
        const Vertex* a = vertexAt(at);
        const Vertex* b = vertexAt(at + 1);
        const Vertex* c = vertexAt(at + 2);
        if (a == nullptr || b == nullptr || c == nullptr) {
            // A bad batch fails alone, as SDL would fail it.
            return;
        }
        mustCut = needsCutting(*a, *b, *c);
    }
    if (!mustCut) {
        submit(sdlTexture, blend, vertices, indices);
        return;
    }
    // The triangles that need no cut keep their shared corners, so that SDL still sees the rectangles among them.
    std::vector<Vertex> cutVertices(vertices.begin(), vertices.end());
    std::vector<int> cutIndices;
    std::vector<Vertex> pieces;
    for (std::size_t at = 0; at + 2 < indices.size(); at += 3) {
        const Vertex& a = *vertexAt(at);
        const Vertex& b = *vertexAt(at + 1);
        const Vertex& c = *vertexAt(at + 2);
        if (!needsCutting(a, b, c)) {
            cutIndices.insert(cutIndices.end(), {indices[at], indices[at + 1], indices[at + 2]});
            continue;
        }
        pieces.clear();
        appendCut(a, b, c, kMostCuts, pieces);
        for (const Vertex& corner : pieces) {
            cutIndices.push_back(static_cast<int>(cutVertices.size()));
            cutVertices.push_back(corner);
        }
    }
    submit(sdlTexture, blend, cutVertices, cutIndices);
}

void SdlRenderer::submit(SDL_Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
    submitTriangles(_renderer, texture, blend, vertices, indices);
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
    finishDrawing();
}

Result<Image> SdlRenderer::readPixels() {
    SDL_Texture* previousTarget = SDL_GetRenderTarget(_renderer);
    if (_window) {
        if (!_frame) {
            return Failure{"Cannot read the drawn picture: this window keeps no frame"};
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
