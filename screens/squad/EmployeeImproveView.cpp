/*
 * Fills one page of the employee screen with a level of the assistant coach, showing either a
 * hired stamp or a price with a hire button. A load first hides the parts that differ between the
 * two, then starts the stamp's timer or fills the prices, and finishes with abilities and picture.
 * Pictures already at hand are set at once; later ones arrive in imageManager, told apart by a
 * text tag. The number of pages must be set before loading, since it takes part in choosing
 * between stamp and price. The button passes the loaded employee on to the delegate.
 */
#include "screens/squad/EmployeeImproveView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <any>

namespace {

using ui::outlets::setText;

// "%@: %@" of a caption and an amount in the locale's decimal style.
std::string captionAndAmount(const char* section, const char* reference, int amount)
{
    return ::text(section, reference) + ": " + VSMFormat::vsm_stringWithDecimalFormatFromInt(amount);
}

// An ability that beats the coach the club has stands out in bold at the
// size the file gives the label; a page filled again with another level takes
// its plain font back.
void markIfBetter(const std::shared_ptr<ui::Label>& label, const gfx::Font& plain, int offered, int current)
{
    if (!label)
        return;
    // An equal level stays plain: 3 offered against 3 held is not bold, 4 against 3 is. The size
    // comes from the stored plain font, not from whatever the label wears now.
    if (offered > current)
        label->setFont(gfx::Font::boldSystemFont(plain.size));
    else
        label->setFont(plain);
}

void showAbility(const std::shared_ptr<ui::Label>& label, const char* reference, int value)
{
    // A text that can't be found shows as an empty label.
    setText(label, I18nManager::getTextWithSection("empleados", reference, std::to_string(value)).value_or(""));
}

} // namespace

void EmployeeImproveView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("imgEmployee", imgEmployee_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblLvl", lblLvl_);
    nib.outlet("imgHired", imgHired_);
    nib.outlet("buyView", buyView_);
    nib.outlet("btnBuy", btnBuy_);
    nib.outlet("lblCostShieldCash", lblCostShieldCash_);
    nib.outlet("imgShieldCash", imgShieldCash_);
    nib.outlet("lblOfferCostShieldCash", lblOfferCostShieldCash_);
    nib.outlet("imgTachado", imgTachado_);
    nib.outlet("imgOnSale", imgOnSale_);
    nib.outlet("lblImprovementGaps", lblImprovementGaps_);
    nib.outlet("lblPlayerLvl", lblPlayerLvl_);
    nib.outlet("lblTrainigGaps", lblTrainigGaps_);
    nib.action("buttonPressed", [this] { buttonPressed(); });
    // The fonts are read here, before a fill can turn a label bold. The order of this array fixes
    // the indexes 0, 1 and 2 that fillAbilities uses.
    const std::shared_ptr<ui::Label>* abilities[] = {&lblImprovementGaps_, &lblPlayerLvl_, &lblTrainigGaps_};
    for (int k = 0; k < 3; ++k)
        if (*abilities[k])
            plainFonts_[k] = (*abilities[k])->font();
}

void EmployeeImproveView::loadViewWithDictionary(const std::shared_ptr<Employee>& employee, int type)
{
    // Kept even when the load stops early below, because the button hands over whatever is stored
    // here.
    dictData_ = employee;
    // A page can be filled more than once, so the price, offer and stamp parts start hidden and
    // each path uncovers what it needs. For another type, or without an employee, they stay
    // hidden.
    for (const std::shared_ptr<ui::View>& view :
         {buyView_, std::static_pointer_cast<ui::View>(imgHired_), std::static_pointer_cast<ui::View>(lblOfferCostShieldCash_),
          std::static_pointer_cast<ui::View>(imgTachado_), std::static_pointer_cast<ui::View>(imgOnSale_)})
        ui::outlets::hideView(view, true);
    if (type != Employee::kTypeAssistantCoach || !employee)
        return;

    lblTitle_->setText(employee->name().value_or(""));
    // The maximum-level text needs both conditions: a top level that is one page among several
    // still shows its number.
    if (employee->level() >= AppConfigManager::sharedManager().maxEmployeeLvl() && totalNumber_ == 1)
        lblLvl_->setText(text("empleados", "maximo_nivel"));
    else
        lblLvl_->setText("* " + text("comun", "nivel") + ": " + std::to_string(employee->level()));

    // An improvable level, or the sole page, gets the stamp; the others get a price. totalNumber_
    // starts at 0, so a page whose count was not set does not pass for a sole one.
    if (employee->improvable() || totalNumber_ == 1) {
        // The timer holds the page weakly, so a page that goes away during the half second is not
        // kept alive for its stamp.
        stampTimer_.start(base::Duration(kStampDelay), base::bindWeak(this, [](EmployeeImproveView& page) {
                              page.animateImage();
                          }));
    } else {
        fillPrices(*employee);
    }
    fillAbilities(*employee);
    loadEmployeePicture(*employee);
}

void EmployeeImproveView::fillPrices(const Employee& employee)
{
    btnBuy_->setTitle(text("empleados", "contratar"));
    lblCostShieldCash_->setText(captionAndAmount("subasta", "coste", employee.cost()));
    // A cash price shows the budget icon. Any other buy type shows the club's own shield, whose
    // file name is built from the team id: team 7 gives "personalizada.head_shield_7.png".
    if (employee.buyType() == Employee::kBuyTypeCash) {
        imgShieldCash_->setImageNamed("ico_budget.png");
    } else {
        const int idTeam = UserManager::sharedManager().idTeam();
        const auto url = AppConfigManager::CDNBaseURLWithImageName(
            Json("personalizada.head_shield_" + std::to_string(idTeam) + ".png"));
        if (url) {
            shieldURL_ = *url;
            // A picture returned here is set straight away. Otherwise the request's tag lets
            // imageManager recognise the shield when it comes.
            if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                            std::string(kShieldUserInfo), true))
                imgShieldCash_->setImage(cached);
        }
    }
    // Any difference counts as an offer. The list price text was set above, and must be, since the
    // line is measured from it.
    if (employee.costOffer() != employee.cost()) {
        lblOfferCostShieldCash_->setText(captionAndAmount("comun", "oferta", employee.costOffer()));
        ui::outlets::hideView(lblOfferCostShieldCash_, false);
        ui::outlets::hideView(imgTachado_, false);
        ui::outlets::hideView(imgOnSale_, false);
        strikeThroughListPrice();
    }
    ui::outlets::hideView(buyView_, false);
    ui::outlets::hideView(imgHired_, true);
}

void EmployeeImproveView::strikeThroughListPrice()
{
    // The line crosses the list price's words, as long as they are, across
    // their middle (a short price under a long line reads as a drawing fault).
    if (!imgTachado_ || !lblCostShieldCash_)
        return;
    // The two frames are used together, so label and line must share a parent view, and the words
    // are taken to start at the label's left edge.
    const gfx::Rect label = lblCostShieldCash_->frame();
    // Text wider than its label is cut to the label's width, so the line can't run far past what
    // is visible.
    const double textWidth =
        std::min(label.width(), gfx::measureText(lblCostShieldCash_->text(), lblCostShieldCash_->font()).width);
    const double overhang = imgTachado_->frame().height();
    gfx::Rect line = imgTachado_->frame();
    line.origin.x = label.minX() - overhang;
    line.size.width = textWidth + 2 * overhang;
    line.origin.y = label.midY() - line.height() / 2;
    imgTachado_->setFrame(line);
}

void EmployeeImproveView::fillAbilities(const Employee& employee)
{
    // An employee of another class leaves the three ability labels untouched.
    const auto* level = dynamic_cast<const AssistantCoach*>(&employee);
    if (!level)
        return;
    // A club without a coach compares as 0, so every ability above zero is marked bold.
    const auto& coach = EmployeeManager::sharedManager().assistantCoach();
    markIfBetter(lblImprovementGaps_, plainFonts_[0], level->improvementGaps(), coach ? coach->improvementGaps() : 0);
    markIfBetter(lblPlayerLvl_, plainFonts_[1], level->maxImprovementLevel(), coach ? coach->maxImprovementLevel() : 0);
    markIfBetter(lblTrainigGaps_, plainFonts_[2], level->trainingGaps(), coach ? coach->trainingGaps() : 0);
    showAbility(lblImprovementGaps_, "huecos_mejora", level->improvementGaps());
    showAbility(lblPlayerLvl_, "max_nivel_mejora", level->maxImprovementLevel());
    showAbility(lblTrainigGaps_, "huecos_entrenamiento", level->trainingGaps());
}

void EmployeeImproveView::loadEmployeePicture(const Employee& employee)
{
    // Without a picture name or an address for it, the image view keeps what it had.
    if (!employee.imageMiniName())
        return;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(*employee.imageMiniName()));
    if (!url)
        return;
    employeeURL_ = *url;
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(kEmployeeUserInfo), true))
        imgEmployee_->setImage(cached);
}

// Prices give way to the stamp, which is enlarged before it is animated so that the first step has
// something to shrink from.
void EmployeeImproveView::animateImage()
{
    ui::outlets::hideView(buyView_, true);
    imgHired_->setHidden(false);
    imgHired_->setTransform(gfx::AffineTransform::scale(kStampStartScale, kStampStartScale));
    // The animation steps outlive this call, so they hold the stamp weakly and do nothing once it
    // is gone.
    std::weak_ptr<ui::ImageView> weakStamp = imgHired_;
    auto scaleTo = [weakStamp](double scale) {
        return [weakStamp, scale] {
            if (auto stamp = weakStamp.lock())
                stamp->setTransform(gfx::AffineTransform::scale(scale, scale));
        };
    };
    // After a 0.1 second wait the stamp shrinks to its own size in 0.3, then bounces to 1.4 times
    // and back in 0.08 each, about 0.56 seconds in all. Each step starts from the completion of
    // the one before, which is why scaleTo is captured by value.
    ui::View::animate(0.3, 0.1, ui::AnimationOptions::None, scaleTo(1.0), [scaleTo](bool) {
        ui::View::animate(0.08, scaleTo(1.4), [scaleTo](bool) { ui::View::animate(0.08, scaleTo(1.0)); });
    });
}

void EmployeeImproveView::buttonPressed() { buyButtonPress(dictData_); }

// With the delegate gone the press has no effect.
void EmployeeImproveView::buyButtonPress(const std::shared_ptr<Employee>& employee)
{
    if (auto delegate = delegate_.lock())
        delegate->buyButtonPress(employee);
}

void EmployeeImproveView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& /*url*/, const std::any& userInfo)
{
    // The cast yields null unless the tag is exactly a std::string, which is why the requests wrap
    // their constants in one. A tag of another type or an empty image leaves both pictures as they
    // are.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag || !image)
        return;
    if (*tag == kEmployeeUserInfo)
        imgEmployee_->setImage(image);
    else if (*tag == kShieldUserInfo)
        imgShieldCash_->setImage(image);
}
