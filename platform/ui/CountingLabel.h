#pragma once

#include "platform/base/RepeatingTimer.h"
#include "platform/ui/Label.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

// A label that counts its number from one value to another over a duration
// on the loop's clock, writing each value through its format. Main thread
// only; made with make() (its ticks bind it weakly).
class CountingLabel : public Label {
public:
    // How the count is paced; the numbers are what interface files and
    // callers give.
    enum class Method { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

    // Text updates a second while counting.
    static constexpr double kTicksPerSecond = 30;
    // The duration of a count given none.
    static constexpr double kDefaultDuration = 2.0;

    CountingLabel();
    explicit CountingLabel(const gfx::Rect& frame);
    static std::shared_ptr<CountingLabel> make(const gfx::Rect& frame = {})
    {
        return std::make_shared<CountingLabel>(frame);
    }

    // One number conversion, integer ("%d", "%i", "%ld", "%02d", "%u") or
    // real ("%f", "%.1f", "%g"), with text around it; "%%" writes "%", a
    // "%" left open at the end writes nothing, and any other "%" ("%s", "%@",
    // "% off") is written as it stands. A format without exactly one number
    // conversion is refused with a log line and the old one stays. Default
    // "%f".
    const std::string& format() const { return format_; }
    bool setFormat(const std::string& format);

    Method method() const { return method_; }
    void setMethod(Method method) { method_ = method; }
    // From an interface file or a caller's number; unknown numbers count
    // linearly (log).
    void setMethod(int method);

    // Counts from `start` to `end` over `duration` seconds; a count in
    // progress stops where it is first. Zero (or a negative or non-finite)
    // duration writes the end at once. Non-finite values are refused (log).
    void countFrom(double start, double end, double duration = kDefaultDuration);
    // From the value shown now.
    void countFromCurrentValueTo(double end, double duration = kDefaultDuration);
    bool isCounting() const { return timer_.isRunning(); }
    // Stops a count where it is: the value reached stays shown and becomes
    // the current value; the completion does not run.
    void stop();
    // The value shown (the end once the count is over).
    double currentValue() const;

    // Run once when a count reaches its end (not when cut short by another).
    void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

    bool setNibProperty(const std::string& name, const Json& value) override;

    // The text `format` writes for `value` (for checks and other labels).
    static std::string formatted(const std::string& format, double value);

private:
    void tick();
    void show(double value);
    double valueAt(double now) const;

    std::string format_ = "%f";
    Method method_ = Method::EaseInOut;
    double start_ = 0, end_ = 0, began_ = 0, duration_ = 0;
    base::RepeatingTimer timer_;
    std::function<void()> completion_;
};

} // namespace ui
