/*
 * Reads the map file in slices and shares the outcome among those who asked for it. readMap queues
 * each request and starts a reader if none is running; onUpdate advances the reader and, once it
 * finishes or a ready answer is pending, empties the queue through answerAll.
 */
#include "brazemire/map/WorldMapFileCache.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "tiled/TiledMapFileReader.h"

#include <fmt/format.h>

namespace brazemire {

WorldMapFileCache::WorldMapFileCache() = default;
WorldMapFileCache::~WorldMapFileCache() = default;

void WorldMapFileCache::readMap(const std::string& path, const engine::Disposable& owner, Answer answer) {
    _waiting.push_back(Waiting{owner.lifeToken(), std::move(answer)});
    // Even a kept map is answered from onUpdate, so a callback never runs inside readMap.
    if (_cached) {
        _answerNextFrame = true;
        return;
    }
    if (!_reader) {
        startReading(path);
    }
}

void WorldMapFileCache::startReading(const std::string& path) {
    auto* at = entityPointer();
    const auto assets = at ? engine::getRootComponent<engine::AssetLoader>(*at) : nullptr;
    engine::Json document = assets ? assets->getJson(path) : engine::Json();
    if (document.isAbsent()) {
        _failure = fmt::format("The map file \"{}\" is missing or is not JSON.", path);
        _answerNextFrame = true;
        return;
    }
    _failure.clear();
    _reader = std::make_unique<tiled::TiledMapFileReader>(std::move(document), path);
}

void WorldMapFileCache::onUpdate(double elapsedSeconds) {
    (void)elapsedSeconds;
    if (_answerNextFrame) {
        // Cleared before the callbacks run, so a readMap call made in one can set it again for the
        // next frame.
        _answerNextFrame = false;
        if (_cached) {
            answerAll(_cached);
        } else {
            answerAll(platform::Failure{_failure});
        }
        return;
    }
    if (!_reader || !_reader->readSlice(kCellsAFrame)) {
        return;
    }
    const auto result = *_reader->result();
    _reader.reset();
    // A failure is not kept, so a later request reads the file again.
    if (result.ok()) {
        _cached = result.value();
    }
    answerAll(result);
}

void WorldMapFileCache::answerAll(const platform::Result<MapFile>& result) {
    // The queue is emptied first, so a request made by a callback joins the next round and cannot
    // disturb this loop.
    std::vector<Waiting> waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& entry : waiting) {
        const auto owner = entry.owner.lock();
        if (owner && owner->alive() && entry.answer) {
            entry.answer(result);
        }
    }
}

} // namespace brazemire
