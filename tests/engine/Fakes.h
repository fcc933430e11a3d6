/*
 * Stands in for the graphics device in engine tests. FakeRenderer copies each draw call together
 * with the clip in force, so a test can inspect a finished frame. NullRenderer only counts, for
 * runs where the fake's own allocations would disturb the result. Both answer createTexture() with
 * a FakeTexture that carries the image's size and no pixels.
 */
#pragma once

#include "platform/Renderer.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace brazemire::engine {
class Texture;
}

namespace brazemire::engine::testing {

/// A device texture that only knows its size.
class FakeTexture final : public platform::Texture {
public:
    explicit FakeTexture(platform::PixelSize size) : _size(size) {}
    platform::PixelSize size() const override { return _size; }

private:
    platform::PixelSize _size;
};

/// Keeps every draw call of the frame so tests can look at what reached the device.
class FakeRenderer final : public platform::Renderer {
public:
    // One draw as it reached the device. The texture is a plain pointer that keeps nothing alive,
    // so it is good for comparing and not for later use.
    struct Call {
        const platform::Texture* texture;
        platform::BlendMode blend;
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
        std::optional<platform::PixelRect> clip;
    };

    platform::PixelSize outputSize() const override { return output; }
    std::shared_ptr<platform::Texture> createTexture(const platform::Image& image) override {
        ++texturesCreated;
        return std::make_shared<FakeTexture>(image.size);
    }
    void updateTexture(platform::Texture&, const platform::Image&) override { ++textureUpdates; }
    void begin(platform::Rgba) override {
        // Only the frame's records are reset. The counts of textures created, updates and presents
        // go on growing over the renderer's whole life.
        calls.clear();
        clip.reset();
    }
    void setClip(std::optional<platform::PixelRect> newClip) override { clip = newClip; }
    void draw(const platform::Texture* texture, platform::BlendMode blend, std::span<const platform::Vertex> vertices,
              std::span<const int> indices) override {
        // The spans merely view the caller's buffers, so their contents are copied to stay
        // readable after this call returns. The current clip is stored with them, since a later
        // setClip() replaces it.
        calls.push_back({texture, blend, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip});
    }
    void present() override { ++presented; }
    platform::Result<platform::Image> readPixels() override {
        platform::Image image;
        image.size = output;
        // Answers with zeroed pixels of the right size, four bytes each, whatever was drawn
        // before.
        image.rgba.assign(static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height) * 4, 0);
        return image;
    }
    int drawCallsLastFrame() const override { return static_cast<int>(calls.size()); }

    platform::PixelSize output{1025, 771};
    std::vector<Call> calls;
    std::optional<platform::PixelRect> clip;
    int texturesCreated = 0;
    int textureUpdates = 0;
    int presented = 0;
};

/// Counts what reaches it and keeps nothing, so a frame drawn on it allocates only what the engine does.
class NullRenderer final : public platform::Renderer {
public:
    platform::PixelSize outputSize() const override { return {1025, 771}; }
    std::shared_ptr<platform::Texture> createTexture(const platform::Image& image) override {
        return std::make_shared<FakeTexture>(image.size);
    }
    void updateTexture(platform::Texture&, const platform::Image&) override {}
    void begin(platform::Rgba) override { _calls = 0; }
    void setClip(std::optional<platform::PixelRect>) override {}
    void draw(const platform::Texture*, platform::BlendMode, std::span<const platform::Vertex> vertices,
              std::span<const int>) override {
        ++_calls;
        // Unlike the call count, this total is not reset by begin(), so it sums over frames.
        vertexCount += vertices.size();
    }
    void present() override {}
    platform::Result<platform::Image> readPixels() override { return platform::Failure{"nothing is drawn"}; }
    int drawCallsLastFrame() const override { return _calls; }

    std::size_t vertexCount = 0;

private:
    int _calls = 0;
};

/// A picture of the given size, uploaded to a fake device texture, at a density.
std::shared_ptr<Texture> makeTexture(int width, int height, double density = 1);

} // namespace brazemire::engine::testing
