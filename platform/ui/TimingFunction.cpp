/*
 * Turns a time fraction into paced progress along a cubic curve: the constructor picks the control
 * points, and apply solves x(s) = t for s, then returns y(s).
 */
#include "platform/ui/TimingFunction.h"

#include <cmath>

namespace ui {

TimingFunction::TimingFunction(Name name)
{
    switch (name) {
    case Name::Linear: *this = TimingFunction(0, 0, 1, 1); break;
    case Name::EaseIn: *this = TimingFunction(0.42, 0, 1, 1); break;
    case Name::EaseOut: *this = TimingFunction(0, 0, 0.58, 1); break;
    case Name::EaseInEaseOut: *this = TimingFunction(0.42, 0, 0.58, 1); break;
    case Name::Default: *this = TimingFunction(0.25, 0.1, 0.25, 1); break;
    }
}

double TimingFunction::apply(double t) const
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    auto bezier = [](double p1, double p2, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    if (x1_ == y1_ && x2_ == y2_)
        return t; // a straight line
    // x(s) is monotonic on 0..1: bisect for the s whose x is t.
    double lo = 0, hi = 1, s = t;
    // Each pass halves the interval, so 60 passes use up a double's precision even if the
    // tolerance is never met; the first s tried is 0.5.
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        const double x = bezier(x1_, x2_, s);
        if (std::fabs(x - t) < 1e-9)
            break;
        (x < t ? lo : hi) = s;
    }
    return bezier(y1_, y2_, s);
}

} // namespace ui
