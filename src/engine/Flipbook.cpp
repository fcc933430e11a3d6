#include "engine/Flipbook.h"

#include <cmath>

namespace brazemire::engine {

Flipbook::Flipbook(std::string name, std::vector<std::shared_ptr<Texture>> frames)
    : _name(std::move(name)), _frames(std::move(frames)) {}

const std::shared_ptr<Texture>& Flipbook::frameAt(double seconds) const {
    static const std::shared_ptr<Texture> kNone;
    if (_frames.empty()) {
        return kNone;
    }
    if (_duration <= 0) {
        return _frames.front();
    }
    const double share = _duration / static_cast<double>(_frames.size());
    const double within = std::fmod(std::max(0.0, seconds), _duration);
    // A tiny tolerance keeps a time that lands exactly on a picture's start from showing the one before.
    const auto index = static_cast<std::size_t>(std::floor(within / share + 1e-9));
    return _frames[std::min(index, _frames.size() - 1)];
}

} // namespace brazemire::engine
