/*
 * Tests the screen that sells places in league divisions, from the league screen in state 3 to the
 * purchase and its answer. openVacancies stores a season, queues it on the test server, opens the
 * league and taps the vacancies button; buyFirst taps the first card and confirms the question.
 * The confirmation sends the request, so the answer to a purchase has to be queued before
 * buyFirst. After that the tests read the cards, the form that was sent, the topmost message or
 * the navigation stack.
 */
#include "screens/leagues/VacanciesViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMScrollView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/leagues/LeagueState3.h"
#include "screens/leagues/VacancieView.h"
#include "tests/screens/leagues/LeagueViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

Json vacancy(int division, int cost, int places)
{
    return {{"division", division}, {"coste", cost}, {"cantidad", places}};
}

class VacanciesViewControllerTest : public LeagueViewTest {
protected:
    // The countdown also serves as a marker: a test that passes something other than 86000 can
    // tell the season of an answer from the one loaded first.
    static Json seasonProcessed(Json vacancies, int countdown = 86000)
    {
        return {{"estado", 3}, {"countdown", countdown}, {"vacantes", std::move(vacancies)}};
    }

    // The league screen in state 3, then its vacancies button.
    std::shared_ptr<VacanciesViewController> openVacancies(const Json& vacancies)
    {
        const Json leagues = payload(seasonProcessed(vacancies));
        // The stored league and the server's answer are the same data, so the screen shows the
        // same season from either.
        storeLeague(leagues);
        enqueueLeague(leagues);
        league = open();
        // Null stands for any step that failed on the way, so a test asserts on the result before
        // it uses the screen.
        if (!league || !waitForLeagueRequests(1))
            return nullptr;
        advance(1.0);
        if (!tap(*league->viewState3()->btnVacantes()))
            return nullptr;
        advance(1.0);
        return KLViewController::isThisControllerAdded<VacanciesViewController>();
    }

    // Sorted by position, so that the tests can go by index whatever order visibleViews has. Only
    // visible views are looked at: a card scrolled out of sight is not counted.
    static std::vector<std::shared_ptr<VacancieView>> cards(const VacanciesViewController& screen)
    {
        std::vector<std::shared_ptr<VacancieView>> found;
        for (const auto& item : screen.scrollView()->visibleViews())
            if (auto card = std::dynamic_pointer_cast<VacancieView>(item))
                found.push_back(card);
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
        return found;
    }

    // Takes the last message as the one on top. Null when there is none, which buyFirst turns into
    // a failed assertion, as the cast of a null pointer stays null.
    std::shared_ptr<ErrorMessageOverlay> topMessage() const
    {
        auto all = messages();
        return all.empty() ? nullptr : all.back();
    }

    // Buys the first card and answers yes.
    void buyFirst(const VacanciesViewController& screen)
    {
        // The screen must show at least one card, since front() of an empty vector is undefined.
        auto card = cards(screen).front();
        ASSERT_TRUE(tap(*card->btnBuyVacancies()));
        finishAnimations();
        auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(topMessage());
        ASSERT_TRUE(question);
        ASSERT_TRUE(tap(*question->btnRemove()));
    }

    std::shared_ptr<LeagueViewController> league;
};

TEST_F(VacanciesViewControllerTest, TheStateThreeButtonOpensTheVacanciesAsCards)
{
    auto screen = openVacancies(Json::array({vacancy(2, 150, 3), vacancy(11, 1200, 1), vacancy(1, 2500, 2)}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(league->viewState3()->vacanciesViewControler(), screen);
    EXPECT_EQ(screen->lblTitVacancies()->text(), "Places on sale");
    EXPECT_EQ(header->lblCurrentController()->text(), "vacancies");
    auto shown = cards(*screen);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->lblDivision()->text(), "2nd");
    EXPECT_EQ(shown[0]->divisionBadge(), "division_2a.png");
    EXPECT_EQ(shown[0]->lblVacancies()->text(), "3 vacancies");
    EXPECT_EQ(shown[0]->lblShields()->text(), "150 shields");
    EXPECT_EQ(shown[0]->btnBuyVacancies()->currentTitle(), "Buy");
    EXPECT_EQ(shown[1]->divisionBadge(), "division_Da.png");
    // Built with the formatter, so the test does not fix how the thousands of 1200 are written.
    EXPECT_EQ(shown[1]->lblShields()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200) + " shields");
    EXPECT_EQ(shown[2]->btnBuyVacancies()->tag(), 2);
    // Three a row: the third card beside the first two, none below.
    EXPECT_LT(shown[0]->center().x, shown[1]->center().x);
    EXPECT_LT(shown[1]->center().x, shown[2]->center().x);
    EXPECT_EQ(shown[0]->center().y, shown[2]->center().y);
}

TEST_F(VacanciesViewControllerTest, APurchaseIsAskedOnlyWithTheShieldsItCosts)
{
    // The two sides of the limit for a price of 150: having exactly 150 is enough, 149 is one
    // short.
    struct Case {
        int shields;
        bool asked;
    } cases[] = {{150, true}, {149, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shields);
        UserManager::sharedManager().setShields(c.shields);
        // A card works without the vacancies screen: it brings up the question or the refusal by
        // itself when tapped.
        auto card = VacancieView::make();
        card->fillWithDictionary(vacancy(2, 150, 3));
        window->addSubview(card);
        ASSERT_TRUE(tap(*card->btnBuyVacancies()));
        card->removeFromSuperview();
        finishAnimations();
        auto message = topMessage();
        ASSERT_TRUE(message);
        if (c.asked) {
            auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(message);
            ASSERT_TRUE(question);
            EXPECT_EQ(lastMessageText(), "Buy a place in the 2nd division for 150 shields?");
            EXPECT_FALSE(question->btnRemove()->isHidden());
            EXPECT_EQ(question->btnRemove()->currentTitle(), "Buy");
        } else {
            EXPECT_EQ(lastMessageText(), "Not enough shields");
        }
        // Otherwise a message of this turn could pass for the next turn's.
        for (const auto& shown : messages())
            shown->removeFromSuperview();
    }
    // The question was never answered with yes, so nothing may have been sent in either case.
    EXPECT_TRUE(leagueRequests().empty());
}

TEST_F(VacanciesViewControllerTest, APurchaseSendsTheDivisionAndThePrice)
{
    auto screen = openVacancies(Json::array({vacancy(2, 150, 3), vacancy(4, 60, 1)}));
    ASSERT_TRUE(screen);
    server.server().enqueue("liga", standin::Answer::json(
                                        {{"status", 0}, {"datos", seasonProcessed(Json::array({vacancy(2, 150, 2)}))}}));
    buyFirst(*screen);
    // The first request loads the league, the second is the purchase.
    ASSERT_TRUE(waitForLeagueRequests(2));
    const auto form = leagueRequests().back();
    EXPECT_EQ(form.at("op"), "compra_vacante");
    EXPECT_EQ(form.at("division"), "2");
    // The price of one place, not of the three on sale, which would be 450.
    EXPECT_EQ(form.at("escudos"), "150");
}

// One answer to a purchase and what must follow. cardsAfter is compared only when the screen
// stays, so it has no effect in the cases that go back.
struct AnswerCase {
    const char* name;
    int status;
    Json left;
    bool stays;
    std::size_t cardsAfter;
};

TEST_F(VacanciesViewControllerTest, ThePurchaseAnswerShowsWhatIsLeftOrGoesBack)
{
    const Json three = Json::array({vacancy(2, 150, 3), vacancy(4, 60, 1), vacancy(5, 40, 2)});
    // The screen stays while status 0 leaves something on sale, and also on a refusal, which keeps
    // the three old cards. It goes back when nothing is left and on status 99, even with a vacancy
    // remaining. A single vacancy may come as a bare record instead of a list of one.
    const AnswerCase cases[] = {
        {"two left", 0, Json::array({vacancy(2, 150, 2), vacancy(4, 60, 1)}), true, 2},
        {"one left as a record", 0, vacancy(4, 60, 1), true, 1},
        {"none left", 0, Json::array(), false, 0},
        {"status 99 with some left", 99, Json::array({vacancy(4, 60, 1)}), false, 0},
        {"refused by the server", 3, Json::array(), true, 3},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An answer left over from one turn would otherwise be served to the next.
        server.server().clearQueuedAnswers();
        auto screen = openVacancies(three);
        ASSERT_TRUE(screen);
        // Requests add up over the turns, so the purchase is awaited as one more than were sent up
        // to here.
        const std::size_t sent = leagueRequests().size();
        Json answer = {{"status", c.status}, {"datos", seasonProcessed(c.left, 777)}};
        if (c.status == 3)
            answer = {{"status", 3}};
        server.server().enqueue("liga", standin::Answer::json(answer));
        buyFirst(*screen);
        ASSERT_TRUE(waitForLeagueRequests(sent + 1));
        advance(1.0);
        const bool onTop = tabBar->getNavigationForSelection(0)->topViewController() == screen;
        EXPECT_EQ(onTop, c.stays);
        if (c.stays) {
            EXPECT_EQ(cards(*screen).size(), c.cardsAfter);
        } else {
            // The league screen draws the season from the answer.
            const auto& state3 = league->viewState3();
            // The last subview lies in front, so state 3 is the view the user sees.
            EXPECT_EQ(league->view()->subviews().back(), state3);
            EXPECT_EQ(VSMSafeAccess::vsm_intForKey(league->dataDictionary(), "countdown"), 777);
            EXPECT_EQ(state3->vacanciesArray().size(), c.left.size());
            // Under status 99 one vacancy is left and the view stays visible; with none left it is
            // hidden.
            EXPECT_EQ(state3->viewVacantes()->isHidden(), c.left.empty());
        }
        if (c.status == 3) {
            EXPECT_EQ(lastMessageText(), "Not enough shields");
            EXPECT_FALSE(screen->dictDataUpdated());
        }
        for (const auto& shown : messages())
            shown->removeFromSuperview();
        tabBar->getNavigationForSelection(0)->popToRootViewController(false);
        advance(1.0);
        // The manager is shared and outlives the turn, so this keeps the update time of one turn
        // from reaching the next.
        LeagueManager::sharedManager().setLastUpdateLeague(0);
    }
}

TEST_F(VacanciesViewControllerTest, SnapshotOfTheVacancies)
{
    useRenderedPictures();
    // Four cards at three a row, so the picture shows a second row too.
    auto screen = openVacancies(Json::array({vacancy(1, 2500, 1), vacancy(2, 1500, 2), vacancy(3, 900, 4),
                                             vacancy(11, 150, 12)}));
    ASSERT_TRUE(screen);
    snapshot("league_vacancies.png");
}

} // namespace
