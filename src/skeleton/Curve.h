#pragma once

namespace brazemire::skeleton {

/// How a key eases into the next one: straight, held until the next key, or along a cubic Bézier from (0, 0) to
/// (1, 1) through two control points.
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    static Curve linear() { return Curve(); }
    static Curve stepped();
    static Curve bezier(double cx1, double cy1, double cx2, double cy2);

    Kind kind() const { return _kind; }
    /// The eased share, from 0 to 1, of the way between two keys at `percent` of the time between them.
    double ease(double percent) const;

private:
    Kind _kind = Kind::Linear;
    double _cx1 = 0;
    double _cy1 = 0;
    double _cx2 = 1;
    double _cy2 = 1;
};

} // namespace brazemire::skeleton
