#pragma once

#include "platform/Audio.h"

#include <memory>

namespace brazemire::engine {

/// A decoded sound of a pack, ready to play any number of times at once.
class Sound {
public:
    explicit Sound(std::shared_ptr<platform::SoundData> data) : _data(std::move(data)) {}

    const std::shared_ptr<platform::SoundData>& data() const { return _data; }
    double durationSeconds() const { return _data ? _data->durationSeconds() : 0; }

private:
    std::shared_ptr<platform::SoundData> _data;
};

} // namespace brazemire::engine
