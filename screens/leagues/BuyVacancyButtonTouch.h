#pragma once

namespace ui {
class Button;
}

// Told that the user confirmed the purchase of a vacancy card; the button's
// tag is the vacancy's index in the list.
class BuyVacancyButtonTouch {
public:
    virtual ~BuyVacancyButtonTouch() = default;
    virtual void buyVacancieTouchDown(ui::Button& button) = 0;
};
