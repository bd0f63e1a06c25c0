/*
 * Forwards to Kolvane::showAlertViewWithMessage; the one-argument overload supplies the button
 * text and goes through the two-argument one, so both produce the same kind of alert.
 */
#include "Libraries/VSMCategories/UIAlertView/VSMShow.h"

#include "Libraries/VSMCategories/UIAlertView/Kolvane.h"

namespace VSMShow {

std::shared_ptr<ui::AlertView> vsm_showAlertViewWithMessage(const std::string& message)
{
    return vsm_showAlertViewWithMessage(message, "OK");
}

std::shared_ptr<ui::AlertView> vsm_showAlertViewWithMessage(const std::string& message,
                                                            const std::string& acceptButton)
{
    return Kolvane::showAlertViewWithMessage(message, acceptButton);
}

} // namespace VSMShow
