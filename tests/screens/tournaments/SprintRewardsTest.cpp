/*
 * Tests the screen that lists a sprint round's prizes by category, the panel that draws one
 * category's prizes, and the overlay shown when prizes are collected. Rounds are built as JSON
 * with a list of tiers. They are either handed to a bare panel or served by the test server, so
 * that the screen is reached by tapping through from the round page. The panel looks up the tier
 * for a category code and shows or hides its areas by kind of prize. Layout and readability checks
 * run over a list of devices, and there the device must be set before the views are made.
 */
#include "screens/tournaments/SprintRewardsViewController.h"

#include "Libraries/VSMImageManager.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Formatting.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/Screen.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TabBar.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/tournaments/SprintCollectOverlay.h"
#include "screens/tournaments/SprintPrizeView.h"
#include "screens/tournaments/SprintRankView.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "screens/tournaments/SprintUnitPrizeView.h"
#include "tests/screens/tournaments/SprintTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The helpers build on one another: tier() makes one category's entry, allTiers() a scale of them
// and prizeRound() the round that carries them. From that, openPrizes() gives the whole screen and
// panelFor() the panel alone, without a server or navigation.
class SprintRewardsTest : public SprintScreenTest {
protected:
    void SetUp() override
    {
        SprintScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        Json all = screenTexts();
        // Read after the base has set up its texts, so the keys not named below keep their values.
        Json sprints = I18nManager::getTextsWithSection("sprints");
        sprints["selecciona_categoria"] = "Pick a category";
        // The $$$ mark takes a single value, while the range text has two numbered marks. The
        // views upper-case the result, so this one reads CATEGORY C for the code C.
        sprints["categoria_x"] = "Category $$$";
        sprints["primer_clasificado"] = "Winner: $$$";
        sprints["rango_categoria"] = "From &PARAM1& to &PARAM2&";
        sprints["has_conseguido_premios"] = "You won these prizes";
        all["sprints"] = sprints;
        all["comun"]["enhorabuena"] = "Well done";
        all["comun"]["cash"] = "Cash";
        all["comun"]["shields"] = "Shields";
        all["comun"]["btn_aceptar"] = "Accept";
        all["reputacion"]["nivel_value"] = "level $$$";
        I18nManager::sharedManager().textsDownloaded(all, Json::array());
    }
    void TearDown() override
    {
        // The language override is static and would otherwise reach the tests that run after this
        // one.
        device::DeviceFacts::setPreferredLanguages(std::nullopt);
        SprintScreenTest::TearDown();
    }

    static Json tier(const std::string& code, int from, int to, Json prizes)
    {
        // Equal first and last positions mean a single winner, which the panel words differently
        // from a range.
        return {{"categoria", code}, {"posicion_inicio", from}, {"posicion_fin", to}, {"premios", prizes}};
    }
    // The whole scale, 10 positions a tier after the first two.
    static Json allTiers(int count = SprintRanking::kCategoryCount)
    {
        Json tiers = Json::array();
        for (int k = 0; k < count; ++k) {
            // Past the end of the real scale the codes are made up, from X12 on, so a round can
            // carry more tiers than there are categories without reading outside the array.
            const std::string code =
                k < SprintRanking::kCategoryCount ? SprintRanking::kCategories[k] : "X" + std::to_string(k);
            // Gives 1 to 1 for the first tier, 2 to 10 for the second, 11 to 20 for the third and
            // 101 to 110 for the twelfth, with no gap or overlap.
            const int from = k == 0 ? 1 : k == 1 ? 2 : 10 * (k - 1) + 1;
            const int to = k == 0 ? 1 : 10 * k;
            // Shields (1) and cash (2) take turns and the amount grows with the index, so each
            // tier can be told from its neighbours. Index 3, category B, gives 400 cash.
            tiers.push_back(tier(code, from, to, {{{"tipo", k % 2 ? 2 : 1}, {"cantidad", 100 * (k + 1)}}}));
        }
        return tiers;
    }
    static Json prizeRound(const std::string& category, int points, Json tiers, int state = SprintRound::kStateEnrolled)
    {
        Json shown = round(42, state, points, 12);
        shown["categoria"] = category;
        shown["premios"] = std::move(tiers);
        return shown;
    }

    // The prize screen as a round page's prizes button opens it.
    std::shared_ptr<SprintRewardsViewController> openPrizes(const Json& shown)
    {
        // Counted from the requests already made, so the helper can be called several times within
        // one test.
        const std::size_t asked = requests().size();
        // The answer is queued before the screen opens, because opening it sends the request.
        enqueue(rounds({shown}));
        auto sprint = open();
        // A step that fails ends in a null pointer, which the callers turn into a test failure
        // with ASSERT_TRUE.
        if (!sprint || !waitForRequests(asked + 1))
            return nullptr;
        advance(1.0);
        auto page0 = page(*sprint, 0);
        if (!page0 || !tap(*page0->sprintRoundButton()->btnAwards()))
            return nullptr;
        advance(0.5);
        return std::dynamic_pointer_cast<SprintRewardsViewController>(
            tabBar->getNavigationForSelection(0)->topViewController());
    }
    static std::shared_ptr<SprintPrizeView> panelFor(const Json& shown, const std::string& category)
    {
        auto panel = SprintPrizeView::make();
        // When no tier has this category the panel is still returned, with an empty category().
        panel->fillWithSprintRound(SprintRound::initWithDictionary(shown), category);
        return panel;
    }
    static std::string awardText(const SprintPrizeView& panel) { return panel.prizes()->lblAwardDesc()->text(); }
    static std::string pictureURL(const std::string& name)
    {
        return AppConfigManager::CDNBaseURLWithImageName(Json(name)).value_or("");
    }
};

// With points, the user's own category is selected. Without points the best one is, even though
// the round still names C, and no badge is marked as the user's.
TEST_F(SprintRewardsTest, TheUsersCategoryIsSelectedElseTheBest)
{
    struct Case {
        int points;
        const char* selected;
    };
    for (const Case c : {Case{340, "C"}, Case{0, "A+"}}) {
        SCOPED_TRACE(c.selected);
        // Removes the screens of the previous case, so the search by controller type after the
        // loop can only find the last one opened.
        tearDownScreens();
        auto screen = openPrizes(prizeRound("C", c.points, allTiers()));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->txtSelectCategory()->text(), "PICK A CATEGORY");
        // The loop below indexes twelve entries, so a different number has to end the test here.
        ASSERT_EQ(screen->arraySprintRankView().size(), 12u);
        for (std::size_t k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            const auto& badge = screen->arraySprintRankView()[k];
            const auto& container = screen->arrayRankContainer()[k];
            // The badge fills its container.
            EXPECT_EQ(badge->superview().get(), container.get());
            EXPECT_NEAR(badge->frame().width(), container->bounds().width(), 1e-9);
            EXPECT_NEAR(badge->frame().height(), container->bounds().height(), 1e-9);
            // The selection is checked in the data and on the button, since a tap has to keep the
            // two in step.
            const bool chosen = screen->dataSource()[k]->rankingCategory() == c.selected;
            EXPECT_EQ(screen->dataSource()[k]->selected(), chosen);
            EXPECT_EQ(badge->btnRank()->isSelected(), chosen);
            // Index 5 is category C. The mark follows the user's points and not the selection, so
            // it is absent in the second case.
            EXPECT_EQ(!badge->imgMyRank()->isHidden(), c.points > 0 && k == 5);
        }
        EXPECT_EQ(screen->sprintPrizeView()->category(), c.selected);
        EXPECT_EQ(screen->sprintPrizeView()->prizes()->lblCatTitle()->text(), std::string("CATEGORY ") + c.selected);
    }

    // A tap on another badge selects its category.
    auto screen = KLViewController::isThisControllerAdded<SprintRewardsViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(*screen->arraySprintRankView()[3]->btnRank()));
    EXPECT_EQ(screen->sprintPrizeView()->category(), "B");
    EXPECT_TRUE(screen->arraySprintRankView()[3]->btnRank()->isSelected());
    EXPECT_FALSE(screen->arraySprintRankView()[0]->btnRank()->isSelected());
    // The fourth tier has an odd index, so its prize is cash, and the amount is 100 * (3 + 1).
    EXPECT_EQ(awardText(*screen->sprintPrizeView()), "+" + VSMFormat::vsm_stringWithDecimalFormatFromInt(400) + " CASH");
}

TEST_F(SprintRewardsTest, RangesNamePositionsAsOrdinals)
{
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"es"});
    // Three shapes of range: a single position, a plain range, and one with numbers large enough
    // to need digit grouping.
    const Json shown = prizeRound("B", 10, Json::array({tier("A+", 1, 1, Json::array()), tier("A", 2, 10, Json::array()),
                                                        tier("B", 1000, 2500, Json::array())}));
    // The number is formatted first and the indicator is then added, so the grouping is kept in
    // 1000 and 2500.
    const auto position = [](int n) {
        return VSMFormat::vsm_stringWithDecimalFormatFromInt(n) +
               base::format::ordinalIndicator(n, base::format::Gender::Masculine, "es");
    };
    EXPECT_EQ(panelFor(shown, "A+")->prizes()->lblCatDesc()->text(),
              base::format::uppercase("Winner: " + position(1), "es"));
    EXPECT_EQ(panelFor(shown, "A")->prizes()->lblCatDesc()->text(),
              base::format::uppercase("From " + position(2) + " to " + position(10), "es"));
    EXPECT_EQ(panelFor(shown, "B")->prizes()->lblCatDesc()->text(),
              base::format::uppercase("From " + position(1000) + " to " + position(2500), "es"));
    // Makes sure the Spanish indicator is not empty, since the comparisons above would also hold
    // for bare numbers.
    EXPECT_NE(position(2), "2");
    // A code without a tier changes nothing.
    auto panel = panelFor(shown, "A");
    panel->fillWithSprintRound(SprintRound::initWithDictionary(shown), "C");
    // The panel forgets its category but leaves the title of the last tier it found.
    EXPECT_EQ(panel->category(), "");
    EXPECT_EQ(panel->prizes()->lblCatTitle()->text(), "CATEGORY A");
}

// Prizes are taken in list order, and a later currency or item replaces the earlier one in the
// equipment area. The award text is kept separately: shields followed by an item show the item but
// still read +50 SHIELDS. A kind the panel does not know leaves every area hidden.
TEST_F(SprintRewardsTest, ThePanelShowsEachKindOfPrizeAndTheLastOneWins)
{
    const Json item = {{"id", 5}, {"nombre", "Golden boots"}, {"imagen", "boots.png"}, {"ataque", 3},
                       {"defensa", 1}, {"posicion", 4}, {"partidos_valido", 5}};
    const Json picture = {{"tipo", 6}, {"datos", {{"imagen", "sprint_trip.png"}, {"texto", "A trip"}}}};
    struct Case {
        const char* name;
        Json prizes;
        bool equipment, footballer, description, picture;
        std::string award;
        // Describes the content even when the area is hidden: with shields and a picture the
        // currency view is there but not shown.
        const char* equipmentKind; // what the equipment area holds
    };
    // Built with the app's own number formatter, so the expected text does not depend on how
    // thousands are grouped.
    const std::string shields1500 = "+" + VSMFormat::vsm_stringWithDecimalFormatFromInt(1500) + " SHIELDS";
    const Case cases[] = {
        {"shields and a picture", {{{"tipo", 1}, {"cantidad", 1500}}, picture}, false, false, true, true,
         "A TRIP\n" + shields1500, "currency"},
        {"equipment only", {{{"tipo", 3}, {"datos", item}}}, true, false, false, false, "", "item"},
        {"cash then shields", {{{"tipo", 2}, {"cantidad", 9000}}, {{"tipo", 1}, {"cantidad", 50}}}, true, false, true,
         false, "+50 SHIELDS", "currency"},
        {"shields then an item", {{{"tipo", 1}, {"cantidad", 50}}, {{"tipo", 4}, {"datos", item}}}, true, false, true,
         false, "+50 SHIELDS", "item"},
        {"footballer", {{{"tipo", 9}, {"datos", {{"id", 9}, {"nombre", "Leo Vidal"}, {"nivel", 7}, {"posicion", 3}}}}},
         false, true, true, false, "LEO VIDAL LEVEL 7\n", "none"},
        {"another picture kind", {{{"tipo", 10}, {"datos", {{"imagen", "sprint_trip.png"}, {"texto", "Tickets"}}}}},
         false, false, false, true, "TICKETS\n", "none"},
        {"unknown kind", {{{"tipo", 7}, {"cantidad", 5}}}, false, false, false, false, "", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = panelFor(prizeRound("B", 10, Json::array({tier("B", 16, 30, c.prizes)})), "B");
        EXPECT_EQ(!panel->equipmentView()->isHidden(), c.equipment);
        EXPECT_EQ(!panel->footballerView()->isHidden(), c.footballer);
        EXPECT_EQ(!panel->descriptionView()->isHidden(), c.description);
        EXPECT_EQ(!panel->imgPrize()->isHidden(), c.picture);
        EXPECT_EQ(awardText(*panel), c.award);
        const auto& held = panel->equipmentView()->subviews();
        if (std::string(c.equipmentKind) == "currency") {
            // Exactly one view may be left, which shows that cash followed by shields replaced the
            // first view instead of stacking a second on it.
            ASSERT_EQ(held.size(), 1u);
            auto currency = std::dynamic_pointer_cast<BonusShieldCash>(held[0]);
            ASSERT_TRUE(currency);
            // The amount stands in the award text, so the currency view's own label is left blank.
            EXPECT_EQ(currency->lblShieldCash()->text(), "");
        } else if (std::string(c.equipmentKind) == "item") {
            ASSERT_EQ(held.size(), 1u);
            auto reward = std::dynamic_pointer_cast<BonusEquipmtBoostView>(held[0]);
            ASSERT_TRUE(reward);
            EXPECT_DOUBLE_EQ(reward->transform().a, SprintPrizeView::kEquipmentScale);
            // The panel's background lies behind the item.
            EXPECT_EQ(reward->subviews().front(), panel->equipmentBackgroundImage());
        }
        if (c.footballer) {
            EXPECT_EQ(panel->footballerView()->subviews().size(), 1u) << "the footballer's card";
        }
    }
}

// A footballer's card larger than its place (the tablet's card in a place
// of a phone's size) is scaled down to lie within it; the tablet's own panel
// gives the card a place of its size, where it keeps that size.
TEST_F(SprintRewardsTest, OnATabletAFootballerPrizesCardLiesWithinItsPlace)
{
    // The device and the screen are switched before the panel is made, so that both the panel and
    // the card are the tablet's.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "pad"));
    device::Screen::setMain(device::Screen::pad());
    const Json footballer = {{"tipo", 9}, {"datos", {{"id", 9}, {"nombre", "Leo Vidal"}, {"nivel", 7}, {"posicion", 3}}}};
    const Json shown = prizeRound("B", 10, Json::array({tier("B", 16, 30, Json::array({footballer}))}));

    auto panel = SprintPrizeView::make();
    const auto& place = panel->footballerView();
    const gfx::Rect tabletPlace = place->frame();
    // Half the width and half the height make the place smaller than the card while the device is
    // still a tablet.
    place->setFrame({tabletPlace.x(), tabletPlace.y(), tabletPlace.width() / 2, tabletPlace.height() / 2});
    panel->fillWithSprintRound(SprintRound::initWithDictionary(shown), "B");
    ASSERT_EQ(place->subviews().size(), 1u);
    const auto& card = place->subviews().front();
    // The bounds do not include the card's scaling, so they still show its full size. Without this
    // check the test could pass with a card that never needed shrinking.
    ASSERT_GT(card->bounds().width(), place->bounds().width()) << "the tablet's card is the larger";
    // The conversion applies the scaling, so this is the area the card really covers. Half a point
    // is allowed for rounding.
    const gfx::Rect drawn = card->convertRectToView(card->bounds(), place.get());
    EXPECT_GE(drawn.minX(), -0.5);
    EXPECT_GE(drawn.minY(), -0.5);
    EXPECT_LE(drawn.maxX(), place->bounds().width() + 0.5);
    EXPECT_LE(drawn.maxY(), place->bounds().height() + 0.5);
    EXPECT_NEAR(drawn.center().x, place->bounds().center().x, 0.5);

    auto tabletPanel = panelFor(shown, "B");
    const auto& roomy = tabletPanel->footballerView();
    ASSERT_EQ(roomy->subviews().size(), 1u);
    const auto& fullSize = roomy->subviews().front();
    // Equal rectangles mean that the card is neither scaled nor moved here.
    EXPECT_EQ(fullSize->convertRectToView(fullSize->bounds(), roomy.get()), roomy->bounds())
        << "the card fills the tablet's place at its own size";
}

// A category giving a footballer with an equipment or currency prize shows
// both side by side within the description area, on every device; a
// category shown after it puts its single prize back in its own place.
TEST_F(SprintRewardsTest, AFootballerAndAnEquipmentPrizeShowSideBySide)
{
    const Json item = {{"id", 5}, {"nombre", "Golden boots"}, {"imagen", "boots.png"}, {"ataque", 3},
                       {"defensa", 1}, {"posicion", 4}, {"partidos_valido", 5}};
    const Json footballer = {{"tipo", 9}, {"datos", {{"id", 9}, {"nombre", "Leo Vidal"}, {"nivel", 7}, {"posicion", 3}}}};
    // The two lists differ in the order of the prizes, with the footballer second and then first,
    // and in the other prize, an item and then cash.
    const Json both[] = {Json::array({{{"tipo", 3}, {"datos", item}}, footballer}),
                         Json::array({footballer, {{"tipo", 2}, {"cantidad", 20000}}})};
    // The phone has to come first: the switch to the tablet is not undone inside the loop.
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) {
            device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "pad"));
            device::Screen::setMain(device::Screen::pad());
        }
        for (const Json& prizes : both) {
            SCOPED_TRACE(prizes.dump());
            // Category C has the footballer alone and serves to check that the shared layout is
            // undone.
            const Json shown = prizeRound("B", 10, Json::array({tier("B", 16, 30, prizes),
                                                                tier("C", 31, 40, Json::array({footballer}))}));
            auto panel = SprintPrizeView::make();
            // Read before the first fill, because showing two prizes moves the card's area.
            const gfx::Rect ownPlace = panel->footballerView()->frame();
            panel->fillWithSprintRound(SprintRound::initWithDictionary(shown), "B");
            const auto& equipment = panel->equipmentView();
            const auto& card = panel->footballerView();
            ASSERT_FALSE(equipment->isHidden());
            ASSERT_FALSE(card->isHidden());
            ASSERT_EQ(equipment->subviews().size(), 1u);
            // What each area holds, as drawn in the panel.
            const auto& held = equipment->subviews().back();
            // The prize and the card have different parents, so both are converted to the panel's
            // coordinates before they are compared.
            const gfx::Rect prize = held->convertRectToView(held->bounds(), panel.get());
            const auto& face = card->subviews().front();
            const gfx::Rect drawnCard = face->convertRectToView(face->bounds(), panel.get());
            // The card is expected on the right in both cases, whichever prize is listed first.
            EXPECT_LE(prize.maxX(), drawnCard.minX() + 0.5) << "the card covers none of the other prize";
            const gfx::Rect area = panel->descriptionView()->frame();
            for (const gfx::Rect& r : {prize, drawnCard}) {
                EXPECT_GE(r.minX(), area.minX() - 0.5);
                EXPECT_LE(r.maxX(), area.maxX() + 0.5);
                EXPECT_GE(r.minY(), area.minY() - 0.5);
                EXPECT_LE(r.maxY(), area.maxY() + 0.5);
            }
            panel->fillWithSprintRound(SprintRound::initWithDictionary(shown), "C");
            // An exact comparison: the area must return to the same frame, not just one near it,
            // or repeated changes of category would shift it.
            EXPECT_EQ(card->frame(), ownPlace) << "a lone footballer is back in its own place";
            EXPECT_TRUE(equipment->isHidden());
        }
    }
}

TEST_F(SprintRewardsTest, APictureArrivesOnlyForTheCategoryStillShown)
{
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "sprint_trip.png", pngOf(8));
    const Json picture = {{"tipo", 6}, {"datos", {{"imagen", "sprint_trip.png"}, {"texto", "A trip"}}}};
    const Json shown = prizeRound("B", 10, Json::array({tier("A", 1, 5, {picture}), tier("B", 6, 9, {picture})}));
    auto round = SprintRound::initWithDictionary(shown);

    // Shown: the picture fades in.
    auto panel = SprintPrizeView::make();
    panel->fillWithSprintRound(round, "A");
    // The picture comes from the server, so the test waits for it instead of moving the clock by a
    // fixed time.
    ASSERT_TRUE(runUntil([&] { return panel->imgPrize()->image() != nullptr; }, 10.0));
    EXPECT_DOUBLE_EQ(panel->imgPrize()->alpha(), 1.0);

    // Another category chosen while it loads: the late picture stays out.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "sprint_late.png", pngOf(8));
    // Has a name of its own, so the picture already fetched above cannot be used in its place.
    const Json latePicture = {{"tipo", 6}, {"datos", {{"imagen", "sprint_late.png"}, {"texto", "Late"}}}};
    auto lateRound = SprintRound::initWithDictionary(prizeRound("B", 10, Json::array({tier("A", 1, 5, {latePicture})})));
    auto late = SprintPrizeView::make();
    {
        // With the answers held back, the category can be changed while the download is certainly
        // still under way.
        auto hold = server.server().holdAnswers();
        late->fillWithSprintRound(lateRound, "A");
        // Waits until the request has reached the server. Changing the category earlier might mean
        // that nothing was loading and the check at the end would prove nothing.
        ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
        late->fillWithSprintRound(lateRound, "C");
        EXPECT_EQ(late->category(), "");
        // The panel goes to a category without a tier and then to one with a cash prize, so the
        // late picture would find a panel in use that shows something else.
        late->fillWithSprintRound(SprintRound::initWithDictionary(prizeRound("B", 10, allTiers())), "B");
        EXPECT_EQ(late->category(), "B");
        hold.release();
    }
    // The answer must have been handled before the check, or the image would be missing simply
    // because it had not arrived yet.
    waitForDownloadsHandled();
    EXPECT_FALSE(late->imgPrize()->image());
}

// The screen shows the smaller of the number of tiers and its twelve containers. A round with 20
// tiers therefore drops the eight extra codes, and one with none opens with no badge and an empty
// category.
TEST_F(SprintRewardsTest, ARoundFillsOnlyTheContainersItHasTiersFor)
{
    struct Case {
        int tiers;
        std::size_t badges;
        const char* selected;
    };
    for (const Case c : {Case{3, 3, "A"}, Case{0, 0, ""}, Case{20, 12, "A"}}) {
        SCOPED_TRACE(c.tiers);
        tearDownScreens();
        // The round without tiers also gets no points, so neither the user's category nor a best
        // one can be chosen.
        auto screen = openPrizes(prizeRound("A", c.tiers ? 50 : 0, allTiers(c.tiers)));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->arraySprintRankView().size(), c.badges);
        for (std::size_t k = 0; k < screen->arrayRankContainer().size(); ++k)
            EXPECT_EQ(screen->arrayRankContainer()[k]->subviews().empty(), k >= c.badges) << k;
        EXPECT_EQ(screen->sprintPrizeView()->category(), c.selected);
    }
}

TEST_F(SprintRewardsTest, TheCollectionShowsTheUsersBadgeTurningAndItsPrizes)
{
    useRenderedPictures();
    // A collection the server made, from the round page.
    enqueue(rounds({prizeRound("B", 340, allTiers(), SprintRound::kStatePrizeWaiting)}));
    auto sprint = open();
    ASSERT_TRUE(sprint);
    ASSERT_TRUE(waitForRequests(1));
    advance(1.0);
    // The collection's answer is queued before the tap that asks for it. It carries no prizes, so
    // what the overlay shows comes from the round.
    enqueue({{"status", 0}, {"datos", Json::object()}});
    ASSERT_TRUE(tap(*page(*sprint, 0)->sprintRoundButton()->btnCollect()));
    ASSERT_TRUE(waitForRequests(2));
    advance(0.5);
    auto overlay = std::dynamic_pointer_cast<SprintCollectOverlay>(topOverlay());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->txtCongratulations()->text(), "Well done");
    EXPECT_EQ(overlay->txtYouWin()->text(), "You won these prizes");
    EXPECT_EQ(overlay->acceptButton()->currentTitle(), "Accept");
    ASSERT_TRUE(overlay->rankView());
    EXPECT_EQ(overlay->rankView()->superview(), overlay->rankingContainerView());
    EXPECT_EQ(overlay->rankView()->sprintRanking()->rankingCategory(), "B");
    EXPECT_FALSE(overlay->rankView()->imgHalo()->isHidden());
    EXPECT_FALSE(overlay->rankView()->imgStroke()->isHidden());
    // The same badge view is used as on the prize screen. Here the halo and stroke are on, and the
    // user's mark and the position are off.
    EXPECT_TRUE(overlay->rankView()->imgMyRank()->isHidden());
    EXPECT_TRUE(overlay->rankView()->lblPosition()->isHidden());
    auto turn = std::dynamic_pointer_cast<ui::BasicAnimation>(
        overlay->rankView()->imgHalo()->layer()->animationForKey(SprintRankView::kHaloAnimationKey));
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->keyPath(), "transform.rotation.z");
    EXPECT_DOUBLE_EQ(turn->duration(), 7.0);
    // Cumulative repeats each start from the angle where the last one ended, so the halo keeps
    // turning and does not jump back every 7 seconds.
    EXPECT_TRUE(turn->isCumulative());
    EXPECT_TRUE(turn->repeatsForever());
    ASSERT_TRUE(overlay->prizeView());
    EXPECT_EQ(overlay->prizeView()->superview(), overlay->prizesContainerView());
    EXPECT_EQ(overlay->prizeView()->category(), "B");
    snapshot("sprint_collection.png");
    ASSERT_TRUE(tap(*overlay->acceptButton()));
    advance(0.5);
    EXPECT_FALSE(overlay->superview());

    // A category without a tier: the texts alone.
    auto bare = SprintCollectOverlay::showWithSprintRound(
        SprintRound::initWithDictionary(prizeRound("Z", 340, allTiers(), SprintRound::kStateFinished)));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->txtCongratulations()->text(), "Well done");
    EXPECT_FALSE(bare->rankView());
    EXPECT_FALSE(bare->prizeView());
    EXPECT_TRUE(bare->rankingContainerView()->subviews().empty());
    EXPECT_TRUE(bare->prizesContainerView()->subviews().empty());
}

// An equipment prize takes the same share of its area on every device,
// centred in it: on the tablet's larger panel it is drawn larger, never
// left small in a corner.
TEST_F(SprintRewardsTest, OnEveryDeviceAnEquipmentPrizeTakesItsShareOfItsArea)
{
    const Json item = {{"id", 5}, {"nombre", "Golden boots"}, {"imagen", "boots.png"}, {"ataque", 3},
                       {"defensa", 1}, {"posicion", 4}, {"partidos_valido", 5}};
    const Json shown = prizeRound("B", 10, Json::array({tier("B", 16, 30, Json::array({{{"tipo", 3}, {"datos", item}}}))}));
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Comes before panelFor(), so the panel is laid out for this device.
        becomeDevice(each);
        auto panel = panelFor(shown, "B");
        const auto& area = panel->equipmentView();
        ASSERT_EQ(area->subviews().size(), 1u);
        auto reward = std::dynamic_pointer_cast<BonusEquipmtBoostView>(area->subviews().front());
        ASSERT_TRUE(reward);
        const gfx::Rect drawn = reward->convertRectToView(reward->bounds(), area.get());
        const gfx::Rect place = area->bounds();
        // The converted width includes the item's scaling, so dividing by the area's width gives
        // the share really taken. The result has to match the scale constant to within 0.01.
        EXPECT_NEAR(drawn.width() / place.width(), SprintPrizeView::kEquipmentScale, 0.01);
        EXPECT_NEAR(drawn.midX(), place.midX(), 0.5);
        EXPECT_GT(drawn.midY(), place.midY()) << "a little below the middle";
        EXPECT_GE(drawn.minY(), place.minY());
        EXPECT_LE(drawn.maxY(), place.maxY());
    }
}

// The range of positions under the category's title reads on the pitch it
// is drawn over, at 3:1 or better, on every device.
TEST_F(SprintRewardsTest, OnEveryDeviceTheRangeReadsOnThePitch)
{
    // Turned on before the picture is looked up, since the check on the next line depends on it.
    useRenderedPictures();
    if (!gfx::Image::named("background_league2.jpg"))
        GTEST_SKIP() << "the pitch is not rendered in this build";
    // Relative luminance weighs the linear red, green and blue by how bright they look, from 0 for
    // black to 1 for white.
    const auto luminance = [](const gfx::Color& c) {
        // Undoes the sRGB curve for one channel from 0 to 1: a stored 0.5 becomes about 0.21.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        // Made again for each device, because openPrizes() finds the prize screen through the tab
        // bar's navigation.
        showTabBar();
        auto screen = openPrizes(prizeRound("B", 10, allTiers()));
        ASSERT_TRUE(screen);
        advance(1.0);
        const auto& range = screen->sprintPrizeView()->prizes()->lblCatDesc();
        ASSERT_FALSE(range->text().empty());
        // What lies under the text: the screen drawn without it.
        range->setHidden(true);
        window->layoutIfNeeded();
        // At scale 1 one point is one pixel, so the window coordinates below can be used directly
        // as pixel positions.
        const auto picture = ui::LayerRenderer::render(*window, 1);
        range->setHidden(false);
        const gfx::Rect box = range->convertRectToView(range->bounds(), window.get());
        double under = 0;
        int count = 0;
        // Takes the mean over the whole label box, so the ratio is about the background as a whole
        // and not its brightest or darkest spot.
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x, ++count)
                under += luminance(picture->pixelAt(x, y));
        // An empty box would leave nothing to average and make the next line divide by zero.
        ASSERT_GT(count, 0);
        under /= count;
        const double text = luminance(range->textColor());
        // The lighter of the two goes on top, so the ratio is at least 1 whichever way round the
        // colours are. A white text at 1.0 needs a background of 0.30 or darker, as 1.05 / 0.35 =
        // 3.
        const double ratio = (std::max(text, under) + 0.05) / (std::min(text, under) + 0.05);
        EXPECT_GE(ratio, 3.0) << "the range's colour against the pitch under it";
        // Clears this device's screens, so the next round of the loop opens its own.
        tearDownScreens();
    }
}

// On every device, the 480-pt phone too, the categories and the prize
// panel lie between the header and the tab bar: none of the prize runs
// under the bar.
TEST_F(SprintRewardsTest, OnEveryDeviceThePrizePanelEndsAboveTheTabBar)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        showTabBar();
        auto screen = openPrizes(prizeRound("B", 10, allTiers()));
        ASSERT_TRUE(screen);
        advance(1.0);
        // Frames are only final after layout, so it is forced before anything is measured.
        window->layoutIfNeeded();
        const auto& bar = tabBar->tabBar();
        // The bar's top edge in window coordinates, the same system the two parts are converted to
        // below.
        const double tabBarTop = bar->convertRectToView(bar->bounds(), window.get()).minY();
        // The cast gives both elements the same pointer type, which a braced list in a range-based
        // for needs.
        for (const auto& part : {screen->rewardView(), std::static_pointer_cast<ui::View>(screen->sprintPrizeView())}) {
            const gfx::Rect drawn = part->convertRectToView(part->bounds(), window.get());
            EXPECT_LE(drawn.maxY(), tabBarTop);
            EXPECT_GE(drawn.minY(), 0);
        }
        tearDownScreens();
    }
}

TEST_F(SprintRewardsTest, PictureOfThePrizeScreen)
{
    useRenderedPictures();
    Json tiers = allTiers();
    // Index 5 is category C, the user's own, so the screen opens on these prizes. The item comes
    // last and takes the equipment area, while the cash amount stays in the award text.
    tiers[5]["premios"] = {{{"tipo", 2}, {"cantidad", 5000}},
                           {{"tipo", 3},
                            {"datos",
                             {{"id", 5}, {"nombre", "Golden boots"}, {"ataque", 3}, {"defensa", 1}, {"posicion", 4},
                              {"partidos_valido", 5}}}}};
    auto screen = openPrizes(prizeRound("C", 340, tiers));
    ASSERT_TRUE(screen);
    advance(1.0);
    snapshot("sprint_prizes.png");
}

} // namespace
