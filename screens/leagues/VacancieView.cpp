/*
 * Draws one vacancy on sale and runs the buy tap up to the point of purchase. fillWithDictionary()
 * stores the division and price, which buttonPressed() later checks and quotes. If the user has
 * enough shields a question is shown with this card as its delegate; a yes comes back through
 * userSaidYes() and is passed to the card's own delegate. Pictures come at once or later through
 * imageManager(), sorted by tag.
 */
#include "screens/leagues/VacancieView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/leagues/BuyVacancyButtonTouch.h"
#include "screens/leagues/LeagueDrawing.h"

using VSMSafeAccess::vsm_intForKey;

std::shared_ptr<VacancieView> VacancieView::make()
{
    return Kolvane::makeViewWithNibName<VacancieView>(kNibName);
}

void VacancieView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("imgDivision", imgDivision_);
    nib.outlet("lblDivision", lblDivision_);
    nib.outlet("lblVacancies", lblVacancies_);
    nib.outlet("imgShield", imgShield_);
    nib.outlet("lblShields", lblShields_);
    nib.outlet("btnBuyVacancies", btnBuyVacancies_);
    nib.action("buttonPressed", [this] { buttonPressed(); });
}

void VacancieView::fillWithDictionary(const Json& vacancy)
{
    using LeagueDrawing::text;
    // Kept as fields because the tap comes later and needs both: the price for the check, and the
    // two together for the question.
    division_ = vsm_intForKey(vacancy, "division");
    escudos_ = vsm_intForKey(vacancy, "coste");
    const int places = vsm_intForKey(vacancy, "cantidad");

    divisionBadge_ = LeagueDrawing::divisionBadgeName(division_);
    imgDivision_->setImageNamed(divisionBadge_);
    lblDivision_->setText(LeagueDrawing::ordinalFeminine(division_));
    lblVacancies_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(places) + " " +
                           text("seccion", "vacantes"));
    lblShields_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(escudos_) + " " + text("comun", "escudos"));

    auto self = base::sharedSelf(this);
    // Two requests share this delegate, so each carries its own tag for imageManager() to tell the
    // answers apart.
    if (auto shield = LeagueDrawing::requestImage(LeagueDrawing::clubImageName("personalizada.ico_shield_%d.png"),
                                                  self, kShieldUserInfo);
        shield)
        imgShield_->setImage(shield);
    btnBuyVacancies_->setTitle(text("comun", "comprar"));
    if (auto face = LeagueDrawing::requestImage(
            LeagueDrawing::clubImageName("personalizada.button_buyvacancies_%d.png"), self, kButtonUserInfo))
        btnBuyVacancies_->setBackgroundImage(face);
}

void VacancieView::buttonPressed()
{
    // A price equal to the balance passes: with 50 shields a cost of 50 goes on to the question,
    // and 51 stops at the message.
    if (UserManager::sharedManager().shields() < escudos_) {
        ErrorMessageOverlay::make()->showWithType(kNoShieldsType);
        return;
    }
    // The list alternates placeholder and value, so an added parameter needs both, in that order.
    const std::string question = I18nManager::getTextWithSection(
        "liga", "comprar_vacante",
        std::vector<std::string>{"&PARAM1&", std::to_string(escudos_), "&PARAM2&", LeagueDrawing::ordinalFeminine(division_)});
    ErrorCustomMessageOverlay::make()->showWithAskType(
        kAskType, question, std::nullopt, nullptr,
        base::weakSelf(this));
}

void VacancieView::userSaidYes() { buyVacancy(); }

void VacancieView::buyVacancy()
{
    // Without a living delegate the yes has no effect. The button is handed over because its tag
    // tells the receiver which vacancy it belongs to.
    auto target = delegate_.lock();
    if (target)
        target->buyVacancieTouchDown(*btnBuyVacancies_);
}

void VacancieView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                const std::any& userInfo)
{
    // An empty answer leaves what is there.
    if (!image)
        return;
    const std::string tag = LeagueDrawing::userInfoText(userInfo);
    if (tag == kShieldUserInfo)
        imgShield_->setImage(image);
    else if (tag == kButtonUserInfo)
        btnBuyVacancies_->setBackgroundImage(image);
}
