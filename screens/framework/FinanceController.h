#pragma once

#include "screens/framework/SubMenuController.h"

#include <functional>
#include <memory>
#include <string>

// The finances tab's menu: the club licences (multi-club edition only), the
// bank, and the partners when the user's section flags allow them. The
// screens belong to other subsystems and are opened through the navigator. It can be asked
// to open one of its child screens at once (the deep-link actions do): a
// process-wide pending child code carries the code from the class-level
// constructor to the menu, which opens the child once. Main thread only.
class FinanceController : public SubMenuController {
public:
    static constexpr int kSelection = 2;
    static constexpr const char* kNibName = "FinanceController";
    // Child codes: the bank, the partners (9 opens them too).
    static constexpr int kChildBank = 5;
    static constexpr int kChildPartners = 6;
    static constexpr int kChildPartnersToo = 9;

    // Takes the pending child code.
    explicit FinanceController(std::string nibName = {});

    int getSelection() const override { return kSelection; }
    // The header's title: the section's name.
    std::string getControllerName() const override;

    // Clears the pending child code, then opens the menu.
    static std::shared_ptr<FinanceController> createControllerAutomaticallyWithNibName(const std::string& nibName);
    // The menu, then the child `son`: at once when the menu is already on its
    // stack, else when the new menu's view loads.
    static std::shared_ptr<FinanceController> createControllerAutomaticallyWithNibName(const std::string& nibName,
                                                                                       int son);
    static int pendingControllerSon();

    // Selects the finances tab unless selected, opens the bank (5) or the
    // partners (6, 9); any other code opens nothing. Clears the pending code.
    void loadControllerSon(int son);
    int controllerSon() const { return controllerSon_; }
    void setControllerSon(int son) { controllerSon_ = son; }

    // The entries of this edition and of the user's section flags.
    void drawButtons();
    void licensesTapped();
    void bankTapped();
    void friendsTapped();
    // Entries no edition shows any more; kept so old menus do nothing.
    void facilitiesTapped() {}
    void jobsTapped() {}

    void viewDidLoad() override;
    // The section's pictures for the user's club, the entries again (the
    // flags may have changed); a pending child opens.
    void viewWillAppear(bool animated) override;

protected:
    std::function<void()> actionForSelector(const std::string& selector) override;

private:
    int controllerSon_ = 0;
};
