/*
 * Runs a two-step exchange with the server over one text field and one accept button. The first
 * showing sets the step to entering a code; accept then sends "validar", and an answer that names
 * a prize swaps the field for a picture of the prize and moves to the collect step. Accept now
 * sends "recoger" with the same code, and a good answer reports the prize and closes the panel.
 * The step decides both what a tap sends and how an answer is read, so it moves only once the
 * prize is on screen. Beside this flow, keyboard notifications raise and lower the overlay while
 * its field is being edited.
 */
#include "screens/market/PromotionCodeOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UITextField/VSMSpace.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/ViewFit.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/squad/records/ShopItem.h"

#include <algorithm>
#include <iostream>
#include <vector>

using namespace VSMSafeAccess;

namespace {

// Either value ends the collection as a success, the same pair that a validation answer accepts in
// its "status".
bool isCollected(int estado) { return estado == 0 || estado == 99; }

void clear(ui::View& container)
{
    // The loop walks a copy of the list, because removing a subview changes the container's own
    // list and would upset an iteration over it.
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(container.subviews()))
        subview->removeFromSuperview();
}

} // namespace

std::shared_ptr<PromotionCodeOverlay> PromotionCodeOverlay::make()
{
    return Kolvane::makeViewWithNibName<PromotionCodeOverlay>(kNibName);
}

// Both shifts are negative, since a smaller y lies higher on the screen.
double PromotionCodeOverlay::keyboardShift()
{
    return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? kKeyboardShiftTablet : kKeyboardShiftPhone;
}

void PromotionCodeOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtCode", txtCode_);
    nib.outlet("txtField", txtField_);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("containerBonusView", containerBonusView_);
    nib.action("btnAcceptTapped", [this] { btnAcceptTapped(); });
    nib.action("hidekeyboardButtonClick", [this] { hidekeyboardButtonClick(); });
    nib.action("closeTapped", [this] { hide(); });
}

void PromotionCodeOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // The field gets a weak reference, so it does not keep the overlay that owns it alive. This
    // needs the outlets to be bound already.
    txtField_->setDelegate(base::weakSelf(this));
}

void PromotionCodeOverlay::show()
{
    txtTitle_->setText(I18nManager::getTextWithSection("promociones", "codigos_promocionales"));
    txtCode_->setText(I18nManager::getTextWithSection("promociones", "introducir_cod"));
    btnAccept_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("promociones", "validar")));
    VSMSpace::vsm_addSpaceAtLeft(*txtField_, kFieldPadding);
    auto& center = base::NotificationCenter::defaultCenter();
    // Both handlers hold the overlay weakly, so a waiting observer does not keep a closed overlay
    // alive.
    keyboardShows_ = center.observe(ui::Keyboard::kWillShowNotification,
                                    base::bindWeak(this, [](PromotionCodeOverlay& overlay, const base::Notification&) {
                                        overlay.keyboardWillShow();
                                    }));
    keyboardHides_ = center.observe(ui::Keyboard::kWillHideNotification,
                                    base::bindWeak(this, [](PromotionCodeOverlay& overlay, const base::Notification&) {
                                        overlay.keyboardWillHide();
                                    }));
    // The flow starts with the first showing.
    if (step_ == 0)
        step_ = kStepEnterCode;
    // The base class shows the panel last, when its texts, its observers and its step are ready.
    ScreenOverlay::show();
}

// ---- keyboard

bool PromotionCodeOverlay::codeIsEditing() const { return txtField_ && txtField_->isFirstResponder(); }

// Works with negative offsets, so the larger value is the smaller rise. On a phone with the
// panel's top at 90 the result is max(-140, -90) = -90, which puts the top exactly at 0; with the
// top at 200 it is max(-140, -200) = -140, the whole shift. A top already above the screen gives 0
// and no rise.
double PromotionCodeOverlay::keyboardLift() const
{
    // The panel stands centred on the screen: on a short phone the whole
    // shift would carry its title and close cross above the screen's top,
    // where no finger reaches them. It rises no further than to the top;
    // its field is above the keyboard well before that.
    const auto& panel = contentView();
    // Without a panel there is no top edge to respect, so the whole shift applies.
    if (!panel)
        return keyboardShift();
    const double panelTop = panel->frame().minY();
    return std::max(keyboardShift(), -std::max(0.0, panelTop));
}

// The notification comes for the keyboard of any field, so the overlay moves only when its own
// field has the focus.
void PromotionCodeOverlay::keyboardWillShow()
{
    if (codeIsEditing())
        Kolvane::moveViewToYPosition(*this, keyboardLift(), 0, true);
}

void PromotionCodeOverlay::keyboardWillHide()
{
    // Goes back to y 0, the resting place, whatever lift was applied before.
    if (codeIsEditing())
        Kolvane::moveViewToYPosition(*this, 0, 0, true);
}

// The one way to put the keyboard away, shared by the return key, a touch on the overlay, the hide
// button and a validated code.
void PromotionCodeOverlay::endEditing()
{
    txtField_->resignFirstResponder();
}

bool PromotionCodeOverlay::textFieldShouldReturn(ui::TextField& /*field*/)
{
    endEditing();
    return true;
}

void PromotionCodeOverlay::touchesBegan(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/) { endEditing(); }

// ---- the code

void PromotionCodeOverlay::btnAcceptTapped()
{
    // Before the first showing the step is still 0, which gives no operation, so a tap sends
    // nothing.
    const char* op = step_ == kStepEnterCode ? "validar" : step_ == kStepCollect ? "recoger" : nullptr;
    if (!op)
        return;
    // In the collect step the field is hidden but still holds the validated code, so the same text
    // goes out again.
    const std::string code = txtField_->text();
    sending_.requestToPHPNameWithArgs(kScript, VSMRequestArgs{{"op", op}, {"codigo", code}}, true,
                                      base::sharedSelf(this), &PromotionCodeOverlay::fillOverlayWithData);
}

void PromotionCodeOverlay::fillOverlayWithData(const Json& answer)
{
    // The answer does not say which operation it belongs to; the current step tells.
    if (step_ == kStepCollect) {
        if (!isCollected(vsm_intForKey(answer, "estado"))) {
            std::clog << "[PromotionCodeOverlay] the prize was not collected (estado "
                      << vsm_intForKey(answer, "estado") << ")\n";
            // The step and the prize on screen stay as they are, so another tap on accept asks for
            // the collection again.
            return;
        }
        // Uses the prize kept from validation, as the collect answer is read only for its
        // "estado".
        recordCollectedPrize();
        hide();
        return;
    }
    if (step_ != kStepEnterCode)
        return;
    const int status = vsm_intForKey(answer, "status");
    const Json& prize = vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "premio");
    // A good status alone is not enough: without a prize object under "datos" there is nothing to
    // show or collect, and the step stays at entering the code.
    if ((status != 0 && status != 99) || !prize.is_object()) {
        // Nothing validated: the user may correct the code and send it again.
        std::clog << "[PromotionCodeOverlay] the code named no prize (status " << status << ")\n";
        return;
    }
    txtCode_->setHidden(true);
    endEditing();
    txtField_->setHidden(true);
    btnAccept_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "recoger")));
    // A copy is kept, because the report is made only after the later collect answer.
    prize_ = prize;
    showPrize(prize);
    // From here on the accept button collects instead of validating.
    ++step_;
}

// Fills the container according to the prize's "tipo". A type with no branch here leaves the
// container as it was, yet the step still advances and the prize can be collected.
void PromotionCodeOverlay::showPrize(const Json& prize)
{
    const int type = vsm_intForKey(prize, "tipo");
    if (type == 3 || type == 4) {
        const Json& item = vsm_dictRefForKey(prize, "datos");
        clear(*containerBonusView_);
        auto view = BonusEquipmtBoostView::make();
        // The item's type comes from its own "tipo" inside "datos", not from the prize's "tipo"
        // tested above.
        view->fillWithEquipment(ShopItem::initWithDictionary(item, vsm_intForKey(item, "tipo")), true, true);
        ViewFit::fitInto(*view, containerBonusView_->bounds(), ViewFit::kGrow);
        containerBonusView_->addSubview(view);
    } else if (type == BonusShieldCash::kTypeShields || type == BonusShieldCash::kTypeCash) {
        clear(*containerBonusView_);
        auto view = BonusShieldCash::make();
        // For shields and cash the amount stands in the prize itself; "datos" is not read.
        view->fillBonusWithAmount(vsm_intForKey(prize, "cantidad"), type);
        view->fitInto(*containerBonusView_);
        if (view->lblShieldCash())
            view->lblShieldCash()->setTextColor(gfx::Color::whiteColor());
        containerBonusView_->addSubview(view);
    }
}

// Reports shields and cash only. A cash prize with "cantidad" 500 is sent as "Cash:PromotionCode"
// with the value 500.0, and an equipment prize sends nothing.
void PromotionCodeOverlay::recordCollectedPrize()
{
    const int type = vsm_intForKey(prize_, "tipo");
    if (type != BonusShieldCash::kTypeShields && type != BonusShieldCash::kTypeCash)
        return;
    services::GameAnalytics::shared().addDesignEvent(
        type == BonusShieldCash::kTypeShields ? "Shields:PromotionCode" : "Cash:PromotionCode",
        double(vsm_intForKey(prize_, "cantidad")));
}
