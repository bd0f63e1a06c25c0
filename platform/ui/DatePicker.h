#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <optional>

namespace ui {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

// A wheel of dates (seconds since 1970-01-01 UTC; days, months and years are
// counted in UTC). The date always lies between the minimum and maximum
// dates when they are set: setting either clamps it. In date mode three
// wheels (day, month, year) turn by drags like a picker's; a turn by the user
// sends ValueChanged, setDate from code does not.
class DatePicker : public Control {
public:
    static constexpr double kDefaultHeight = 216;

    DatePicker();
    explicit DatePicker(const gfx::Rect& frame);
    static std::shared_ptr<DatePicker> make(const gfx::Rect& frame = {}) { return std::make_shared<DatePicker>(frame); }

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    double date() const { return date_; }
    void setDate(double date, bool animated = false);
    std::optional<double> minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<double> date);
    std::optional<double> maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<double> date);

    // What the wheels show now: "dd", "MM", "yyyy" in date mode.
    std::vector<std::string> wheelTexts() const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    double clamped(double date) const;
    void step(int wheel, int steps);
    void refresh();

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    double date_ = 0;
    std::optional<double> minimumDate_, maximumDate_;
    std::vector<std::shared_ptr<Label>> wheels_;
    gfx::Point touchStart_;
};

} // namespace ui
