/*
 * Checks the big footballer card: the points and level breakdown it shows, the single card allowed
 * on the window, and the sale of a footballer. A dictionary from striker becomes a Footballer,
 * which shown puts on a fresh card, closing the one before. A sale runs from the card's sell
 * button to a question overlay whose type depends on the playing state. Its confirm button then
 * leads either to the screen that frees a busy footballer or to the sale delegate. The last
 * fixtures only draw pictures of the card.
 */
#include "screens/squad/FootballerCardBigView.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/AppConfigManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/PointsCell.h"
#include "screens/squad/records/Footballer.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using VSMFormat::vsm_stringWithDecimalFormatFromInt;
// Expected numbers pass through the app's own formatter, so they match in whatever locale the
// tests run.
std::string decimal(int value) { return vsm_stringWithDecimalFormatFromInt(value); }

// Stands in for the screen that carries out a sale: it records the ids in order, so a sale
// reported twice would show as two entries.
class Seller : public PlayerSoldDelegate {
public:
    void sellPlayerWithID(int id) override { sold.push_back(id); }
    std::vector<int> sold;
};

std::shared_ptr<Footballer> ownFootballer(Json dict)
{
    return Footballer::makeFootballerWithDictionary(dict, Footballer::kTypeOwnSquad, Footballer::Reminders::Never);
}

// A forward of the own squad in the given playing state, with points rows.
Json striker(int playing)
{
    // The figures are chosen to add up to distinct totals. Attack is 12 + 40 + 5 + 1000 = 1057 at
    // the present level and 1063 with the new level's 46; defence with the new level is 3 + 23 + 4
    // + 2 = 32.
    return {{"id", "77"}, {"nombre", "Rafa"}, {"posicion", 4}, {"id_equipo_real", 3}, {"nivel", 4},
        {"convocado", playing}, {"resultado", "W 2-1, L 0-3"}, {"ataque_ptos", 12}, {"defensa_ptos", 3},
        {"ataque_nivel", 40}, {"defensa_nivel", 20}, {"new_ataque_nivel", 46}, {"new_defensa_nivel", 23},
        {"ataque_ef", 5}, {"defensa_ef", 4}, {"ataque_vg", 1000}, {"defensa_vg", 2},
        {"info_partido",
            Json::array({{{"puntos", 6}, {"tipo", "gol"}, {"parametro", ""}},
                {{"puntos", 4.8}, {"tipo", "goles"}, {"parametro", 2}}})}};
}

// The texts the big card and its questions show.
void addBigCardTexts(Json& texts)
{
    // The three dollar signs mark where a value goes: a level, a club's name or a row's parameter.
    texts["puntos"] = {{"ptos_fantasy_partido", "Match-day points"}, {"ptos_fantasy", "Points"},
        {"ptos_nivel", "Level $$$"}, {"ptos_ef", "Fitness"}, {"ptos_vg", "Equipment"},
        {"no_juega", "Did not play for $$$"}, {"gol", "Goal"}, {"goles", "$$$ goals"}};
    texts["comun"]["total"] = "Total";
    texts["ficha_equipo"] = {{"vender_jugador", "Sell player"}, {"recupera_ficha", "You get back $$$'s slot"},
        {"vender", "Sell"}, {"vender_pregunta", "Sell $$$?"}};
    texts["error"]["no_vender_alineado"] = "He is in the line-up";
    texts["error"]["no_vender_entrenando"] = "He is training";
    texts["error"]["no_vender_mejorando"] = "He is improving";
    texts["seccion"]["alineacion"] = "Line-up";
}

class FootballerCardBigViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
        // Club 3 is the only one known, which lets a test use another id for a club without a
        // name.
        AppConfigManager::sharedManager().setDictCoorporativeTeams(
            RealTeam::makeDictionaryOfRealTeamsWithDictionary({{"3", {{"nombre", "Atlético Sur"}}}}));
        Json texts = screenTexts();
        addBigCardTexts(texts);
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppNavigator::install();
        AppCardMakers::install();
    }

    static std::shared_ptr<Footballer> footballer(Json dict) { return ownFootballer(std::move(dict)); }

    // One big card shows at a time: the one this shows before closes first.
    std::shared_ptr<FootballerCardBigView> shown(Json dict, const char* nib = FootballerCardBigView::kNibName)
    {
        // The opening below shows nothing while another big card is up, so the previous one has to
        // be hidden first. It may already be gone, in which case there is nothing to close.
        if (auto previous = lastShown_.lock())
            previous->hide();
        auto big = FootballerCardBigView::make(nib);
        big->showFootballerBigCardViewWithFootballer(footballer(std::move(dict)));
        finishAnimations();
        lastShown_ = big;
        return big;
    }

    // Counts only cards that are still showing, so one that has been hidden but remains on the
    // window is left out.
    int bigCardsOnWindow() const
    {
        int count = 0;
        for (const auto& view : window->subviews())
            if (auto big = std::dynamic_pointer_cast<FootballerCardBigView>(view); big && big->isShowing())
                ++count;
        return count;
    }

    // Asks the card for its cells directly, row by row, so the result does not depend on which
    // rows the table has laid out or scrolled into view.
    std::vector<std::pair<std::string, std::string>> pointsRows(FootballerCardBigView& big)
    {
        std::vector<std::pair<std::string, std::string>> rows;
        auto& table = *big.tableInfoPuntos();
        for (int i = 0; i < table.numberOfRowsInSection(0); ++i) {
            auto cell = std::dynamic_pointer_cast<PointsCell>(big.tableViewCellForRowAtIndexPath(table, {0, i}));
            rows.emplace_back(cell->lblPoints()->text(), cell->lblType()->text());
        }
        return rows;
    }

    // Null when no overlay is up or the top one is of another kind, so tests assert it before they
    // use the question.
    std::shared_ptr<ErrorCustomMessageOverlay> question() const
    {
        return std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(topOverlay());
    }

private:
    // Weak, so the fixture does not keep a card alive after the test and the window have let go of
    // it.
    std::weak_ptr<FootballerCardBigView> lastShown_;
};

// A card tapped twice quickly reports both touches (each 0.2 s after it):
// the second opening finds the first big card up and shows nothing, on
// every screen a card opens one from. Once that card has closed, a touch
// opens the next.
TEST_F(FootballerCardBigViewTest, ACardTappedTwiceQuicklyOpensOneBigCard)
{
    // The callback builds a new footballer at each touch, so a second big card cannot be held back
    // by the record being the same.
    auto card = CardMakers::makeCard(FootballerCardView::kSmallNibName, footballer(striker(0)), [] {
        Navigator::shared().showFootballerBigCard(footballer(striker(0)));
    });
    ASSERT_TRUE(card);
    card->setFrame({20, 200, card->frame().width(), card->frame().height()});
    window->addSubview(card);
    ASSERT_TRUE(queueDoubleTapAtCentre(*window, *card));
    // Both touches have to be delivered before the clock moves on; the extra 0.01 below then takes
    // it just past the delay of the later one.
    ASSERT_TRUE(runUntil([&] { return !window->hasQueuedTouches(); }));
    advance(FootballerCardView::kTouchDelay + 0.01);
    finishAnimations();
    EXPECT_EQ(bigCardsOnWindow(), 1);

    for (const auto& view : window->subviews())
        if (auto big = std::dynamic_pointer_cast<FootballerCardBigView>(view))
            big->hide();
    finishAnimations();
    EXPECT_EQ(bigCardsOnWindow(), 0);
    // The card must lie on top again, because the tap goes through the window at the card's centre
    // and would otherwise reach whatever covers it.
    window->bringSubviewToFront(card);
    ASSERT_TRUE(tapCentre(*window, *card));
    advance(FootballerCardView::kTouchDelay + 0.01);
    EXPECT_EQ(bigCardsOnWindow(), 1);
}

TEST_F(FootballerCardBigViewTest, AnImprovingFootballerShowsHisNextLevelAndItsParts)
{
    auto big = shown(striker(3));
    EXPECT_TRUE(big->isShowing());
    EXPECT_EQ(big->type(), FootballerCardBigView::kAskSale);
    ASSERT_TRUE(big->card());
    EXPECT_EQ(big->card()->superview(), big->viewInside());
    EXPECT_TRUE(big->card()->isBig());
    // The id arrives as the string "77" and is read as a number.
    EXPECT_EQ(big->card()->footballer()->idUserFootballer(), 77);
    // 15 is the attack's 12 match-day points and the defence's 3.
    EXPECT_EQ(big->txtPoints()->text(), "Match-day points: 15");
    EXPECT_EQ(big->lblPoints()->text(), "W 2-1, L 0-3");
    // State 3 means improving: the card shows level 4 + 1 and takes the new level's 46 and 23 in
    // place of 40 and 20.
    EXPECT_EQ(big->txtLevel()->text(), "Level 5");
    EXPECT_EQ(big->lblAttackLevel()->text(), "46");
    EXPECT_EQ(big->lblDefenseLevel()->text(), "23");
    EXPECT_EQ(big->lblAttackEquipments()->text(), decimal(1000)) << "in the locale's format";
    EXPECT_EQ(big->lblTotalAttack()->text(), decimal(1063));
    EXPECT_EQ(big->lblTotalDefense()->text(), "32");
    EXPECT_EQ(big->txtTotal()->text(), "Total");

    auto resting = shown(striker(0));
    EXPECT_EQ(resting->txtLevel()->text(), "Level 4");
    EXPECT_EQ(resting->lblAttackLevel()->text(), "40");
    EXPECT_EQ(resting->lblTotalAttack()->text(), decimal(1057));
}

TEST_F(FootballerCardBigViewTest, PointsRowsShowTheirTitlesWithTheParameterInPlace)
{
    Json dict = striker(0);
    // A string and an array among the rows are passed over without ending the list: the valid row
    // after them still appears.
    dict["info_partido"].push_back("not a row");
    dict["info_partido"].push_back(Json::array({1, 2}));
    // The largest unsigned 64-bit value must be printed in full, which it could not be after
    // passing through a signed or narrower type. The 4.8 of an ordinary row loses its fraction and
    // shows as 4.
    dict["info_partido"].push_back({{"puntos", 18446744073709551615ULL}, {"tipo", "gol"}, {"parametro", ""}});
    auto big = shown(dict);
    EXPECT_EQ(pointsRows(*big), (std::vector<std::pair<std::string, std::string>> {
                                    {"6", "Goal"}, {"4", "2 goals"}, {"18446744073709551615", "Goal"}}));
    EXPECT_EQ(big->lblNoPlay()->text(), "");

    // The toggles open and close the table and the breakdown.
    EXPECT_TRUE(big->viewInfoPuntos()->isHidden());
    ASSERT_TRUE(tap(*big->btnInfoPoints()));
    EXPECT_FALSE(big->viewInfoPuntos()->isHidden());
    ASSERT_TRUE(tap(*big->btnInfoPoints()));
    EXPECT_TRUE(big->viewInfoPuntos()->isHidden());
    // The breakdown's starting state is read and not assumed: the test asks only that one tap
    // turns it round.
    const bool breakdown = big->viewPuntosFantasy()->isHidden();
    ASSERT_TRUE(tap(*big->btnPoints()));
    EXPECT_NE(big->viewPuntosFantasy()->isHidden(), breakdown);
}

TEST_F(FootballerCardBigViewTest, AFootballerWithoutRowsDidNotPlayForHisClub)
{
    struct Case {
        Json rows;
        int club;
        const char* text;
    };
    // An empty list, null, a string and a list holding only a number all count as no rows. For
    // club 99 no name is found, so the marker stays in the text.
    for (const Case& c :
        {Case{Json::array(), 3, "Did not play for Atlético Sur"}, Case{Json(), 3, "Did not play for Atlético Sur"},
            Case{Json("garbage"), 3, "Did not play for Atlético Sur"},
            Case{Json::array({7}), 3, "Did not play for Atlético Sur"},
            Case{Json::array(), 99, "Did not play for $$$"}}) {
        SCOPED_TRACE(c.rows.dump() + " club " + std::to_string(c.club));
        Json dict = striker(0);
        dict["info_partido"] = c.rows;
        dict["id_equipo_real"] = c.club;
        auto big = shown(dict);
        EXPECT_EQ(big->tableInfoPuntos()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(big->lblNoPlay()->text(), c.text);
    }
}

TEST_F(FootballerCardBigViewTest, TheSellFileShowsTheSellSection)
{
    auto big = shown(striker(0), FootballerCardBigView::kSellNibName);
    ASSERT_TRUE(big->btnSellPlayer());
    EXPECT_EQ(big->txtSellPlayer()->text(), "Sell player");
    EXPECT_EQ(big->txtYouGet()->text(), "You get back Rafa's slot");
    EXPECT_EQ(big->btnSellPlayer()->currentTitle(), "Sell");
    EXPECT_EQ(big->lblPlayerCost()->text(), "");
    // Outlets of the sell section are empty in the plain file, so code that uses the button must
    // allow for its absence.
    EXPECT_FALSE(shown(striker(0))->btnSellPlayer()) << "the plain file has no sell section";
}

// Busy footballers are refused with the way to the screen that frees them;
// a free one is asked about and handed to the delegate.
TEST_F(FootballerCardBigViewTest, SellingAsksTheQuestionOfTheFootballersState)
{
    struct Case {
        int playing;
        int type;
        const char* message;
        const char* action;
    };
    // States 1, 4 and 3 are busy and get types 20, 22 and 23 with a button that leads elsewhere.
    // States 0 and 2 are free and share type 12, the real sale question.
    for (const Case& c : {Case{1, 20, "He is in the line-up", "See"}, Case{4, 22, "He is training", "See"},
             Case{3, 23, "He is improving", "See"}, Case{0, 12, "Sell Rafa?", "Sell"},
             Case{2, 12, "Sell Rafa?", "Sell"}}) {
        SCOPED_TRACE(c.playing);
        auto big = shown(striker(c.playing), FootballerCardBigView::kSellNibName);
        ASSERT_TRUE(tap(*big->btnSellPlayer()));
        finishAnimations();
        auto asked = question();
        ASSERT_TRUE(asked);
        EXPECT_EQ(big->type(), c.type);
        EXPECT_EQ(asked->type(), c.type);
        EXPECT_EQ(asked->txtView()->text(), c.message);
        EXPECT_EQ(asked->btnRemove()->currentTitle(), c.action);
        // The question carries the very same footballer object as the card, not an equal copy.
        EXPECT_EQ(asked->footballer(), big->footballer());
        // Cancelled: the big card stays with its question's type.
        ASSERT_TRUE(tap(*asked->btnKeep()));
        finishAnimations();
        EXPECT_TRUE(big->isShowing());
        EXPECT_EQ(big->type(), c.type);
        // Closed before the next pass, since a big card still showing would stop the next one from
        // opening.
        big->hide();
        finishAnimations();
    }
}

TEST_F(FootballerCardBigViewTest, YesToABusyFootballerOpensTheScreenThatFreesHimAndClosesEveryOverlay)
{
    // Saying yes switches tabs and pushes a screen, so the tab bar has to exist before the
    // question is answered.
    showTabBar();
    struct Case {
        int playing;
        int child;
    };
    for (const Case& c : {Case{1, ClubController::kAlignment}, Case{4, ClubController::kTraining},
             Case{3, ClubController::kImprovePlayer}}) {
        SCOPED_TRACE(c.playing);
        // Each pass starts from tab 0; otherwise the club tab left selected by the pass before
        // would satisfy the check on tab 1.
        tabBar->setSelectedIndex(0);
        advance(1.0);
        // Made anew in each pass, so the expected count of 1 covers this answer alone.
        NotificationCounter closing(ScreenOverlay::kMustBeClosedNotification);
        auto big = shown(striker(c.playing), FootballerCardBigView::kSellNibName);
        ASSERT_TRUE(tap(*big->btnSellPlayer()));
        finishAnimations();
        ASSERT_TRUE(question());
        ASSERT_TRUE(tap(*question()->btnRemove()));
        advance(1.0);
        EXPECT_EQ(closing.count, 1);
        EXPECT_FALSE(big->isShowing());
        EXPECT_FALSE(topOverlay()) << "every overlay closed";
        EXPECT_EQ(big->type(), FootballerCardBigView::kAskSale);
        EXPECT_EQ(tabBar->selectedIndex(), 1);
        const auto stack = tabBar->navClub()->viewControllers();
        // The club's root screen and at least one opened on top of it; with the root alone, back()
        // would give the wrong screen.
        ASSERT_GE(stack.size(), 2u);
        const auto* opened = dynamic_cast<KLViewController*>(stack.back().get());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->getSelection(), 1);
        // Takes the opened screen off again, so the next pass cannot mistake it for its own.
        tabBar->navClub()->popToRootViewController(false);
        advance(1.0);
    }
}

TEST_F(FootballerCardBigViewTest, AConfirmedSaleGoesToTheDelegateOnlyWhenThereIsOne)
{
    auto big = shown(striker(0), FootballerCardBigView::kSellNibName);
    ASSERT_TRUE(tap(*big->btnSellPlayer()));
    finishAnimations();
    ASSERT_TRUE(tap(*question()->btnRemove()));
    finishAnimations();
    EXPECT_TRUE(big->isShowing()) << "no delegate: nothing happens";

    // The same card is still open after the unanswered sale, so the delegate can be set on it and
    // the question asked again.
    auto seller = std::make_shared<Seller>();
    big->setDelegate(seller);
    ASSERT_TRUE(tap(*big->btnSellPlayer()));
    finishAnimations();
    ASSERT_TRUE(tap(*question()->btnRemove()));
    finishAnimations();
    // Exactly one entry: the first confirmation, made without a delegate, is not kept and
    // delivered later.
    EXPECT_EQ(seller->sold, std::vector<int> {77});
    EXPECT_FALSE(big->isShowing());
    // After a completed sale the type goes back to its starting value, unlike after a cancelled
    // question.
    EXPECT_EQ(big->type(), FootballerCardBigView::kAskSale);
}

// Pictures of the big card for people to look at, drawn with the rendered
// pictures of the build when it has them.
class BigCardSnapshot : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // This fixture builds on OverlayTest, without the navigator and tab bar setup, so the big
        // card's texts are added to that fixture's own set.
        Json texts = OverlayTest::texts();
        addBigCardTexts(texts);
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    // Writes the card twice, first as it opens and then with the points table unfolded by a tap on
    // its button.
    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        Json dict = striker(0);
        dict["nivel"] = 6;
        dict["rango"] = 3;
        dict["ataque"] = 1240;
        dict["defensa"] = 870;
        auto big = FootballerCardBigView::make(FootballerCardBigView::kSellNibName);
        big->showFootballerBigCardViewWithFootballer(ownFootballer(dict));
        finishAnimations();
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / (name + ".png")));
        EXPECT_TRUE(tap(*big->btnInfoPoints()));
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / (name + "-points.png")));
    }
};

TEST_F(BigCardSnapshot, Phone) { snapshot("big-card-phone"); }

// The tablet is in place from the fixture's construction, ahead of SetUp, so the window and the
// card are made for it.
class BigCardTabletSnapshot : public BigCardSnapshot {
    TabletDevice tablet;
};

TEST_F(BigCardTabletSnapshot, Tablet) { snapshot("big-card-tablet"); }

} // namespace
