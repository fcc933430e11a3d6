/*
 * Stores the keys of one animated property and poses a skeleton from them. The add methods append
 * to parallel lists, so a key has the same position in the times as in the curves, names or orders
 * its kind uses. apply finds the last key not after the moment, and for bone and colour kinds
 * moves the current values by alpha towards those eased between that key and the next. Keys must
 * be added in time order, because the search is binary.
 */
#include "skeleton/Timeline.h"

#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace brazemire::skeleton {

namespace {

constexpr double kHalfTurn = 180;
constexpr double kFullTurn = 360;

/// The same turn brought into -180 to 180 degrees, so rotations take the short way round.
double shortTurn(double degrees) {
    // fmod keeps the sign of its input, so both ends need a check: 350 becomes -10 and -190
    // becomes 170.
    degrees = std::fmod(degrees, kFullTurn);
    if (degrees > kHalfTurn) {
        degrees -= kFullTurn;
    } else if (degrees < -kHalfTurn) {
        degrees += kFullTurn;
    }
    return degrees;
}

} // namespace

void Timeline::addKey(double time, std::initializer_list<double> values, Curve curve) {
    _times.push_back(time);
    // Values lie end to end, so each key must add exactly valueCount() numbers; any other count
    // would shift the keys after it.
    _values.insert(_values.end(), values.begin(), values.end());
    _curves.push_back(curve);
}

void Timeline::addAttachmentKey(double time, std::optional<std::string> attachmentName) {
    _times.push_back(time);
    _attachmentNames.push_back(std::move(attachmentName));
}

void Timeline::addDrawOrderKey(double time, std::vector<int> order) {
    _times.push_back(time);
    _drawOrders.push_back(std::move(order));
}

int Timeline::valueCount() const {
    switch (_kind) {
    case Kind::Rotate:
        return 1;
    case Kind::Translate:
    case Kind::Scale:
        return 2;
    case Kind::Color:
        return 4;
    case Kind::Attachment:
    case Kind::DrawOrder:
        break;
    }
    return 0;
}

std::size_t Timeline::keyAt(double time) const {
    const auto after = std::upper_bound(_times.begin(), _times.end(), time);
    // Subtracting one needs a key at or before time, which apply checks first. Times 0, 1, 2 at
    // 1.5 give index 1.
    return static_cast<std::size_t>(after - _times.begin()) - 1;
}

double Timeline::shareAfter(std::size_t index, double time) const {
    if (index + 1 >= _times.size()) {
        // Nothing follows the last key, so its values hold from there on.
        return 0;
    }
    const double span = _times[index + 1] - _times[index];
    const double percent = span > 0 ? (time - _times[index]) / span : 1;
    return _curves[index].ease(percent);
}

double Timeline::interpolated(std::size_t index, double share, int component) const {
    const double from = value(index, component);
    if (index + 1 >= _times.size()) {
        return from;
    }
    return from + (value(index + 1, component) - from) * share;
}

void Timeline::apply(Skeleton& skeleton, double time, double alpha) const {
    if (_times.empty() || time < _times.front()) {
        return;
    }
    const auto index = keyAt(time);
    switch (_kind) {
    case Kind::Rotate:
        applyRotate(skeleton, index, shareAfter(index, time), alpha);
        break;
    case Kind::Translate:
        applyTranslate(skeleton, index, shareAfter(index, time), alpha);
        break;
    case Kind::Scale:
        applyScale(skeleton, index, shareAfter(index, time), alpha);
        break;
    case Kind::Color:
        applyColor(skeleton, index, shareAfter(index, time), alpha);
        break;
    case Kind::Attachment:
        // Attachments and draw orders switch at the key and ignore alpha. They store no curves, so
        // shareAfter must not be called for them.
        skeleton.setAttachment(_target, _attachmentNames[index]);
        break;
    case Kind::DrawOrder:
        skeleton.setDrawOrder(_drawOrders[index]);
        break;
    }
}

void Timeline::applyRotate(Skeleton& skeleton, std::size_t index, double share, double alpha) const {
    auto& bone = skeleton.bones()[static_cast<std::size_t>(_target)];
    double angle = value(index, 0);
    if (index + 1 < _times.size()) {
        // From 170 to -170 the difference of -340 becomes 20, so halfway gives 180 rather than 0.
        angle += shortTurn(value(index + 1, 0) - angle) * share;
    }
    const double target = bone.data().rotation + angle;
    bone.rotation += shortTurn(target - bone.rotation) * alpha;
}

void Timeline::applyTranslate(Skeleton& skeleton, std::size_t index, double share, double alpha) const {
    auto& bone = skeleton.bones()[static_cast<std::size_t>(_target)];
    // Keys are offsets from the setup place: setup 10, key 5, current 11 and alpha 0.5 give 13.
    bone.x += (bone.data().x + interpolated(index, share, 0) - bone.x) * alpha;
    bone.y += (bone.data().y + interpolated(index, share, 1) - bone.y) * alpha;
}

void Timeline::applyScale(Skeleton& skeleton, std::size_t index, double share, double alpha) const {
    auto& bone = skeleton.bones()[static_cast<std::size_t>(_target)];
    // Keys multiply the setup scale, so setup 2 and key 1.5 aim at 3.
    bone.scaleX += (bone.data().scaleX * interpolated(index, share, 0) - bone.scaleX) * alpha;
    bone.scaleY += (bone.data().scaleY * interpolated(index, share, 1) - bone.scaleY) * alpha;
}

void Timeline::applyColor(Skeleton& skeleton, std::size_t index, double share, double alpha) const {
    auto& color = skeleton.slots()[static_cast<std::size_t>(_target)].color;
    // Colour keys are the tint itself, not a change to the setup tint.
    color.r += (interpolated(index, share, 0) - color.r) * alpha;
    color.g += (interpolated(index, share, 1) - color.g) * alpha;
    color.b += (interpolated(index, share, 2) - color.b) * alpha;
    color.a += (interpolated(index, share, 3) - color.a) * alpha;
}

} // namespace brazemire::skeleton
