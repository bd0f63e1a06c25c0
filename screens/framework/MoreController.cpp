#include "screens/framework/MoreController.h"

#include "Managers/I18nManager.h"

std::string MoreController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "mas"); }
