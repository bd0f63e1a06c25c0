/*
 * Builds an alert with an empty title and no delegate, shows it and returns it.
 */
#include "Libraries/VSMCategories/UIAlertView/Kolvane.h"

namespace Kolvane {

std::shared_ptr<ui::AlertView> showAlertViewWithMessage(const std::string& message, const std::string& acceptButton)
{
    auto alert = ui::AlertView::make("", message, {}, "", {acceptButton});
    alert->show();
    return alert;
}

} // namespace Kolvane
