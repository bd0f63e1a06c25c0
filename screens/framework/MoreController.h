#pragma once

#include "screens/framework/KLViewController.h"

#include <string>

// The more tab's menu. Its entries (ranking, team sheet, points, account,
// ...) come with the screens they open; until then it is an empty page.
class MoreController : public KLViewController {
public:
    static constexpr int kSelection = 4;

    explicit MoreController(std::string nibName = {}) : KLViewController(std::move(nibName)) {}

    int getSelection() const override { return kSelection; }
    // The header's title: the section's name.
    std::string getControllerName() const override;
};
