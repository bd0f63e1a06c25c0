/*
 * Fills the general page from a user record and launches a challenge against the manager shown.
 * The fill writes the texts first, then splits on whether the sheet is the user's own, which
 * decides the visible parts and where the club's pictures come from. Each picture request carries
 * a tag, and applyImage uses it to find the view, whether the picture is returned at once or
 * delivered later to imageManager. A challenge goes from launchVersus to versusResponse and on to
 * the parent sheet, or straight to the navigator if that sheet is gone. A fill must come before a
 * launch, since it stores the two ids that are sent.
 */
#include "screens/squad/TechnicalTokenGeneralSectionView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/TechnicalTokenViewControllerCore.h"
#include "screens/framework/ScreenText.h"
#include "screens/framework/Navigator.h"

#include <cstdio>
#include <iostream>

using VSMSafeAccess::vsm_intForKey;

namespace {

// The position here is also the index in arrayBackgroundImages_ and the number in the picture's
// tag, so the order must match the interface file. The bank must stay at kBankBackground, and the
// isotonics last, because the fill for another manager stops one short of the end.
constexpr const char* kBackgroundNames[TechnicalTokenGeneralSectionView::kBackgrounds] = {
    "personalizada.teamfile_level_%d.png",          "personalizada.teamfile_cash_%d.png",
    "personalizada.teamfile_bank_%d.png",           "personalizada.teamfile_attack_defense_%d.png",
    "personalizada.teamfile_matchs_%d.png",         "personalizada.teamfile_isotonics_%d.png"};

// The pattern is used as the format itself, so it must hold exactly one %d. A result beyond 127
// characters would be cut; the names used here are far shorter.
std::string withNumber(const char* pattern, int number)
{
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

std::string decimal(int value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

std::string captioned(const char* section, const char* reference, const std::string& value)
{
    return text(section, reference) + ": " + value;
}

} // namespace

std::shared_ptr<TechnicalTokenGeneralSectionView> TechnicalTokenGeneralSectionView::make()
{
    return Kolvane::makeViewWithNibName<TechnicalTokenGeneralSectionView>(kNibName);
}

void TechnicalTokenGeneralSectionView::bindOutlets(ui::NibBinder& nib)
{
    TechnicalTokenSectionView::bindOutlets(nib);
    nib.outlet("lblUserName", lblUserName_);
    nib.outlet("lblTeamName", lblTeamName_);
    nib.outlet("lblLevel", lblLevel_);
    nib.outlet("lblDivision", lblDivision_);
    nib.outlet("lblBudget", lblBudget_);
    nib.outlet("lblWonAmount", lblWonAmount_);
    nib.outlet("lblLosedAmount", lblLosedAmount_);
    nib.outlet("lblDrawnAmount", lblDrawnAmount_);
    nib.outlet("lblBankAmount", lblBankAmount_);
    nib.outlet("lblAttack", lblAttack_);
    nib.outlet("lblDefense", lblDefense_);
    nib.outlet("lblBottles", lblBottles_);
    nib.outlet("txtWon", txtWon_);
    nib.outlet("txtLost", txtLost_);
    nib.outlet("txtDrawn", txtDrawn_);
    nib.outlet("imgShield", imgShield_);
    nib.outlet("imgDivision", imgDivision_);
    nib.outletCollection("arrayBackgroundImages", arrayBackgroundImages_);
    nib.outlet("viewBottles", viewBottles_);
    nib.outlet("viewSubviewsUp", viewSubviewsUp_);
    nib.outlet("btnChallenge", btnChallenge_);
    nib.outlet("btnGetMoreBottles", btnGetMoreBottles_);
    // The actions hold the view weakly, so its own controls cannot keep it alive, and a tap that
    // comes too late does nothing.
    auto self = base::weakSelf(this);
    nib.action("launchVersus", [self] {
        if (auto section = self.lock())
            section->launchVersus();
    });
    nib.action("getMoreBottles", [self] {
        if (auto section = self.lock())
            section->getMoreBottles();
    });
}

void TechnicalTokenGeneralSectionView::awakeFromNib()
{
    // The labels and the button used below must already be bound, so bindOutlets has to run before
    // this.
    TechnicalTokenSectionView::awakeFromNib();
    txtWon_->setText(text("comun", "ganados"));
    txtLost_->setText(text("comun", "perdidos"));
    txtDrawn_->setText(text("comun", "empatados"));
    btnChallenge_->setTitle(text("retos", "retar"));
}

std::string TechnicalTokenGeneralSectionView::divisionImageName(int division)
{
    // Division 10 gives "divisionmini_10a.png" and 11 gives "divisionmini_Da.png". Zero and
    // negative numbers are not filtered here; the fill asks only for divisions above zero.
    const std::string badge = division > 10 ? std::string("D") : std::to_string(division);
    char name[48];
    std::snprintf(name, sizeof name, "divisionmini_%sa.png", badge.c_str());
    return name;
}

void TechnicalTokenGeneralSectionView::fillWithUserDictionary(const Json& user, bool isUser, bool /*fromTournament*/)
{
    // Both ids are stored first because the rest of the fill needs them: the team id goes into the
    // picture names and the user id's parity picks the value shown. launchVersus sends them later.
    idUser_ = vsm_intForKey(user, "id");
    idTeam_ = vsm_intForKey(user, "id_equipo");

    lblUserName_->setText(VSMSafeAccess::vsm_stringForKey(user, "nombre").value_or(""));
    // The text is set even when the label is hidden, so the licence decides only whether it is
    // seen.
    lblTeamName_->setHidden(!AppConfigManager::isBoxLicence());
    lblTeamName_->setText(
        LocaleUppercase::upper(VSMSafeAccess::vsm_stringForKey(user, "nombre_equipo").value_or("")));
    lblLevel_->setText(text("comun", "nivel") + ": " + std::to_string(vsm_intForKey(user, "nivel")));

    const int division = vsm_intForKey(user, "division");
    // Each fill sets both flags again, so a badge hidden for one record returns when the next has
    // a division. The old text and picture may stay behind while they are hidden.
    imgDivision_->setHidden(division <= 0);
    lblDivision_->setHidden(division <= 0);
    if (division > 0) {
        lblDivision_->setText(base::format::ordinal(division, base::format::Gender::Feminine,
                                                    device::DeviceFacts::currentLocale()) + " " +
                    text("liga", "division"));
        imgDivision_->setImageNamed(divisionImageName(division));
    }

    lblBudget_->setText(captioned("comun", "presupuesto", decimal(vsm_intForKey(user, "presupuesto"))));
    lblWonAmount_->setText(decimal(vsm_intForKey(user, "ganados")));
    lblLosedAmount_->setText(decimal(vsm_intForKey(user, "perdidos")));
    lblDrawnAmount_->setText(decimal(vsm_intForKey(user, "empatados")));
    const int bottles = vsm_intForKey(user, "manten_ef");
    // With no bottles the label shows a sentence of its own instead of a caption with a zero.
    lblBottles_->setText(bottles > 0 ? captioned("ficha_equipo", "bebidas_isotonicas", decimal(bottles))
                                     : text("ficha_equipo", "no_bebidas"));

    const std::string attack = decimal(vsm_intForKey(user, "ataque"));
    const std::string defense = decimal(vsm_intForKey(user, "defensa"));
    // The own sheet takes its pictures from the configured image base, not from the record, and
    // returns at the end of this block. What follows is for another manager only.
    if (isUser) {
        viewBottles_->setHidden(false);
        btnChallenge_->setHidden(true);
        lblBankAmount_->setText(captioned("banco", "dinero_banco", decimal(vsm_intForKey(user, "banco"))));
        loadClubImage(AppConfigManager::CDNBaseURLWithImageName(
                          Json(withNumber("personalizada.ribbon_club_%d.png", idTeam_))),
                      "general_header");
        lblAttack_->setText(captioned("comun", "ataque", attack));
        lblDefense_->setText(captioned("comun", "defensa", defense));
        // All six backgrounds are asked for, tagged "background0" to "background5".
        for (int k = 0; k < kBackgrounds; ++k)
            loadClubImage(AppConfigManager::CDNBaseURLWithImageName(Json(withNumber(kBackgroundNames[k], idTeam_))),
                          "background" + std::to_string(k));
        return;
    }

    // Another manager shows one of his two values, by his id's parity.
    const bool odd = idUser_ % 2 != 0;
    lblAttack_->setText(captioned("comun", "ataque", odd ? attack : "???"));
    lblDefense_->setText(captioned("comun", "defensa", odd ? "???" : defense));
    viewBottles_->setHidden(true);
    btnChallenge_->setHidden(false);
    lblBankAmount_->setText("");
    // The collection comes from the interface file, so the bank's place is used only if there are
    // at least three images.
    if (arrayBackgroundImages_.size() > std::size_t(kBankBackground)) {
        const auto& bank = arrayBackgroundImages_[kBankBackground];
        bank->setHidden(true);
        // The upper group takes over the frame of the bank panel hidden just above.
        viewSubviewsUp_->setFrame(bank->frame());
    }
    const auto base = VSMSafeAccess::vsm_stringForKey(user, "cdn_equipo_personalizadas");
    // A record without a base gives no address, and loadClubImage ignores that, so the calls below
    // need no check of their own. The return type is spelled out because the two returns differ in
    // type.
    auto clubURL = [&](const std::string& name) -> std::optional<std::string> {
        if (!base || base->empty())
            return std::nullopt;
        return *base + AppConfigManager::getDeviceImageBaseName() + name;
    };
    loadClubImage(clubURL(withNumber("personalizada.ribbon_club_%d.png", idTeam_)), "general_header");
    // The last background belongs to the isotonic drinks, whose view is hidden on this sheet, so
    // the loop leaves it out.
    for (int k = 0; k < kBackgrounds - 1; ++k)
        loadClubImage(clubURL(withNumber(kBackgroundNames[k], idTeam_)), "background" + std::to_string(k));
    loadClubImage(clubURL(withNumber("personalizada.button_details_%d.png", idTeam_)), "button_challenge");
}

void TechnicalTokenGeneralSectionView::loadClubImage(const std::optional<std::string>& url, const std::string& userInfo)
{
    if (!url)
        return;
    // Noted before the request, so the list also holds addresses whose picture never arrives. It
    // grows with each fill and is not cleared here.
    requestedImages_.emplace_back(userInfo, *url);
    auto self = base::weakSelf(this);
    // A picture returned here is applied at once; otherwise it is left to imageManager, which gets
    // the same tag back.
    if (auto image =
            VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self), std::any(userInfo), true))
        applyImage(userInfo, image);
}

void TechnicalTokenGeneralSectionView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                                    const std::string& /*url*/, const std::any& userInfo)
{
    // An empty image or a user info of another type is ignored, and the view keeps what it shows.
    if (const auto* tag = std::any_cast<std::string>(&userInfo); tag && image)
        applyImage(*tag, image);
}

void TechnicalTokenGeneralSectionView::applyImage(const std::string& tag, const gfx::ImageRef& image)
{
    if (tag == "general_header") {
        imgShield_->setImage(image);
    } else if (tag == "button_challenge") {
        btnChallenge_->setBackgroundImage(image);
    } else if (tag.rfind("background", 0) == 0) {
        // Ten is the length of "background", so "background4" gives 4. A tag with no digits would
        // read as 0; the tags built in the fill always have one.
        const int index = std::atoi(tag.c_str() + 10);
        if (index >= 0 && index < int(arrayBackgroundImages_.size()))
            arrayBackgroundImages_[std::size_t(index)]->setImage(image);
    }
}

void TechnicalTokenGeneralSectionView::getMoreBottles() { Navigator::shared().showShopViewSearchingItem(kDrinksShopItem); }

void TechnicalTokenGeneralSectionView::launchVersus()
{
    // While a launch is waiting for its answer the guard gives no hold, so a second tap sends
    // nothing. This must come before the flag is set, or the refused tap would change it too.
    auto hold = launching_.take();
    if (!hold)
        return;
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    // The launch outlives the sheet if it closes meanwhile: its match still
    // shows.
    auto self = base::sharedSelf(this);
    // The hold moves into the request, so the guard stays taken after this method returns. The id
    // and team are copied into the arguments now, and a later fill does not change what was sent.
    RequestInFlightGuard::sendHolding(
        std::move(hold),
        kChallengeScript,
        VSMRequestArgs{{"op", "lanzar_reto"}, {"rival", std::to_string(idUser_)}, {"equipo_rival", std::to_string(idTeam_)}},
        false, [self](const Json& answer) { self->versusResponse(answer); },
        // No readable answer came: the generic error is on screen, and no
        // match will clear the flag.
        [self] { self->endLaunch(); });
}

void TechnicalTokenGeneralSectionView::endLaunch() { UserManager::sharedManager().setIsChallengeAnmationShowing(false); }

void TechnicalTokenGeneralSectionView::versusResponse(const Json& answer)
{
    KLRequestHandler::checkAnswer(answer);
    // A refused launch brings no match to show, so the flag set in launchVersus has to be cleared
    // here.
    if (!answer.is_object() || vsm_intForKey(answer, "status") != 0) {
        endLaunch();
        return;
    }
    const Json& match = VSMSafeAccess::vsm_dictRefForKey(answer, "datos");
    // A zero status without a match is treated as a failure as well: the flag is cleared and the
    // generic error shown, instead of building results from an empty record.
    if (!match.is_object() || match.empty()) {
        std::clog << "[TechnicalTokenGeneralSectionView] a launched challenge came back without its match\n";
        endLaunch();
        ErrorMessageOverlay::make()->showWithType(1, text("error", "error_generico"));
        return;
    }
    versusDoneWithResults(MatchResults::initWithDictionary(match));
}

void TechnicalTokenGeneralSectionView::versusDoneWithResults(const std::shared_ptr<MatchResults>& result)
{
    // The parent is held weakly and may have closed while the request was out. If it is alive it
    // takes the result, so that it can also tell its delegate and close; otherwise the match opens
    // directly.
    if (auto sheet = parent_.lock())
        sheet->challengeTouchDown(result);
    else
        Navigator::shared().openMatchResults(result, /*appearNow=*/true);
}
