/*
 * Shows a number that runs from a start to an end value, and writes it through a checked
 * printf-style format. countFrom stores the range and the start time and starts a repeating timer;
 * each tick works out the value from the clock, not from the number of ticks, so late ticks do not
 * slow the count. parse splits a format into text and one rebuilt conversion, and printed fills
 * that in. The timer doubles as the counting flag: while it is stopped, end_ is the current value.
 */
#include "platform/ui/CountingLabel.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace ui {
namespace {

void countingLog(const std::string& message) { std::fprintf(stderr, "[CountingLabel] %s\n", message.c_str()); }

// A format split around its one number conversion. The conversion is
// rebuilt from the pieces it was read as, so that what reaches snprintf is
// always a conversion of our own making with an argument of its type.
struct ParsedFormat {
    // Literal text around the number, with "%%" already turned into "%". It is joined on as plain
    // text and does not pass through snprintf.
    std::string before, after;
    std::string conversionText; // "%", flags, width, precision, conversion: no length
    bool integer = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of a width or precision: at most two, so no value asks for pages of
// padding.
bool readNumber(std::string_view text, std::size_t& i, std::string& out)
{
    // Moves i past the digits and appends them to out. No digits at all is accepted, since width
    // and precision are optional.
    const std::size_t begin = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i - begin > 2)
        return false;
    out.append(text.substr(begin, i - begin));
    return true;
}

std::optional<ParsedFormat> parse(std::string_view format, std::string& why)
{
    // For example, "Goals: %05ld pts" gives before "Goals: ", conversionText "%05lld" and after "
    // pts".
    ParsedFormat parsed;
    bool found = false;
    std::string_view notANumber; // the first "%" sequence written as text
    // Where literal text goes: to before until the number is found, then to after.
    std::string* text = &parsed.before;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text->push_back(format[i]);
            continue;
        }
        if (i + 1 == format.size())
            break; // left open at the end: writes nothing
        if (format[i + 1] == '%') {
            text->push_back('%');
            ++i;
            continue;
        }
        std::string conversionText = "%";
        std::size_t j = i + 1;
        // Pieces are read in the order printf expects: flags, width, precision, length,
        // conversion.
        while (j < format.size() && std::string_view("-+ 0#").find(format[j]) != std::string_view::npos)
            conversionText.push_back(format[j++]);
        if (!readNumber(format, j, conversionText)) {
            why = "a width of more than two digits";
            return std::nullopt;
        }
        if (j < format.size() && format[j] == '.') {
            conversionText.push_back(format[j++]);
            if (!readNumber(format, j, conversionText)) {
                why = "a precision of more than two digits";
                return std::nullopt;
            }
        }
        // Length modifiers say how wide the argument is; ours is chosen below.
        while (j < format.size() && std::string_view("hlqzjt").find(format[j]) != std::string_view::npos)
            ++j;
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool integer = conversion && std::string_view("diouxX").find(conversion) != std::string_view::npos;
        const bool real = conversion && std::string_view("fFeEgGaA").find(conversion) != std::string_view::npos;
        if (!integer && !real) {
            // Not a number: the "%" is text like any other character, so
            // nothing of it ever reaches snprintf.
            if (notANumber.empty())
                notANumber = format.substr(i, j < format.size() ? j - i + 1 : j - i);
            // Only the "%" is consumed here. The loop goes on with the next character, so "%s"
            // comes out as "%s".
            text->push_back('%');
            continue;
        }
        if (found) {
            why = "more than one number";
            return std::nullopt;
        }
        found = true;
        // The argument passed for integers is a long long, so the length must be "ll" whatever the
        // format said; a mismatch would be undefined behaviour.
        if (integer)
            conversionText += "ll";
        conversionText.push_back(conversion);
        parsed.conversionText = std::move(conversionText);
        parsed.integer = integer;
        text = &parsed.after;
        // Leaves i on the conversion letter, and the loop's own step moves past it.
        i = j;
    }
    if (!found) {
        why = notANumber.empty() ? "no number in it" : "the conversion " + std::string(notANumber) + " is not a number";
        return std::nullopt;
    }
    return parsed;
}

std::string printed(const ParsedFormat& parsed, double value)
{
    // Enough for ordinary numbers. snprintf returns the length it needed even when the text did
    // not fit, and that drives the second pass below.
    char small[64];
    int length = 0;
    long long whole = 0;
    if (parsed.integer) {
        // Truncated toward zero, as a count shows whole numbers, and kept
        // within what the integer holds.
        const double clamped = std::clamp(std::trunc(value), -9.2e18, 9.2e18);
        // The limit lies just under the largest long long, about 9.223e18, because converting a
        // double outside the range is undefined. A value of -3.7 becomes -3.
        whole = static_cast<long long>(clamped);
        length = std::snprintf(small, sizeof small, parsed.conversionText.c_str(), whole);
    } else {
        length = std::snprintf(small, sizeof small, parsed.conversionText.c_str(), value);
    }
    if (length < 0)
        return parsed.before + parsed.after;
    std::string number;
    if (static_cast<std::size_t>(length) < sizeof small) {
        number.assign(small, static_cast<std::size_t>(length));
    } else {
        // One extra character for the terminator that snprintf writes, trimmed off again
        // afterwards. "%f" with 1e100 needs 108 characters and takes this path.
        number.resize(static_cast<std::size_t>(length) + 1);
        if (parsed.integer)
            std::snprintf(number.data(), number.size(), parsed.conversionText.c_str(), whole);
        else
            std::snprintf(number.data(), number.size(), parsed.conversionText.c_str(), value);
        number.resize(static_cast<std::size_t>(length));
    }
    return parsed.before + number + parsed.after;
}

TimingFunction pacing(CountingLabel::Method method)
{
    switch (method) {
    case CountingLabel::Method::EaseIn:
        return TimingFunction::easeIn();
    case CountingLabel::Method::EaseOut:
        return TimingFunction::easeOut();
    case CountingLabel::Method::Linear:
        return TimingFunction::linear();
    case CountingLabel::Method::EaseInOut:
        break;
    }
    return TimingFunction::easeInEaseOut();
}

} // namespace

CountingLabel::CountingLabel() = default;

CountingLabel::CountingLabel(const gfx::Rect& frame) : Label(frame) {}

std::string CountingLabel::formatted(const std::string& format, double value)
{
    std::string why;
    // A refused format is returned unchanged, without the number and without a log line.
    auto parsed = parse(format, why);
    return parsed ? printed(*parsed, value) : format;
}

bool CountingLabel::setFormat(const std::string& format)
{
    std::string why;
    // Parsed here just to check it. The text itself is kept and parsed again for each value shown.
    if (!parse(format, why)) {
        countingLog("format \"" + format + "\" refused: " + why);
        return false;
    }
    format_ = format;
    return true;
}

void CountingLabel::setMethod(int method)
{
    // The accepted range matches the values of Method, so the cast below gives a named enumerator;
    // a new method means raising the limit.
    if (method < 0 || method > 3) {
        countingLog("counting method " + std::to_string(method) + " unknown: it counts linearly");
        method_ = Method::Linear;
        return;
    }
    method_ = static_cast<Method>(method);
}

void CountingLabel::countFrom(double start, double end, double duration)
{
    // Checked before anything changes, so a refused call leaves a running count going.
    if (!std::isfinite(start) || !std::isfinite(end)) {
        countingLog("count from " + std::to_string(start) + " to " + std::to_string(end) + " refused: not finite");
        return;
    }
    timer_.stop();
    start_ = start;
    end_ = end;
    began_ = base::now();
    // Every unusable duration becomes 0, the one case the code below and valueAt need to test.
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    if (duration_ == 0) {
        show(end_);
        // Runs within this call when there is no duration, so a caller must have its completion
        // set beforehand.
        if (auto done = completion_)
            done();
        return;
    }
    // Shows the start at once, since the label would otherwise keep its old text until a tick.
    show(start_);
    // The label owns the timer, and the weak binding keeps the timer from owning the label in
    // turn. Ticks are a thirtieth of a second apart.
    timer_.start(base::Duration(1.0 / kTicksPerSecond), base::bindWeak(this, &CountingLabel::tick));
}

void CountingLabel::countFromCurrentValueTo(double end, double duration)
{
    // The current value is read before countFrom stops the timer, so a running count continues
    // from where it is and not from its old end.
    countFrom(currentValue(), end, duration);
}

void CountingLabel::stop()
{
    if (!isCounting())
        return;
    // Freezes the value reached as the new end, and the zero duration makes valueAt return it from
    // then on. A linear count from 0 to 100 over 2 seconds, stopped after 0.5, stays at 25.
    end_ = valueAt(base::now());
    duration_ = 0;
    timer_.stop();
    show(end_);
}

double CountingLabel::valueAt(double now) const
{
    // Also keeps the division below from dividing by zero.
    if (duration_ <= 0)
        return end_;
    const double t = std::clamp((now - began_) / duration_, 0.0, 1.0);
    // Returns the end itself, so that the last value carries no rounding from the interpolation.
    if (t >= 1)
        return end_;
    // Linear from 10 to 30, halfway through, gives 10 + 20 * 0.5 = 20.
    return start_ + (end_ - start_) * pacing(method_).apply(t);
}

double CountingLabel::currentValue() const { return isCounting() ? valueAt(base::now()) : end_; }

void CountingLabel::tick()
{
    const double now = base::now();
    // Shown before the check for the end, so the final tick writes end_. Both use the same reading
    // of the clock and so agree on whether the count is over.
    show(valueAt(now));
    if (now - began_ < duration_)
        return;
    // Stopped before the block runs: isCounting() is then false inside it, and a new count the
    // block starts is not stopped afterwards.
    timer_.stop();
    // A copy: the block may set another one, or count again.
    if (auto done = completion_)
        done();
}

void CountingLabel::show(double value) { setText(formatted(format_, value)); }

bool CountingLabel::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<CountingLabel> properties {
        {"format", [](CountingLabel& label, const Json& value, const std::string& name) {
             label.setFormat(nib::string(value, name));
         }},
        {"method", [](CountingLabel& label, const Json& value, const std::string& name) {
             const double method = nib::number(value, name);
             // Converting a huge or non-finite double to int is undefined, so such values become
             // -1, which setMethod logs and treats as linear. Fractions are cut: 2.9 selects
             // method 2.
             label.setMethod(std::isfinite(method) && std::fabs(method) < 100 ? static_cast<int>(method) : -1);
         }},
    };
    return properties.apply(*this, name, value) || Label::setNibProperty(name, value);
}

} // namespace ui
