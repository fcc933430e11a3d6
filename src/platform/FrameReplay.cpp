/*
 * Measures frame times in two ways. RecordingRenderer sits in front of another renderer, copies
 * each draw and adds up the time spent in the calls below it; timeBareFrames then sends such a
 * recorded frame straight to SDL for comparison. A frame runs from begin through setClip and draw
 * to present, which files the timing and makes the recording the last whole frame.
 */
#include "platform/FrameReplay.h"

#include "platform/internal/SdlRenderer.h"

#include <chrono>

namespace brazemire::platform {

namespace {

// A clock that never runs backwards; its start is arbitrary, so only differences between two
// readings mean anything.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

double RecordingRenderer::now() const {
    return steadySeconds();
}

void RecordingRenderer::begin(Rgba clearColor) {
    const double start = now();
    _current = RecordedFrame{clearColor, {}};
    _clip.reset();
    _inner.begin(clearColor);
    _inside += now() - start;
}

void RecordingRenderer::setClip(std::optional<PixelRect> clip) {
    const double start = now();
    _clip = clip;
    _inner.setClip(clip);
    _inside += now() - start;
}

void RecordingRenderer::draw(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    // The spans belong to the caller, so their contents are copied. This happens before the clock
    // is read, so the cost of recording is not counted as time inside the renderer.
    _current.draws.push_back(
        RecordedDraw{texture, blend, _clip, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    const double start = now();
    _inner.draw(texture, blend, vertices, indices);
    _inside += now() - start;
}

void RecordingRenderer::present() {
    const double start = now();
    _inner.present();
    const double end = now();
    _inside += end - start;
    // The first present has nothing to measure from and files no timing. After that, presents at
    // 10.000 and 10.016 with 0.004 spent inside give 0.016 and 0.004.
    if (_lastPresent) {
        _timings.push_back(FrameTiming{end - *_lastPresent, _inside});
    }
    _lastPresent = end;
    _inside = 0;
    _last = std::move(_current);
    _current = {};
}

std::vector<RecordingRenderer::FrameTiming> RecordingRenderer::takeTimings() {
    std::vector<FrameTiming> taken;
    taken.swap(_timings);
    _lastPresent = now();
    _inside = 0;
    return taken;
}

Result<std::vector<double>> timeBareFrames(Renderer& renderer, const RecordedFrame& frame, int frames) {
    // A RecordingRenderer fails this cast, so pass what its inner() returns.
    auto* sdl = dynamic_cast<internal::SdlRenderer*>(&renderer);
    if (sdl == nullptr) {
        return Failure{"Only this layer's own drawing can be replayed bare"};
    }
    SDL_Renderer* handle = sdl->handle();
    SDL_SetRenderTarget(handle, nullptr);
    std::vector<double> seconds;
    seconds.reserve(static_cast<std::size_t>(frames));
    double last = steadySeconds();
    for (int at = 0; at < frames; ++at) {
        SDL_RenderSetClipRect(handle, nullptr);
        SDL_SetRenderDrawColor(handle, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
        SDL_RenderClear(handle);
        for (const RecordedDraw& draw : frame.draws) {
            if (draw.clip) {
                const SDL_Rect rect{draw.clip->x, draw.clip->y, draw.clip->width, draw.clip->height};
                SDL_RenderSetClipRect(handle, &rect);
            } else {
                SDL_RenderSetClipRect(handle, nullptr);
            }
            SDL_Texture* texture = draw.texture ? internal::SdlRenderer::handleOf(draw.texture) : nullptr;
            // A null texture means a plain coloured batch and is drawn; a texture that yields no
            // SDL handle is skipped, as are batches without geometry or with an empty clip.
            if ((draw.texture && !texture) || draw.vertices.empty() || draw.indices.empty() ||
                (draw.clip && (draw.clip->width <= 0 || draw.clip->height <= 0))) {
                continue;
            }
            internal::submitTriangles(handle, texture, draw.blend, draw.vertices, draw.indices);
        }
        SDL_RenderPresent(handle);
        // Called before the clock is read, so that its time counts towards this frame.
        sdl->finishDrawing();
        const double end = steadySeconds();
        seconds.push_back(end - last);
        last = end;
    }
    return seconds;
}

} // namespace brazemire::platform
