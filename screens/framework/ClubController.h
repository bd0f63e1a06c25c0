#pragma once

#include "screens/framework/SubMenuController.h"

#include <memory>
#include <string>

// The club tab's menu: line-up, training, player improvement and employees,
// each opening the club screen of that name on the club tab's stack. It can
// also be asked to open one of those four children at once (deep links and
// other sections jump straight to training or the employees): the child
// index waits class-wide until a club menu loads it, so each request opens
// its child once. Main thread only.
class ClubController : public SubMenuController {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kNibName = "ClubController";

    // Child indexes, in menu order; 0 is none.
    static constexpr int kNoChild = 0;
    static constexpr int kAlignment = 1;
    static constexpr int kTraining = 2;
    static constexpr int kImprovePlayer = 3;
    static constexpr int kImproveEmployee = 4;

    // Takes the pending child index (the constructor of a menu made for a
    // child request).
    explicit ClubController(std::string nibName = {});

    int getSelection() const override { return kSelection; }
    // The header's title: the section's name.
    std::string getControllerName() const override;

    // The menu alone: a child still waiting from an earlier request is
    // forgotten.
    static std::shared_ptr<ClubController> createControllerAutomaticallyWithNibName(const std::string& nibName);
    // The menu with child `controllerSon` (1-4) opened on top: at once when a
    // club menu is already in the club tab's stack, else when the new menu's
    // view loads.
    static std::shared_ptr<ClubController> createControllerAutomaticallyWithNibName(const std::string& nibName,
                                                                                   int controllerSon);
    // The child index waiting to be opened (0 none).
    static int pendingControllerSon();

    // Selects the club tab when another one is showing, then opens child
    // `index` (any other index opens nothing); the waiting index is cleared
    // in every case.
    void loadControllerSon(int index);
    // The entries the user's section flags allow.
    void drawButtons();

    void alignmentTapped();
    void trainingTapped();
    void improvePlayerTapped();
    void improveEmployeeTapped();

    int controllerSon() const { return controllerSon_; }
    void setControllerSon(int son) { controllerSon_ = son; }

    void viewDidLoad() override;
    // Redraws the entries (the flags may have changed) and opens a waiting
    // child, then the base.
    void viewWillAppear(bool animated) override;

protected:
    std::function<void()> actionForSelector(const std::string& selector) override;

private:
    int controllerSon_ = kNoChild;
};
