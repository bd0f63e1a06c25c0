/*
 * Sets the team's current attack and defence totals beside those of a recommended line-up and lets
 * the user adopt it. After make, initWithNewData keeps the server's answer and fills in the
 * figures, and show adds the titles before the overlay appears. Accepting passes that same kept
 * answer to the delegate, which is held weakly and so must be kept alive by its owner.
 */
#include "screens/squad/RecomendedLineUpOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

using namespace VSMSafeAccess;

std::shared_ptr<RecomendedLineUpOverlay> RecomendedLineUpOverlay::make()
{
    return Kolvane::makeViewWithNibName<RecomendedLineUpOverlay>(kNibName);
}

// With a current value of 75, a new 70 gets the red mark, 75 the white and 80 the green. The image
// names are string literals, so a Mark can be copied and kept freely.
RecomendedLineUpOverlay::Mark RecomendedLineUpOverlay::markFor(int newValue, int currentValue)
{
    if (newValue < currentValue)
        return {"ico_datared.png", gfx::Color::rgba(0.8, 0.2, 0.2)};
    if (newValue == currentValue)
        return {"ico_datawhite.png", gfx::Color::rgba(0.8, 0.8, 0.8)};
    return {"ico_datagreen.png", gfx::Color::rgba(0.2, 0.8, 0)};
}

// initWithNewData and show write to most of these labels and buttons without a null check, so
// binding has to come before either.
void RecomendedLineUpOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtRecom", txtRecom_);
    nib.outlet("txtTotalAttack", txtTotalAttack_);
    nib.outlet("txtTotalDefense", txtTotalDefense_);
    nib.outlet("txtUse", txtUse_);
    nib.outlet("lblUserAttack", lblUserAttack_);
    nib.outlet("lblUserDefense", lblUserDefense_);
    nib.outlet("lblNewAttack", lblNewAttack_);
    nib.outlet("lblNewDefense", lblNewDefense_);
    nib.outlet("imgDataAttack", imgDataAttack_);
    nib.outlet("imgDataDefense", imgDataDefense_);
    nib.outlet("btnAcept", btnAcept_);
    nib.outlet("btnCancel", btnCancel_);
    nib.action("buttonPressed", [this] { buttonPressed(); });
    nib.action("cancelPressed", [this] { cancelPressed(); });
}

void RecomendedLineUpOverlay::initWithNewData(const Json& newData)
{
    // The answer is stored first and read from the stored copy, so the figures on screen and the
    // data handed over on accepting are the same.
    dataDictionary_ = newData;
    const Json& datos = vsm_dictRefForKey(dataDictionary_, "datos");
    // The totals of the line-up on screen.
    const UserManager& user = UserManager::sharedManager();
    // Each total is read once, so the number in the label is also the one the mark is chosen by.
    const int currentAttack = user.attack();
    const int currentDefense = user.defense();
    lblUserAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(currentAttack));
    lblUserDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(currentDefense));

    const int newAttack = vsm_intForKey(datos, "new_ataque");
    const int newDefense = vsm_intForKey(datos, "new_defensa");
    lblNewAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(newAttack));
    lblNewDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(newDefense));
    // Only the recommended figures are coloured; the current ones keep the colour they have.
    showMark(newAttack, currentAttack, lblNewAttack_, imgDataAttack_, attackMarkName_);
    showMark(newDefense, currentDefense, lblNewDefense_, imgDataDefense_, defenseMarkName_);
}

void RecomendedLineUpOverlay::showMark(int newValue, int currentValue, const std::shared_ptr<ui::Label>& label,
                                       const std::shared_ptr<ui::ImageView>& image, std::string& markName)
{
    const Mark mark = markFor(newValue, currentValue);
    // The name is recorded even when there is no image view to show it, so attackMarkName and
    // defenseMarkName still tell which mark was chosen.
    markName = mark.imageName;
    if (image)
        image->setImageNamed(mark.imageName);
    if (label)
        label->setTextColor(mark.colour);
}

void RecomendedLineUpOverlay::show()
{
    txtTitle_->setText(I18nManager::getTextWithSection("alineacion", "alineacion_recomendada"));
    txtRecom_->setText(I18nManager::getTextWithSection("alineacion", "te_recomendamos"));
    txtTotalAttack_->setText(I18nManager::getTextWithSection("alineacion", "total_ataque"));
    txtTotalDefense_->setText(I18nManager::getTextWithSection("alineacion", "total_defensa"));
    txtUse_->setText(I18nManager::getTextWithSection("alineacion", "utilizar_alineacion"));
    btnAcept_->setTitle(I18nManager::getTextWithSection("comun", "btn_aceptar"));
    btnCancel_->setTitle(I18nManager::getTextWithSection("comun", "btn_cancelar"));
    ScreenOverlay::show();
}

void RecomendedLineUpOverlay::buttonPressed()
{
    // Locking holds the delegate alive for the whole call below.
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    // The delegate may let go of the overlay while handling the call; without this reference, hide
    // would then run on a destroyed object.
    auto keep = shared_from_this();
    delegate->recomendedSelectedWithNewData(dataDictionary_);
    hide();
}

void RecomendedLineUpOverlay::cancelPressed() { hide(); }
