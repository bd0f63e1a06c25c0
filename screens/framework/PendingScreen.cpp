/*
 * Repeats its header title as the text of the page, set once when the view has loaded and
 * bindOutlets has bound the label.
 */
#include "screens/framework/PendingScreen.h"

#include "Managers/I18nManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

#include <iostream>

PendingScreen::PendingScreen(std::string className, int selection, std::string titleSection,
                             std::string titleReference)
    : KLViewController(kNibName), className_(std::move(className)), selection_(selection),
      titleSection_(std::move(titleSection)), titleReference_(std::move(titleReference))
{
}

std::string PendingScreen::getControllerName() const
{
    // Looked up at each call instead of being stored; the label keeps the text that viewDidLoad
    // read.
    return I18nManager::getTextWithSection(titleSection_, titleReference_);
}

void PendingScreen::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
}

void PendingScreen::viewDidLoad()
{
    KLViewController::viewDidLoad();
    lblTitle_->setText(getControllerName());
    std::clog << "[" << className_ << "] not built yet: the screen shows its title only\n";
}
