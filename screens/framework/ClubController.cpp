#include "screens/framework/ClubController.h"

#include "Managers/I18nManager.h"

std::string ClubController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "equipo"); }

void ClubController::viewWillAppear(bool animated)
{
    // First, so the base finds the pictures of this club loaded.
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    SubMenuController::viewWillAppear(animated);
}
