#pragma once

namespace ui {

// A cubic Bézier pacing curve from (0,0) to (1,1), as the named curves of the
// platform: linear, ease in, ease out, ease in and out, and the default.
class TimingFunction {
public:
    enum class Name { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

    TimingFunction() : TimingFunction(Name::Linear) {}
    explicit TimingFunction(Name name);
    TimingFunction(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

    static TimingFunction linear() { return TimingFunction(Name::Linear); }
    static TimingFunction easeIn() { return TimingFunction(Name::EaseIn); }
    static TimingFunction easeOut() { return TimingFunction(Name::EaseOut); }
    static TimingFunction easeInEaseOut() { return TimingFunction(Name::EaseInEaseOut); }

    // The paced progress for a time fraction 0..1.
    double apply(double t) const;

private:
    double x1_, y1_, x2_, y2_;
};

} // namespace ui
