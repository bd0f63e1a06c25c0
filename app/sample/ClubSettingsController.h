#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class Label;
} // namespace ui

namespace sample {

// The sample's second tab: a text field for the club's name, a button that
// takes it, and a link to the outside.
class ClubSettingsController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    ClubSettingsController();

    void bindOutlets(ui::NibBinder& nib) override;
    void viewDidLoad() override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    void saveTapped();
    void websiteTapped();

    std::shared_ptr<ui::TextField> txtClubName;
    std::shared_ptr<ui::Label> lblClubName;
    std::shared_ptr<ui::Button> btnSave;
};

} // namespace sample
