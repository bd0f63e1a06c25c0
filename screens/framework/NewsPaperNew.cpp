/*
 * Turns a news record into a typed item and runs the item's action number as a jump to another
 * part of the application. Both static shortcuts build a temporary item and end in the same switch
 * as a real news item, so a number behaves alike from every source. The switch goes through
 * Navigator for most targets, through the club and finance controllers for their own children, and
 * through openLink for external addresses, which are checked first.
 */
#include "screens/framework/NewsPaperNew.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/Navigator.h"

#include <algorithm>
#include <iostream>

namespace {

// An absent text becomes an empty string, so items need no null checks; an empty imageName, for
// one, reads as no picture.
std::string newsText(const Json& record, std::string_view key)
{
    return VSMSafeAccess::vsm_stringForKey(record, key).value_or(std::string());
}

void openClubChild(int son) { ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, son); }

} // namespace

NewsPaperNew NewsPaperNew::initWithDictionary(const Json& record)
{
    NewsPaperNew news;
    news.title_ = newsText(record, "titulo");
    news.description_ = newsText(record, "desc");
    news.imageName_ = newsText(record, "imagen");
    news.urlToRedirect_ = newsText(record, "enlace");
    news.date_ = newsText(record, "fecha");
    news.type_ = VSMSafeAccess::vsm_intForKey(record, "tipo");
    return news;
}

void NewsPaperNew::doNewPaperNewActionWithType(int type)
{
    NewsPaperNew news;
    // The link stays empty here, so type 0 through this overload only logs and opens nothing; the
    // overload with a url is the one for links.
    news.type_ = type;
    news.doNewPaperNewAction();
}

void NewsPaperNew::doNewPaperNewActionWithType(int type, const std::string& url)
{
    NewsPaperNew news;
    news.type_ = type;
    news.urlToRedirect_ = url;
    news.doNewPaperNewAction();
}

// Tests run from cheap to costly: forbidden characters and emptiness, then the mail prefix, then a
// full parse for web links.
bool NewsPaperNew::isOpenableLink(const std::string& url)
{
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and count
        // as below 0x20. The cast keeps it at 195, so accented letters pass this test while space,
        // tab, newline and DEL fail it.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (!clean || url.empty())
        return false;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The prefix has 7 characters, so a bare "mailto:" is refused and "mailto:a", with 8, is
    // accepted. The match is case-sensitive.
    if (url.rfind("mailto:", 0) == 0)
        return url.size() > std::string_view("mailto:").size();
    const auto parsed = net::Url::parse(url);
    // Schemes other than these two are refused even when the address parses, so a news item cannot
    // launch another application's custom scheme.
    return parsed && (parsed->scheme == "http" || parsed->scheme == "https");
}

void NewsPaperNew::openLink() const
{
    // An empty or broken link would reach the platform as nothing it can
    // open; the user stays where they are.
    if (!isOpenableLink(urlToRedirect_)) {
        std::clog << "[NewsPaperNew] link action without a usable link (\"" << urlToRedirect_
                  << "\"); nothing is opened\n";
        return;
    }
    ui::Application::shared().openExternalURL(urlToRedirect_);
}

void NewsPaperNew::doNewPaperNewAction() const
{
    // Each case returns by itself, so a new action needs its own return or it would fall into the
    // next one.
    switch (type_) {
    case kOpenLink:
        openLink();
        return;
    case kShopEquipments:
        Navigator::shared().showShopViewEquipmentsSection();
        return;
    case kShop:
        Navigator::shared().showShopView();
        return;
    case kAuctions:
        Navigator::shared().openAuctions();
        return;
    // The preset club is the user's own; 0 leaves the club open, as the navigator defines it.
    case kChallenges:
        // The multi-club edition has no club of its own to preset.
        Navigator::shared().openChallengesWithEnemyTeamSelected(
            AppConfigManager::isBoxLicence() ? 0 : UserManager::sharedManager().idTeam());
        return;
    case kBuyShields:
        Navigator::shared().showBuyShieldsOverlay(Navigator::kBuyShields);
        return;
    case kBuyCash:
        Navigator::shared().showBuyShieldsOverlay(Navigator::kBuyCash);
        return;
    case kBank:
        FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName,
                                                                     FinanceController::kChildBank);
        return;
    case kTraining:
        openClubChild(ClubController::kTraining);
        return;
    case kPointsTable:
        Navigator::shared().showPoints();
        return;
    case kLeague:
        // The status is read when the action runs, so the same news item can open the league one
        // day and the closed panel another.
        if (LeagueManager::sharedManager().leagueStatus() == kLeagueClosedStatus)
            Navigator::shared().showLeagueClosed();
        else
            Navigator::shared().openLeague();
        return;
    case kEmployees:
        openClubChild(ClubController::kImproveEmployee);
        return;
    case kTournaments:
        Navigator::shared().openTournamentPacks();
        return;
    case kImprovePlayer:
        openClubChild(ClubController::kImprovePlayer);
        return;
    case kPartners:
        FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName,
                                                                     FinanceController::kChildPartners);
        return;
    case kLineUp:
        openClubChild(ClubController::kAlignment);
        return;
    case kPromotionCode:
        Navigator::shared().showPromotionCode();
        return;
    case kMyAccount:
        Navigator::shared().showMyAccountView(0);
        return;
    case kLicenses:
        Navigator::shared().openLicenses();
        return;
    case kReputation:
        Navigator::shared().showReputation();
        return;
    case kSprints:
        Navigator::shared().openSprints();
        return;
    default:
        // 1, 13, 15 and numbers outside the table lead nowhere.
        std::clog << "[NewsPaperNew] action " << type_ << " opens nothing\n";
        return;
    }
}
