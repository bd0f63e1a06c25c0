#include "screens/framework/FinanceController.h"

#include "Managers/I18nManager.h"

std::string FinanceController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "finanzas"); }

void FinanceController::viewWillAppear(bool animated)
{
    // First, so the base finds the pictures of this club loaded.
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    SubMenuController::viewWillAppear(animated);
}
