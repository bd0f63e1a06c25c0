/*
 * Keeps one instant, in seconds, and shows it as one to three columns of text that the user turns
 * by dragging. touchesBegan notes where the drag starts; touchesEnded works out which column was
 * dragged and by how many rows, and hands both to step, which moves the instant and clamps it. The
 * setters and step finish in refresh, which rewrites the labels from wheelTexts, so the labels
 * hold no state of their own. refresh creates the labels, but they join the view only in
 * layoutSubviews.
 */
#include "platform/ui/DatePicker.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace ui {
namespace {

using namespace std::chrono;

// Both the height of a label and the drag distance that counts as one step, so changing it alters
// the feel as well as the look.
constexpr double kRowHeight = 44;
constexpr double kDay = 86400;

struct Civil {
    year_month_day ymd;
    double secondsOfDay;
};

Civil toCivil(double t)
{
    // floor, not a cast, keeps the seconds within the day for times before 1970: -1 gives day -1
    // and 86399 seconds, where truncation would give day 0 and -1 second.
    const double days = std::floor(t / kDay);
    return {year_month_day{sys_days{std::chrono::days{static_cast<long>(days)}}}, t - days * kDay};
}

double fromCivil(year_month_day ymd, double secondsOfDay)
{
    // Adding months or years keeps the day number, so the result may not exist: 29 February 2024
    // plus a year is 29 February 2025, which becomes the 28th here.
    if (!ymd.ok()) // 31 March minus a month: the last day of February
        ymd = year_month_day{ymd.year() / ymd.month() / last};
    return double(sys_days{ymd}.time_since_epoch().count()) * kDay + secondsOfDay;
}

} // namespace

DatePicker::DatePicker() : DatePicker(gfx::Rect{}) {}

DatePicker::DatePicker(const gfx::Rect& frame)
    : Control(frame.isEmpty() ? gfx::Rect{frame.origin, {320, kDefaultHeight}} : frame), date_(base::now())
{
    setBackgroundColor(gfx::Color::white(0.95));
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    mode_ = mode;
    refresh();
}

// The maximum is applied last, so it wins if the two limits are ever set the wrong way round.
double DatePicker::clamped(double date) const
{
    if (minimumDate_ && date < *minimumDate_)
        date = *minimumDate_;
    if (maximumDate_ && date > *maximumDate_)
        date = *maximumDate_;
    return date;
}

void DatePicker::setDate(double date, bool)
{
    date_ = clamped(date);
    refresh();
}

void DatePicker::setMinimumDate(std::optional<double> date)
{
    minimumDate_ = date;
    date_ = clamped(date_);
    refresh();
}

void DatePicker::setMaximumDate(std::optional<double> date)
{
    maximumDate_ = date;
    date_ = clamped(date_);
    refresh();
}

std::vector<std::string> DatePicker::wheelTexts() const
{
    const Civil c = toCivil(date_);
    char day[8], month[8], year[16];
    std::snprintf(day, sizeof day, "%02u", unsigned(c.ymd.day()));
    std::snprintf(month, sizeof month, "%02u", unsigned(c.ymd.month()));
    std::snprintf(year, sizeof year, "%04d", int(c.ymd.year()));
    if (mode_ == DatePickerMode::Date)
        return {day, month, year};
    char time[16];
    const int minutes = int(c.secondsOfDay / 60);
    std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60, minutes % 60);
    if (mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer)
        return {time};
    return {std::string(day) + "/" + month + "/" + year, time};
}

// The day wheel adds plain seconds and so carries into the next month, while the month and year
// wheels change only their own field and keep the time of day. Outside date mode, wheel 0 of
// DateAndTime moves by days and any other wheel by single minutes.
void DatePicker::step(int wheel, int steps)
{
    const Civil c = toCivil(date_);
    double next = date_;
    if (mode_ == DatePickerMode::Date) {
        if (wheel == 0)
            next = date_ + steps * kDay;
        else if (wheel == 1)
            next = fromCivil(c.ymd + months(steps),
                             c.secondsOfDay);
        else
            next = fromCivil(c.ymd + years(steps), c.secondsOfDay);
    } else {
        next = date_ + steps * (wheel == 0 && mode_ == DatePickerMode::DateAndTime ? kDay : 60.0);
    }
    const double before = date_;
    date_ = clamped(next);
    refresh();
    // Compared after clamping, so a drag against a limit that is already reached sends nothing.
    // The labels are up to date by the time an action runs.
    if (date_ != before)
        sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void DatePicker::touchesBegan(const TouchSet& touches, const Event& event)
{
    Control::touchesBegan(touches, event);
    if (!touches.empty())
        touchStart_ = touches.front()->locationInView(this);
}

void DatePicker::touchesEnded(const TouchSet& touches, const Event& event)
{
    // Holds the picker until the end of the method, since actions run from here may drop its last
    // owner.
    auto self = shared_from_this();
    Control::touchesEnded(touches, event);
    if (touches.empty() || !isEnabled())
        return;
    const gfx::Point end = touches.front()->locationInView(this);
    const int count = int(wheelTexts().size());
    // The wheel is chosen by where the drag began, not where it ended: at width 320 with three
    // wheels each is about 106.7 wide, so x = 250 gives 2. The clamp covers starts outside the
    // bounds.
    const int wheel = std::clamp(int(touchStart_.x / std::max(1.0, bounds().width() / count)), 0, count - 1);
    // Dragging up is positive and leads to later dates: 100 points up is 100 / 44 = 2.27, so 2
    // steps. Less than half a row rounds to 0 and changes nothing.
    const int steps = int(std::lround(-(end.y - touchStart_.y) / kRowHeight));
    if (steps != 0)
        step(wheel, steps);
}

void DatePicker::refresh()
{
    const auto texts = wheelTexts();
    // Labels are rebuilt only when the number of columns changes, as from Date (3) to Time (1);
    // otherwise the same labels get new text.
    if (wheels_.size() != texts.size()) {
        for (auto& label : wheels_)
            label->removeFromSuperview();
        wheels_.clear();
        for (size_t i = 0; i < texts.size(); ++i) {
            auto label = Label::make();
            label->setTextAlignment(gfx::TextAlignment::Center);
            label->setUserInteractionEnabled(false);
            wheels_.push_back(label);
        }
        setNeedsLayout();
    }
    for (size_t i = 0; i < texts.size(); ++i)
        wheels_[i]->setText(texts[i]);
}

void DatePicker::layoutSubviews()
{
    // The constructor makes no labels, so a picker that was never changed gets its first ones
    // here, before they are placed.
    refresh();
    const double width = bounds().width() / std::max<size_t>(1, wheels_.size());
    for (size_t i = 0; i < wheels_.size(); ++i) {
        wheels_[i]->setFrame({double(i) * width, (bounds().height() - kRowHeight) / 2, width, kRowHeight});
        if (wheels_[i]->superview().get() != this)
            addSubview(wheels_[i]);
    }
}

bool DatePicker::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<DatePicker> properties {
        {"datePickerMode", [](DatePicker& picker, const Json& value, const std::string& name) {
             const std::string s = nib::string(value, name);
             // Any other string, misspelt ones included, selects DateAndTime.
             picker.setDatePickerMode(s == "date"             ? DatePickerMode::Date
                                      : s == "time"           ? DatePickerMode::Time
                                      : s == "countDownTimer" ? DatePickerMode::CountDownTimer
                                                              : DatePickerMode::DateAndTime);
         }},
    };
    return properties.apply(*this, name, value) || Control::setNibProperty(name, value);
}

} // namespace ui
