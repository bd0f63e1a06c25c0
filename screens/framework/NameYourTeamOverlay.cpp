/*
 * Asks for the new club's name and hands it, or a wish to go back, to the blocks given at
 * creation. returnOnName builds the overlay, stores the blocks and shows it; awakeFromNib
 * subscribes to the keyboard's notifications and fills in the texts. Return, a touch on the
 * overlay, the button for it and hide all end the editing through endEditingName. The overlay
 * shifts with the keyboard only while its own field is being edited.
 */
#include "screens/framework/NameYourTeamOverlay.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/CreationSteps.h"
#include "screens/framework/LocaleUppercase.h"

std::shared_ptr<NameYourTeamOverlay> NameYourTeamOverlay::returnOnName(NameBlock onName, BackBlock onBack)
{
    auto overlay = Kolvane::makeViewWithNibName<NameYourTeamOverlay>(kNibName);
    overlay->nameTeamBlock_ = std::move(onName);
    overlay->backBlock_ = std::move(onBack);
    // The blocks are stored before the overlay shows, so they are in place for the first press of
    // a button.
    overlay->show();
    return overlay;
}

double NameYourTeamOverlay::keyboardShift() { return VSMUserInterfaceIdiom::vsm_isIPhoneDevice() ? -140 : -200; }

void NameYourTeamOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblPaso1", lblPaso1_);
    nib.outlet("imgPaso1", imgPaso1_);
    nib.outlet("lblNombreEquipo", lblNombreEquipo_);
    nib.outlet("txtNombreEquipo", txtNombreEquipo_);
    nib.outlet("btnSeguir", btnSeguir_);
    nib.outlet("imgFantasy", imgFantasy_);
    nib.action("seguirPress", [this] { seguirPress(); });
    nib.outlet("btnAtras", btnAtras_);
    nib.action("atrasPress", [this] { atrasPress(); });
    nib.action("hidekeyboardButtonClick", [this] { hidekeyboardButtonClick(); });
}

void NameYourTeamOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto self = base::weakSelf(this);
    auto& center = base::NotificationCenter::defaultCenter();
    keyboardShows_ = center.observe(ui::Keyboard::kWillShowNotification,
                                    base::bindWeak(self,
                                                   [](NameYourTeamOverlay& overlay, const base::Notification&) {
                                                       overlay.keyboardWillShow();
                                                   }));
    keyboardHides_ = center.observe(ui::Keyboard::kWillHideNotification,
                                    base::bindWeak(self,
                                                   [](NameYourTeamOverlay& overlay, const base::Notification&) {
                                                       overlay.keyboardWillHide();
                                                   }));
    // The field gets a weak pointer: the overlay already owns the field, and a strong one back
    // would keep both alive for good.
    txtNombreEquipo_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
    // Uses the labels, field and button directly, so their outlets must be bound by now. It also
    // runs before placeBadge, which thus gets the step label with its caption already set.
    fillTexts();
    CreationSteps::placeBadge(imgPaso1_.get(), lblPaso1_.get());
}

void NameYourTeamOverlay::fillTexts()
{
    lblPaso1_->setText(CreationSteps::stepCaption(1));
    lblNombreEquipo_->setText(I18nManager::getTextWithSection("box", "nombre_tu_equipo"));
    txtNombreEquipo_->setText({});
    txtNombreEquipo_->setPlaceholder(I18nManager::getTextWithSection("box", "nombre_equipo"));
    txtNombreEquipo_->setPlaceholderColor(gfx::Color::fromHex(kPlaceholderColor));
    btnSeguir_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "continuar")));
}

// ---- keyboard

bool NameYourTeamOverlay::nameIsEditing() const { return txtNombreEquipo_ && txtNombreEquipo_->isFirstResponder(); }

// The notification isn't tied to one field, so a keyboard raised for some other input must not
// move this overlay.
void NameYourTeamOverlay::keyboardWillShow()
{
    // The shift is relative to the present position: on a phone, a y of 0 becomes -140.
    if (nameIsEditing())
        Kolvane::moveViewToYPosition(*this, frame().y() + keyboardShift(), 0, true);
}

void NameYourTeamOverlay::keyboardWillHide()
{
    // Subtracts the same negative shift, bringing a phone's -140 back to 0. No original position
    // is stored, so the overlay returns to its place only if each rise is matched by one fall.
    if (nameIsEditing())
        Kolvane::moveViewToYPosition(*this, frame().y() - keyboardShift(), 0, true);
}

void NameYourTeamOverlay::endEditingName()
{
    txtNombreEquipo_->resignFirstResponder();
}

bool NameYourTeamOverlay::textFieldShouldReturn(ui::TextField& /*field*/)
{
    endEditingName();
    return true;
}

void NameYourTeamOverlay::touchesBegan(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/) { endEditingName(); }

void NameYourTeamOverlay::hidekeyboardButtonClick() { endEditingName(); }

// ---- buttons

void NameYourTeamOverlay::seguirPress()
{
    // Held in a local, so the name passed to the block doesn't depend on the field, which the
    // block may cause to go away.
    const std::string name = txtNombreEquipo_->text();
    // Only a name of no characters stops here; a single space goes on to the block.
    if (name.empty()) {
        CreationSteps::showMessage("nombre_equipo_vacio");
        return;
    }
    // The block may make the engine let go of this overlay.
    auto keep = shared_from_this();
    // Calls a copy of the block, so the function being run survives even if the member is replaced
    // or destroyed meanwhile. An empty block makes the press do nothing.
    if (auto block = nameTeamBlock_)
        block(name);
}

void NameYourTeamOverlay::atrasPress()
{
    // Going back can release the overlay just as continuing can, so it is held until the block
    // returns.
    auto keep = shared_from_this();
    if (auto block = backBlock_)
        block();
}

void NameYourTeamOverlay::hide()
{
    // Editing ends first, while the overlay is still showing, so the field doesn't keep the
    // keyboard after the overlay has gone.
    endEditingName();
    ScreenOverlay::hide();
}
