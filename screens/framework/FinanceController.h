#pragma once

#include "screens/framework/SubMenuController.h"

#include <string>

// The finances tab's menu. Its buttons (licences, bank, partners) come
// with the market screens; until then it shows the menu's pictures only.
class FinanceController : public SubMenuController {
public:
    static constexpr int kSelection = 2;

    explicit FinanceController(std::string nibName = {}) : SubMenuController(std::move(nibName)) {}

    int getSelection() const override { return kSelection; }
    // The header's title: the section's name.
    std::string getControllerName() const override;
    // The section's pictures for the user's club.
    void viewWillAppear(bool animated) override;
};
