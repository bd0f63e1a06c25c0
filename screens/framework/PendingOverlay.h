#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
} // namespace ui

// An overlay whose subsystem is not built yet: made by its class name from
// its own interface file like the real one will be, it shows a panel with
// its title and a close button, and logs one line naming itself when shown.
// Main thread only.
class PendingOverlay : public ScreenOverlay {
public:
    // The class it stands for and the text of its title (none when the
    // section is empty).
    PendingOverlay(std::string className, std::string titleSection, std::string titleReference);

    const std::string& className() const { return className_; }
    // The title's text, for overlays whose title depends on how they open.
    void setTitleText(std::string section, std::string reference);
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }

    void show() override;
    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::string className_;
    std::string titleSection_, titleReference_;
    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::Button> btnClose_;
};
