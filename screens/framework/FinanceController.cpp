#include "screens/framework/FinanceController.h"

#include "Managers/I18nManager.h"
#include "platform/base/Shared.h"
#include "screens/framework/KLTabBarControllerCore.h"

#include <iostream>

namespace {

struct Pending {
    int son = 0;
};
constinit base::Shared<Pending> pending{"FinanceController.pendingControllerSon", {base::SharedBand::Screens, 5}};

// A child screen of another subsystem, opened by its name.
void openChild(const std::string& name)
{
    if (!KLViewController::isScreenClassRegistered(name)) {
        std::clog << "[FinanceController] " << name << " is not built yet; nothing is opened\n";
        return;
    }
    KLViewController::createControllerAutomaticallyWithNibName(name);
}

} // namespace

FinanceController::FinanceController(std::string nibName)
    : SubMenuController(std::move(nibName)), controllerSon_(pending.ref().son)
{
}

std::string FinanceController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "finanzas"); }

int FinanceController::pendingControllerSon() { return pending.ref().son; }

std::shared_ptr<FinanceController> FinanceController::createControllerAutomaticallyWithNibName(
    const std::string& nibName)
{
    pending.ref().son = 0;
    return KLViewController::createControllerAutomaticallyWithNibName<FinanceController>(nibName);
}

std::shared_ptr<FinanceController> FinanceController::createControllerAutomaticallyWithNibName(
    const std::string& nibName, int son)
{
    pending.ref().son = son;
    if (auto menu = isThisControllerAdded<FinanceController>()) {
        menu->loadControllerSon(son);
        return menu;
    }
    return KLViewController::createControllerAutomaticallyWithNibName<FinanceController>(nibName);
}

void FinanceController::loadControllerSon(int son)
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (tabBar && tabBar->selectedIndex() != kSelection)
        tabBar->setSelectedIndex(kSelection);
    if (son == kChildBank)
        openChild("BankViewController");
    else if (son == kChildPartners || son == kChildPartnersToo)
        openChild("PartnersViewController");
    pending.ref().son = 0;
}

void FinanceController::viewDidLoad()
{
    SubMenuController::viewDidLoad();
    if (controllerSon_ != 0)
        loadControllerSon(controllerSon_);
}

void FinanceController::viewWillAppear(bool animated)
{
    // First, so the base finds the pictures of this club loaded.
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    SubMenuController::viewWillAppear(animated);
    if (pending.ref().son != 0)
        loadControllerSon(pending.ref().son);
}
