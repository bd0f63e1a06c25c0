/*
 * Looks its title up at each show rather than at construction, so a text given to setTitleText
 * counts from the next show, and needs bindOutlets to have bound the label before that.
 */
#include "screens/framework/PendingOverlay.h"

#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

#include <iostream>

PendingOverlay::PendingOverlay(std::string className, std::string titleSection, std::string titleReference)
    : className_(std::move(className)), titleSection_(std::move(titleSection)),
      titleReference_(std::move(titleReference))
{
}

void PendingOverlay::setTitleText(std::string section, std::string reference)
{
    titleSection_ = std::move(section);
    titleReference_ = std::move(reference);
}

void PendingOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("btnClose", btnClose_);
    nib.action("closeTapped", [this] { hide(); });
}

void PendingOverlay::show()
{
    // A second show while the overlay is up changes nothing, so a title set meanwhile waits until
    // the overlay has been closed and shown again.
    if (isShowing())
        return;
    lblTitle_->setText(titleSection_.empty() ? std::string()
                                             : I18nManager::getTextWithSection(titleSection_, titleReference_));
    std::clog << "[" << className_ << "] not built yet: the overlay shows its title only\n";
    ScreenOverlay::show();
}
