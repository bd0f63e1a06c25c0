#pragma once

#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}

// A screen whose subsystem is not built yet. It already has its place on
// its tab's stack (so the deep-link actions and the menus can open it by
// name) and its header title, and shows that title on a plain page; when
// its view loads it logs one line naming itself. The subsystem replaces the
// class of the same name with the real screen. Main thread only.
class PendingScreen : public KLViewController {
public:
    // The one page every pending screen shows.
    static constexpr const char* kNibName = "PendingScreen";

    // The class it stands for, its tab, and the text of its header title.
    PendingScreen(std::string className, int selection, std::string titleSection, std::string titleReference);

    int getSelection() const override { return selection_; }
    std::string getControllerName() const override;
    const std::string& className() const { return className_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::string className_;
    int selection_;
    std::string titleSection_, titleReference_;
    std::shared_ptr<ui::Label> lblTitle_;
};
