#pragma once

#include "Managers/I18nManager.h"

#include <string>
#include <string_view>

// A text of the configuration's texts by its section and reference: the
// screens' short form of I18nManager::getTextWithSection.
inline std::string text(std::string_view section, std::string_view reference)
{
    return I18nManager::getTextWithSection(section, reference);
}
