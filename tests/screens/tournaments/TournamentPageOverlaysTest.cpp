#include "screens/tournaments/TournamentView.h"

#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"
#include "screens/tournaments/EliminatoriesScrollview.h"
#include "screens/tournaments/EliminatoryMatchView.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentAwardView.h"
#include "screens/tournaments/TournamentAwardsOverlay.h"
#include "screens/tournaments/TournamentScoreboardOverlay.h"
#include "screens/tournaments/TournamentViewController.h"
#include "tests/screens/tournaments/BracketTestSupport.h"
#include "tests/screens/tournaments/TournamentOverlayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// A pack's tournament pages against the stand-in server, with the overlays
// their standings and prize buttons open.
class TournamentPageOverlaysTest : public TournamentOverlayTest {
protected:
    void SetUp() override
    {
        TournamentOverlayTest::SetUp();
        root->removeFromSuperview();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        requests.setLoadingHandler(KLRequestHandler::sharedHandler());
    }

    static Json tournament(int id, int type, int round, Json extra)
    {
        Json dict = {{"id", id},        {"nombre", "Cup " + std::to_string(id)}, {"tipo", type}, {"estado", 0},
                     {"jornada_actual", round}, {"total_jornadas", 3},          {"cooldown", 0},
                     {"recompensas", {{"oro", Json::array({{{"tipo", 2}, {"cantidad", 900}}})},
                                      {"plata", Json::array({{{"tipo", 2}, {"cantidad", 500}}})},
                                      {"bronce", Json::array({{{"tipo", 2}, {"cantidad", 100}}})}}}};
        dict.update(extra);
        return dict;
    }

    // The pages of a pack whose list answers with these tournaments, or as
    // the server's fixtures have it.
    std::vector<std::shared_ptr<TournamentView>> openPages(const Json& tournaments = nullptr)
    {
        if (!tournaments.is_null())
            server.server().enqueue("torneos", standin::Answer::json({{"status", 0},
                                                                      {"datos", {{"ultimo_torneo", 0}, {"torneos", tournaments}}}}));
        showTabBar();
        // As at login, the home learns the club before a screen opens over
        // it: its first drawing selects the home tab and would close one
        // opened before (an answer's user record brings the club).
        if (const int club = UserManager::sharedManager().idTeam(); club != 0)
            UserManager::sharedManager().setIdTeam(club);
        advance(0.1);
        auto screen = TournamentViewController::createControllerAutomaticallyWithNibName(TournamentViewController::kNibName,
                                                                                         "206");
        std::vector<std::shared_ptr<TournamentView>> found;
        if (!screen)
            return found;
        // The pages come with the answer (a large one takes a while to read).
        runUntil([&] { return !screen->scrollView()->visibleViews().empty(); }, 20.0);
        advance(1.5);
        for (const auto& item : screen->scrollView()->visibleViews())
            if (auto page = std::dynamic_pointer_cast<TournamentView>(item))
                found.push_back(page);
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
        screenShown = screen;
        return found;
    }

    // Turns the strip to the page of `index`, as a swipe does, and taps at
    // the centre of the button `button` picks on it, checking that the tap
    // reaches it.
    bool tapOnPage(int index, const std::shared_ptr<ui::Button>& (TournamentView::*button)() const)
    {
        auto& strip = *screenShown->scrollView();
        // Animated, as a swipe's snap is: the strip gives its pages back their
        // touches once the scroll has come to rest.
        strip.setContentOffset({strip.frame().size.width * index, 0}, true);
        advance(ui::ScrollView::kScrollAnimationDuration + 0.2);
        for (const auto& item : strip.visibleViews())
            if (auto page = std::dynamic_pointer_cast<TournamentView>(item); page && page->positionInScroll() == index)
                return tap(*((*page).*button)());
        return false;
    }

    template <class T>
    std::shared_ptr<T> shownOverlay() const
    {
        return std::dynamic_pointer_cast<T>(topOverlay());
    }

    std::shared_ptr<TournamentViewController> screenShown;
};

TEST_F(TournamentPageOverlaysTest, TheStandingsButtonOpensTheGroupsOrTheBracketByTheRound)
{
    const Json groups = {{"clasificacion", {{"A", Json::array({{{"id", 5}, {"nombre", "Five"}, {"grupo", "A"}}})}}}};
    const Json knockout = {{"jornadas", BracketFixtures::bracket(-5)}};
    auto pages = openPages(Json::array({tournament(1, Tournament::kTypeGroups, -2, groups),
                                        tournament(2, Tournament::kTypeGroups, -5, knockout),
                                        tournament(3, Tournament::kTypeLeague, 2,
                                                   {{"clasificacion", Json::array({{{"id", 9}, {"nombre", "Nine"}}})}})}));
    ASSERT_EQ(pages.size(), 3u);

    ASSERT_TRUE(tapOnPage(0, &TournamentView::btnRanking));
    auto standings = shownOverlay<TournamentScoreboardOverlay>();
    ASSERT_TRUE(standings);
    EXPECT_EQ(standings->arrayGroupChars(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(standings->tableView()->numberOfRowsInSection(0), 1);
    finishAnimations();
    standings->hide();
    finishAnimations();

    ASSERT_TRUE(tapOnPage(1, &TournamentView::btnRanking));
    auto bracket = shownOverlay<ChampionsEliminatoryScoreboard>();
    ASSERT_TRUE(bracket);
    EXPECT_EQ(bracket->currentRoundSeeing(), -5);
    EXPECT_EQ(bracket->lblState()->text(), "Quarter-finals");
    EXPECT_EQ(bracket->scrollView()->arrayMatchViews().size(), 8u);
    finishAnimations();
    bracket->hide();
    finishAnimations();

    ASSERT_TRUE(tapOnPage(2, &TournamentView::btnRanking));
    auto league = shownOverlay<TournamentScoreboardOverlay>();
    ASSERT_TRUE(league);
    EXPECT_EQ(league->tableView()->numberOfRowsInSection(0), 1);
    // The page answers nothing when the standings close.
    finishAnimations();
    ASSERT_TRUE(tap(*league->btnContinuar()));
    EXPECT_FALSE(league->isShowing());
}

TEST_F(TournamentPageOverlaysTest, ThePrizeButtonPagesThroughTheTiers)
{
    auto pages = openPages(Json::array({tournament(4, Tournament::kTypeLeague, 1, Json::object())}));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_TRUE(pages[0]->btnAward());
    ASSERT_TRUE(tapOnPage(0, &TournamentView::btnAward));
    auto tiers = shownOverlay<TournamentAwardsOverlay>();
    ASSERT_TRUE(tiers);
    ASSERT_EQ(tiers->arrayAwards().size(), 3u);
    EXPECT_EQ(tiers->arrayAwards()[0]->name(), "Gold");
    EXPECT_EQ(tiers->arrayAwards()[1]->name(), "Silver");
    EXPECT_EQ(tiers->arrayAwards()[2]->name(), "Bronze");
    EXPECT_EQ(tiers->arrayAwards()[0]->money(), 900);
}

TEST_F(TournamentPageOverlaysTest, EachKnockoutRoundOfTheLocalPlayFixturesOpensItsBracket)
{
    ASSERT_TRUE(server.server().setFixtureVariant("tournament-knockout"));
    UserManager::sharedManager().setUserId("1");
    UserManager::sharedManager().setIdTeam(1);
    auto pages = openPages();
    struct Expected {
        int round;
        std::string label;
        std::size_t ties;
    };
    const Expected expected[] = {{-7, "Round of 32", 16}, {-6, "Round of 16", 24}, {-5, "Quarter-finals", 28},
                                 {-4, "Semi-finals", 30}, {-3, "Final", 32},       {-10, "Final", 32}};
    ASSERT_EQ(pages.size(), std::size(expected));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        ASSERT_TRUE(tapOnPage(int(i), &TournamentView::btnRanking));
        auto bracket = shownOverlay<ChampionsEliminatoryScoreboard>();
        ASSERT_TRUE(bracket);
        EXPECT_EQ(bracket->lblState()->text(), expected[i].label);
        auto& scroll = *bracket->scrollView();
        EXPECT_EQ(scroll.arrayMatchViews().size(), expected[i].ties);
        // The user's tie of the round is the one in view, lit.
        auto mine = scroll.getViewOfRound(expected[i].round);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(mine->imgLocalBackground()->isHighlighted() || mine->imgVisitorBackground()->isHighlighted());
        finishAnimations();
        // Framed on the round its title names: that tie lies whole in the
        // bracket's view, as the window shows it.
        advance(1.0);
        const gfx::Rect seen = scroll.convertRectToView(scroll.bounds(), window.get());
        const gfx::Rect tie = mine->convertRectToView(mine->bounds(), window.get());
        EXPECT_TRUE(tie.minX() >= seen.minX() - 0.5 && tie.maxX() <= seen.maxX() + 0.5 && tie.minY() >= seen.minY() - 0.5 &&
                    tie.maxY() <= seen.maxY() + 0.5)
            << "the tie at [" << tie.x() << " " << tie.y() << " " << tie.width() << " " << tie.height()
            << "], the view shows [" << seen.x() << " " << seen.y() << " " << seen.width() << " " << seen.height() << "]";
        bracket->hide();
        finishAnimations();
    }
}

} // namespace
