#pragma once

#include "skeleton/Curve.h"
#include "skeleton/SlotColor.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::skeleton {

class Skeleton;

/// The keys of one animated property of one bone or slot, or of the draw order, and how to apply them at a moment.
///
/// Keys are kept flat (times apart from values) because every frame searches them for each of a dozen skeletons.
class Timeline {
public:
    enum class Kind { Rotate, Translate, Scale, Color, Attachment, DrawOrder };

    Timeline(Kind kind, int target) : _kind(kind), _target(target) {}

    Kind kind() const { return _kind; }
    /// The bone or slot index the keys drive; unused for the draw order.
    int target() const { return _target; }
    double duration() const { return _times.empty() ? 0 : _times.back(); }

    /// Rotate: angle; translate and scale: x, y; colour: r, g, b, a. `curve` eases towards the next key.
    void addKey(double time, std::initializer_list<double> values, Curve curve);
    /// A key that shows the named attachment, or empties the slot.
    void addAttachmentKey(double time, std::optional<std::string> attachmentName);
    /// A key that puts the slots in this order (slot indexes, back to front), or back in setup order when empty.
    void addDrawOrderKey(double time, std::vector<int> order);

    /// Poses the skeleton as the keys say at `time`, blended over the current pose by `alpha`. Before the first
    /// key nothing changes.
    void apply(Skeleton& skeleton, double time, double alpha) const;

private:
    /// The index of the last key at or before `time`.
    std::size_t keyAt(double time) const;
    /// The eased share of the way from key `index` to the next at `time`.
    double shareAfter(std::size_t index, double time) const;
    double value(std::size_t index, int component) const { return _values[index * valueCount() + component]; }
    double interpolated(std::size_t index, double share, int component) const;
    int valueCount() const;

    void applyRotate(Skeleton& skeleton, std::size_t index, double share, double alpha) const;
    void applyTranslate(Skeleton& skeleton, std::size_t index, double share, double alpha) const;
    void applyScale(Skeleton& skeleton, std::size_t index, double share, double alpha) const;
    void applyColor(Skeleton& skeleton, std::size_t index, double share, double alpha) const;

    Kind _kind;
    int _target;
    std::vector<double> _times;
    std::vector<double> _values;
    std::vector<Curve> _curves;
    std::vector<std::optional<std::string>> _attachmentNames;
    std::vector<std::vector<int>> _drawOrders;
};

} // namespace brazemire::skeleton
