/*
 * Walks the list of the more tab entry by entry and checks what each one opens, then the list's
 * height, the club's pictures and the room given to the banner. Tests call openMore to set the
 * reputation flag and reach the screen, then tap, which turns the effects of one entry into a
 * single name. Those effects are gathered from several places: requests seen by the test server,
 * leaderboards shown, navigator hooks and overlays on the window. The results are compared by
 * position with the two tables kTitles and kOpens.
 */
#include "screens/framework/MoreController.h"

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/GameCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/leagues/PrizesOverlay.h"
#include "screens/progress/ReputationOverlay.h"
#include "screens/social/MessagesOverlay.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

namespace {

// The order is that of the list with reputation on. SetUp feeds these titles into the texts and
// the tests expect them back on the buttons, so a change of order here must be made in references
// and kOpens too.
const std::vector<std::string> kTitles = {"Ranking", "Team sheet", "Reputation", "Points", "My account",
                                          "Prizes",  "Newspaper",  "Messages",   "Help",   "Support"};

class MoreControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        Json texts = screenTexts();
        // The text key for each position of kTitles. Position 5 is null because the title of the
        // prizes is not in the seccion group; it is set under comun just after the loop.
        const char* references[] = {"ranking",    "ficha_equipo", "reputacion", "tabla_puntos", "mi_cuenta",
                                    nullptr,      "periodico",    "mensajes",   "ayuda",        "soporte_foro"};
        for (int k = 0; k < 10; ++k)
            if (references[k])
                texts["seccion"][references[k]] = kTitles[k];
        texts["comun"]["premios"] = kTitles[5];
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        VSMRequestManager::sharedManager().setURLBase(server.baseUrl());
        AppConfigManager::sharedManager().setConfigLeaderboardCategory("kolvane.ranking");
        // Installed after AppNavigator. Its three hooks write down the section asked for instead
        // of opening a screen, which gives names such as "help:5".
        TestNavigator& social = TestNavigator::install();
        social.myAccount = [this](int section) { opened.push_back("account:" + std::to_string(section)); };
        social.help = [this](int section) { opened.push_back("help:" + std::to_string(section)); };
        social.zendesk = [this](int section) { opened.push_back("support:" + std::to_string(section)); };
    }

    // The more tab with reputation on or off in the configuration.
    std::shared_ptr<MoreController> openMore(bool reputation)
    {
        // The flag is set before the tab bar is shown and the tab chosen, so the list is built
        // with the wanted number of entries. If another screen is on top the cast gives null,
        // which the callers test for.
        AppConfigManager::sharedManager().setConfig_reputacion_activa(reputation ? 1 : 0);
        showTabBar();
        tabBar->setSelectedIndex(MoreController::kSelection);
        advance(1.0);
        return std::dynamic_pointer_cast<MoreController>(tabBar->navMore()->topViewController());
    }

    // What the tap on the button at `position` opened, as the tests name it.
    std::string tap(const MoreController& more, int position)
    {
        opened.clear();
        // The server and the game centre keep what earlier taps caused, so only growth counts. If
        // one news request is already recorded, this tap needs a second one to be credited with
        // "noticias".
        const std::size_t requests = server.server().requestsFor("noticias").size();
        const std::size_t sheets = server.server().requestsFor("ficha_equipo").size();
        const std::size_t boards = device::GameCenter::shared().leaderboardsShown().size();
        const std::vector<std::shared_ptr<ui::View>> before = window->subviews();
        // The list scrolls to the entry first, as a player's finger would.
        const auto& entry = more.arrayButtons().at(position);
        more.scrollView()->scrollRectToVisible(entry->frame(), false);
        EXPECT_TRUE(ScreenTest::tap(*entry));
        advance(1.0);
        // A request can reach the server some time after the tap, hence the wait. For an entry
        // that sends none the wait simply runs out, and the comparison below decides.
        runUntil([&] { return server.server().requestsFor("noticias").size() > requests; }, 0.3);
        if (server.server().requestsFor("noticias").size() > requests)
            opened.push_back("noticias");
        // The team sheet asks for its data and shows with the answer.
        runUntil([&] { return server.server().requestsFor("ficha_equipo").size() > sheets; }, 0.3);
        // The team sheet is recognised by its request alone; the name added here is a label, and
        // no overlay of that type is looked for on the window.
        if (server.server().requestsFor("ficha_equipo").size() > sheets)
            opened.push_back("TechnicalTokenOverlay");
        if (device::GameCenter::shared().leaderboardsShown().size() > boards)
            opened.push_back("leaderboard:" + device::GameCenter::shared().leaderboardsShown().back());
        // A copy: the loop takes views off the window as it goes.
        const std::vector<std::shared_ptr<ui::View>> shown = window->subviews();
        for (const auto& view : shown) {
            // The types are checked for every view on the window, even one that was there before
            // the tap, so an overlay left over from an earlier entry would be counted again.
            if (std::dynamic_pointer_cast<PointsViewController>(view))
                opened.push_back(PointsViewController::kNibName);
            else if (std::dynamic_pointer_cast<PrizesOverlay>(view))
                opened.push_back(PrizesOverlay::kNibName);
            else if (std::dynamic_pointer_cast<ReputationOverlay>(view))
                opened.push_back(ReputationOverlay::kNibName);
            else if (std::dynamic_pointer_cast<MessagesOverlay>(view))
                opened.push_back(MessagesOverlay::kNibName);
            // Whatever the tap put over the list goes, so that the next
            // entry is tapped on the list again.
            if (std::find(before.begin(), before.end(), view) == before.end())
                view->removeFromSuperview();
        }
        // An entry must open exactly one thing. None gives "(0 things)" and two give "(2 things)";
        // neither is in kOpens, so the comparison fails and shows the count.
        return opened.size() == 1 ? opened.front() : "(" + std::to_string(opened.size()) + " things)";
    }

    TestServer server;
    std::vector<std::string> opened;
};

// What tap should answer for each position of kTitles. The number after a colon is the section
// that the entry hands to the navigator.
const std::vector<std::string> kOpens = {"leaderboard:kolvane.ranking", "TechnicalTokenOverlay", "ReputationOverlay",
                                         "PointsViewController",        "account:0",             "PrizesOverlay",
                                         "noticias",                    "MessagesOverlay",       "help:5",
                                         "support:4"};

TEST_F(MoreControllerTest, TenEntriesWithReputationEachOpeningItsScreen)
{
    auto more = openMore(true);
    ASSERT_TRUE(more);
    ASSERT_EQ(more->arrayButtons().size(), 10u);
    // Ten rows of 51 points and 6 below them: 516.
    EXPECT_EQ(more->scrollView()->contentSize().height, 10 * 51 + 6);
    for (int position = 0; position < 10; ++position) {
        SCOPED_TRACE(position);
        const auto& button = more->arrayButtons()[position];
        EXPECT_EQ(button->currentTitle(), kTitles[position]);
        EXPECT_TRUE(button->superview());
        EXPECT_EQ(tap(*more, position), kOpens[position]);
        // Only the tapped button stays selected.
        for (int other = 0; other < 10; ++other)
            EXPECT_EQ(more->arrayButtons()[other]->isSelected(), other == position);
    }
}

TEST_F(MoreControllerTest, WithoutReputationTheLaterEntriesMoveUpAndNineButtonsCount)
{
    auto more = openMore(false);
    ASSERT_TRUE(more);
    EXPECT_EQ(more->scrollView()->contentSize().height, 9 * 51 + 6);
    EXPECT_EQ(more->arrayButtons()[2]->currentTitle(), "Points");
    EXPECT_EQ(more->arrayButtons()[8]->currentTitle(), "Support");
    // The array still holds a tenth button, but it is not on the list, so only positions 0 to 8
    // may be tapped.
    EXPECT_FALSE(more->arrayButtons()[9]->superview());
    for (int position = 0; position < 9; ++position) {
        SCOPED_TRACE(position);
        // Positions 0 and 1 keep their meaning; from 2 on, one is added to skip the reputation
        // entry. So 2 looks up index 3, the points table, and 8 looks up index 9, the support.
        EXPECT_EQ(tap(*more, position), kOpens[position > 1 ? position + 1 : position]);
    }
}

// The list scrolls exactly to its last button on every device (a tablet's
// buttons stand twice as far apart): a shorter list would hide the support
// entry under the tab bar, a longer one scroll into empty space.
TEST_F(MoreControllerTest, OnEveryDeviceTheListEndsBelowItsLastButton)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is changed before the screen is opened, so that the list is laid out for it.
        becomeDevice(each, *window);
        for (bool reputation : {true, false}) {
            SCOPED_TRACE(reputation ? "with reputation" : "without reputation");
            auto more = openMore(reputation);
            ASSERT_TRUE(more);
            // With steps of 102 a tablet's list measures 1020 plus the margin with reputation, and
            // 918 plus the margin without.
            const double step = each.idiom == device::UserInterfaceIdiom::Pad ? 102 : 51;
            const int shown = reputation ? 10 : 9;
            EXPECT_EQ(more->scrollView()->contentSize().height, shown * step + MoreController::kBottomMargin);
            const auto& last = more->arrayButtons()[std::size_t(shown - 1)];
            // The same height taken from where the last button really stands, so that the formula
            // and the layout cannot drift apart unnoticed.
            EXPECT_EQ(more->scrollView()->contentSize().height, last->frame().maxY() + MoreController::kBottomMargin);
        }
    }
}

TEST_F(MoreControllerTest, TheClubsBackgroundAndLogoFollowTheClub)
{
    AppConfigManager::sharedManager().setCDNBaseURLCustom("http://127.0.0.1:9/custom/");
    UserManager::sharedManager().setIdTeam(8);
    auto logo = gfx::Image::blank(4, 4);
    auto background = gfx::Image::blank(4, 4);
    // Pictures are cached for club 9 only, while the user still belongs to club 8, so the screen
    // cannot show this logo when it opens.
    for (auto [name, image] : {std::pair{"personalizada.brightness_logo_9.png", logo},
                               std::pair{"personalizada.menu_background_9.jpg", background}})
        VSMImageManager::sharedManager()->saveImageInMemoryCache(image, *AppConfigManager::CDNBaseURLWithImageName(name));
    auto more = openMore(true);
    EXPECT_NE(more->imgLogo()->image(), logo);

    UserManager::sharedManager().setIdTeam(9);
    // The screen is already open, so the notification is its cue to read the new club. Both
    // pictures must be in place when the post returns.
    base::NotificationCenter::defaultCenter().post(kFranchiseChangedValue);
    EXPECT_EQ(more->imgLogo()->image(), logo);
    EXPECT_EQ(more->backgroundImage()->image(), background);

    // No content network: the logo goes, the background stays.
    AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
    AppConfigManager::sharedManager().setCDNBaseURL(std::nullopt);
    base::NotificationCenter::defaultCenter().post(kFranchiseChangedValue);
    EXPECT_EQ(more->imgLogo()->image(), nullptr);
    EXPECT_EQ(more->backgroundImage()->image(), background);
}

TEST_F(MoreControllerTest, TheBannerTakesItsHeightFromTheList)
{
    auto more = openMore(true);
    // The height is measured rather than written down, so the test holds whatever the size of the
    // window: the banner takes 50 points and must give back exactly those.
    const double height = more->scrollView()->frame().height();
    more->adViewDidAppear();
    EXPECT_EQ(more->scrollView()->frame().height(), height - 50);
    more->adViewDidDisappear();
    EXPECT_EQ(more->scrollView()->frame().height(), height);
}

} // namespace
