#pragma once

#include "screens/framework/SubMenuController.h"

#include <string>

// The club tab's menu. Its buttons (line-up, training, improvement,
// employees) come with the club screens; until then it shows the menu's
// pictures only.
class ClubController : public SubMenuController {
public:
    static constexpr int kSelection = 1;

    explicit ClubController(std::string nibName = {}) : SubMenuController(std::move(nibName)) {}

    int getSelection() const override { return kSelection; }
    // The header's title: the section's name.
    std::string getControllerName() const override;
    // The section's pictures for the user's club.
    void viewWillAppear(bool animated) override;
};
