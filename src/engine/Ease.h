#pragma once

namespace brazemire::engine {

/// Maps the elapsed fraction of an animation (0 to 1) to the fraction of the way its value has gone.
using Ease = double (*)(double fraction);

/// The easings animations and transitions use. "In" starts slowly, "Out" ends slowly.
namespace ease {
double linear(double t);
/// 2^(10 (t - 1)); exactly 0 at the start.
double expoIn(double t);
/// 1 - 2^(-10 t); exactly 1 at the end.
double expoOut(double t);
double expoInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
/// Pulls back a little before it goes; overshoots below 0.
double backIn(double t);
/// Overshoots its target a little before it settles.
double backOut(double t);
double backInOut(double t);
} // namespace ease

} // namespace brazemire::engine
