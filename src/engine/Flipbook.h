#pragma once

#include "engine/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {

/// A named sequence of pictures that share its duration equally.
class Flipbook {
public:
    Flipbook(std::string name, std::vector<std::shared_ptr<Texture>> frames);

    const std::string& name() const { return _name; }
    const std::vector<std::shared_ptr<Texture>>& frames() const { return _frames; }
    double duration() const { return _duration; }
    /// Sets the time the whole sequence takes; each picture shows for its share of it.
    void setDuration(double seconds) { _duration = seconds; }
    /// The picture shown `seconds` into the sequence, repeating past its end; null for an empty sequence.
    const std::shared_ptr<Texture>& frameAt(double seconds) const;

private:
    std::string _name;
    std::vector<std::shared_ptr<Texture>> _frames;
    double _duration = 1;
};

} // namespace brazemire::engine
