/*
 * Opens the prize league ranking from JSON entries and checks how it splits them: the user's own
 * entry fills the header, and the others become table rows. Each entry's prize type decides what
 * is drawn, in the header as a reward view or a picture, and in a row as an amount with an icon or
 * just a name. Taps go through the window to a navigator that records what would have opened. The
 * last tests cover every device, malformed rankings and the promotion button that leads here.
 */
#include "screens/leagues/PhysicsPrizesOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/PromotionButton.h"
#include "screens/leagues/PhysicsPrizesCell.h"
#include "screens/leagues/records/Rival.h"
#include "tests/screens/leagues/LeagueScreenTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

class PhysicsPrizesOverlayTest : public MatchScreenTest {
protected:
    void SetUp() override
    {
        useRenderedPictures();
        MatchScreenTest::SetUp();
        // Keeps the base texts and adds the captions that the overlay and its rows use; "x 300
        // Shields" in a row, for one, ends with the "escudos" text set here.
        Json texts = screenTexts();
        texts["comun"]["premios"] = "Prizes";
        texts["comun"]["posicion"] = "Position";
        texts["comun"]["premio"] = "Prize";
        texts["comun"]["cash"] = "Cash";
        texts["comun"]["escudos"] = "Shields";
        texts["clasificacion"] = {{"ptos", "Pts"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    }

    // Points are Json because the tests send them both as text ("1870") and as a number (10), and
    // the overlay has to take either. The user id is always text here.
    static Json entry(int position, const std::string& user, const std::string& name, Json points, Json prize)
    {
        return {{"posicion", position}, {"id_usuario", user}, {"nombre", name}, {"puntos", std::move(points)},
                {"premio", std::move(prize)}};
    }
    // Types 1 and 2 are the prizes that are counted. Types 4 and 6 carry a "datos" object instead
    // of an amount and are written out in the tests that need them.
    static Json shields(int amount) { return {{"tipo", 1}, {"cantidad", amount}}; }
    static Json cash(int amount) { return {{"tipo", 2}, {"cantidad", amount}}; }

    // Takes any JSON, malformed rankings included, and lets half a second pass so that tests read
    // the overlay after it has opened.
    std::shared_ptr<PhysicsPrizesOverlay> open(const Json& ranking)
    {
        auto overlay = PhysicsPrizesOverlay::make();
        overlay->showOverlayWithData(ranking);
        advance(0.5);
        return overlay;
    }

    // Gives null when the row is missing or is another kind of cell, so callers assert on it
    // before use.
    std::shared_ptr<PhysicsPrizesCell> row(PhysicsPrizesOverlay& overlay, int index)
    {
        return std::dynamic_pointer_cast<PhysicsPrizesCell>(
            overlay.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    // Finds the first direct child of the reward container that is a T, or null. It does not look
    // inside the children.
    template <class T>
    static std::shared_ptr<T> reward(const PhysicsPrizesOverlay& overlay)
    {
        for (const auto& view : overlay.containerBonusView()->subviews())
            if (auto found = std::dynamic_pointer_cast<T>(view))
                return found;
        return nullptr;
    }
};

TEST_F(PhysicsPrizesOverlayTest, TheUsersEntryHeadsTheRankingWithACashPrize)
{
    Json mine = entry(4, "1234", "Mine", "1870", cash(500));
    mine["texto_jornada"] = "Round 12 of 20";
    auto overlay = open(Json::array({mine}));
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->txtPrizeTitle()->text(), "Prizes");
    EXPECT_EQ(overlay->lblRounds()->text(), "Round 12 of 20");
    EXPECT_EQ(overlay->lblHeaderPoints()->text(), "1870");
    EXPECT_EQ(overlay->lblName()->text(), "Mine");
    // Looks only for the digit, since the label may hold more than the bare position.
    EXPECT_NE(overlay->lblHeaderPos()->text().find('4'), std::string::npos);
    // The only entry is the user's, which goes to the header and is not repeated as a row.
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(reward<BonusShieldCash>(*overlay));
    EXPECT_EQ(overlay->containerBonusView()->transform().a, PhysicsPrizesOverlay::kRewardScale);
    EXPECT_EQ(overlay->imgPrizeTop()->image(), gfx::Image::named("prizeleague_cash.png"));
    // Cash is shown by a reward view in the container, so the picture used for special prizes
    // stays hidden.
    EXPECT_TRUE(overlay->imgPrize()->isHidden());
    ASSERT_TRUE(overlay->rival());
    // The text id "1234" has become a number, and the team is the user's own, since the entry
    // itself names none.
    EXPECT_EQ(overlay->rival()->myId(), 1234);
    EXPECT_EQ(overlay->rival()->idTeam(), kUserTeam);
}

TEST_F(PhysicsPrizesOverlayTest, ASpecialPrizeWithoutPicturesShowsTheBuiltInOnes)
{
    // Type 6 gives a text but no pictures, so both images fall back to the bundled ones and the
    // name is shown, with the reward container left empty.
    auto overlay = open(Json::array({entry(1, "1234", "Mine", 10, {{"tipo", 6}, {"datos", {{"texto", "Signed shirt"}}}})}));
    EXPECT_FALSE(overlay->imgPrize()->isHidden());
    EXPECT_FALSE(overlay->lblHeaderPrizeName()->isHidden());
    EXPECT_EQ(overlay->lblHeaderPrizeName()->text(), "Signed shirt");
    EXPECT_EQ(overlay->imgPrizeTop()->image(), gfx::Image::named("prizeleague.png"));
    EXPECT_EQ(overlay->imgPrize()->image(), gfx::Image::named("prizeleague_img.png"));
    EXPECT_TRUE(overlay->containerBonusView()->subviews().empty());
}

TEST_F(PhysicsPrizesOverlayTest, AnEquipmentPrizeShowsItsRewardViewAndAnUnknownTypeNone)
{
    // There are two types here: the outer 4 makes the prize a piece of equipment, and the inner 2
    // belongs to the item itself.
    auto overlay = open(Json::array({entry(2, "1234", "Mine", 10, {{"tipo", 4}, {"datos", {{"tipo", 2}, {"nombre", "Boots"}}}})}));
    EXPECT_TRUE(reward<BonusEquipmtBoostView>(*overlay));
    EXPECT_EQ(overlay->imgPrizeTop()->image(), gfx::Image::named("prizeleague.png"));

    // Type 9 stands for a prize the overlay does not know: it must still open, with neither a
    // reward view nor a picture.
    auto odd = open(Json::array({entry(2, "1234", "Mine", 10, {{"tipo", 9}})}));
    EXPECT_TRUE(odd->containerBonusView()->subviews().empty());
    EXPECT_TRUE(odd->imgPrize()->isHidden());
}

TEST_F(PhysicsPrizesOverlayTest, RowsAlternateAndNameTheirPrize)
{
    // Five entries make four rows, because the user's, in position 4, goes to the header. Row 0 is
    // then "First" and row 3 is "Fifth".
    auto overlay = open({entry(4, "1234", "Mine", 10, shields(250)), entry(1, "21", "First", 2310, shields(300)),
                         entry(2, "34", "Second", 2205, cash(500)),
                         entry(3, "58", "Third", 2010, {{"tipo", 6}, {"datos", {{"texto", "Signed shirt"}}}}),
                         entry(5, "63", "Fifth", 1500, {{"tipo", 4}, {"datos", {{"tipo", 2}, {"nombre", "Boots"}}}})});
    ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 4);
    // What each row should show, in table order. Highlighting starts with the second row and falls
    // on each odd index.
    struct Case {
        bool highlighted;
        const char* amount;
        bool icon;
    };
    // A thing won is named: it has no amount to count.
    const Case cases[] = {{false, "x 300 Shields", true},
                          {true, "x 500 Cash", true},
                          {false, "Signed shirt", false},
                          {true, "Boots", false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(*overlay, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->imgBackground()->isHighlighted(), cases[i].highlighted);
        EXPECT_EQ(cell->lblAmount()->text(), cases[i].amount);
        EXPECT_EQ(bool(cell->icoPrize()->image()), cases[i].icon);
    }
    EXPECT_EQ(row(*overlay, 1)->icoPrize()->image(), gfx::Image::named("ico_budget.png"));
}

TEST_F(PhysicsPrizesOverlayTest, AReusedRowWhosePrizeHasNoIconShowsNone)
{
    // Fills one cell twice, as a table does when it reuses a row. The cash icon from the first
    // fill must be cleared by the second, whose prize has no icon, and the new index 1 must turn
    // the highlight on.
    auto cell = PhysicsPrizesCell::make();
    ASSERT_TRUE(cell);
    cell->fillCellWithDictinary(entry(2, "34", "Second", 2205, cash(500)), 0);
    ASSERT_TRUE(cell->icoPrize()->image());
    cell->fillCellWithDictinary(entry(3, "58", "Third", 2010, {{"tipo", 4}, {"datos", Json::object()}}), 1);
    EXPECT_FALSE(cell->icoPrize()->image());
    EXPECT_TRUE(cell->imgBackground()->isHighlighted());
}

TEST_F(PhysicsPrizesOverlayTest, AnEntrysButtonOpensItsSheetWithTheUsersClubAndAChallengeClosesTheRanking)
{
    std::vector<std::pair<int, int>> opened;
    std::function<void(const std::shared_ptr<MatchResults>&)> challenged;
    TestNavigator& openers = TestNavigator::install();
    // Records who was asked for and keeps the completion callback, so the test can decide later
    // when the challenge ends.
    openers.teamSheet = [&](int idRival, int idTeam, bool, auto done) {
        opened.emplace_back(idRival, idTeam);
        challenged = std::move(done);
    };
    auto overlay = open({entry(4, "1234", "Mine", 10, shields(250)), entry(1, "21", "First", 2310, shields(300))});
    // The row's button over its name, then the overlay's over the user's.
    ASSERT_TRUE(tapAt(*window, *row(*overlay, 0), {73, 20}));
    ASSERT_TRUE(tapAt(*window, *overlay->lblName()->superview(), {78, 115}));
    ASSERT_EQ(opened.size(), 2u);
    // The ids come from the entries, while the team is the user's own both times, even for another
    // user's sheet.
    EXPECT_EQ(opened[0], std::make_pair(21, kUserTeam));
    EXPECT_EQ(opened[1], std::make_pair(kUserId, kUserTeam));
    ASSERT_TRUE(challenged);
    // Ends the challenge by hand. Null results are enough: the ranking closes because the callback
    // was called, whatever it brings.
    challenged(nullptr);
    EXPECT_FALSE(overlay->isShowing());
}

// On every device a row spans its table (its prize at the right edge, not a
// phone's row in a tablet's corner) and its team's button answers a tap at
// the name; the user's equipment prize lies whole on the panel.
TEST_F(PhysicsPrizesOverlayTest, OnEveryDeviceTheRowsSpanTheTableAndTheirTeamsAnswerATap)
{
    int opened = 0;
    TestNavigator& openers = TestNavigator::install();
    openers.teamSheet = [&](int, int, bool, auto) { ++opened; };
    const Json boots = {{"tipo", 4}, {"datos", {{"tipo", 2}, {"nombre", "Boots"}, {"ataque", 40}}}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        auto overlay = open({entry(4, "1234", "Mine", 10, boots), entry(1, "21", "First", 2310, shields(300))});
        // Widths are checked as shares of the screen or the row, so the same lines hold for a
        // phone and a tablet.
        const auto& panel = overlay->contentView();
        EXPECT_GE(panel->frame().width(), each.screen.width() * 0.7) << "the panel takes the screen's width";

        auto first = row(*overlay, 0);
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->bounds().width(), overlay->tableView()->bounds().width(), 1);
        const gfx::Rect amount = first->lblAmount()->frame();
        EXPECT_GE(amount.maxX(), first->bounds().width() * 0.9) << "the prize sits at the row's right edge";
        // The count runs on over all devices, so each tap is measured against the value just
        // before it.
        const int before = opened;
        const gfx::Rect name = first->lblName()->bounds();
        // Aims at the middle of the name's own bounds, so the tap follows the layout instead of a
        // point fixed for one device.
        ASSERT_TRUE(tapAt(*window, *first->lblName(), {name.midX(), name.midY()}));
        EXPECT_EQ(opened, before + 1);

        auto item = reward<BonusEquipmtBoostView>(*overlay);
        ASSERT_TRUE(item);
        // The whole item, its name included, on the panel (which clips),
        // clear of the user's name.
        const gfx::Rect drawn = item->convertRectToView(item->bounds(), panel.get());
        EXPECT_GE(drawn.minX(), 0);
        EXPECT_LE(drawn.maxX(), panel->bounds().width());
        EXPECT_GE(drawn.minY(), 0);
        const gfx::Rect user = overlay->lblName()->convertRectToView(overlay->lblName()->bounds(), panel.get());
        EXPECT_LE(user.maxX(), drawn.minX());
        // Closes this ranking before the next device is set up, so that its taps cannot land on an
        // old overlay.
        overlay->hide();
        advance(1.0);
    }
    // The current device is shared state, so the first one is put back once the loop has gone
    // through them all.
    becomeDevice(everyDevice()[0]);
}

TEST_F(PhysicsPrizesOverlayTest, AnEmptyOrBrokenRankingShowsTheCaptionsOnly)
{
    // An empty list, a text instead of a list, and a list whose only entry is a number. Each must
    // open with its captions, no rows and an empty name.
    for (const Json& ranking : {Json::array(), Json("text"), Json(Json::array({7}))}) {
        SCOPED_TRACE(ranking.dump());
        auto overlay = open(ranking);
        EXPECT_TRUE(overlay->isShowing());
        EXPECT_EQ(overlay->txtPrizeTitle()->text(), "Prizes");
        EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(overlay->lblName()->text(), "");
        overlay->hide();
        advance(1);
    }
}

TEST_F(PhysicsPrizesOverlayTest, ThePromotionButtonOfAPrizeLeagueOpensTheRanking)
{
    auto button = std::make_shared<PromotionButton>();
    // The button is built in code, not loaded from a nib, so the setup that loading would trigger
    // is called by hand before it is filled.
    button->awakeFromNib();
    Json ranking = {entry(4, "1234", "Kolvane FC", 1870, shields(250)), entry(1, "21", "Ribera Atletic", 2310, cash(500000)),
                    entry(2, "34", "Northbridge Rovers", 2205, shields(500)),
                    entry(3, "58", "Dockside Athletic", 2010, {{"tipo", 6}, {"datos", {{"texto", "Shirt"}}}})};
    ranking[0]["texto_jornada"] = "Round 12 of 20";
    button->fillWithDictionary({{"tipo_boton_escritorio", 6}, {"countdown", 600}, {"premios", ranking}});
    // The button's picture matches the user's own prize of 250 shields, not the cash of the
    // league's first place.
    EXPECT_EQ(button->currentBackgroundImage(), gfx::Image::named("prizeleague_shield.png"));
    // It needs a frame and a place in the window before a tap can reach it.
    button->setFrame({10, 200, 110, 80});
    window->addSubview(button);
    ASSERT_TRUE(tapCentre(*window, *button));
    // Takes the button off the window again, so that only the ranking it opened is in the
    // snapshot.
    button->removeFromSuperview();
    auto overlay = std::dynamic_pointer_cast<PhysicsPrizesOverlay>(topOverlay());
    ASSERT_TRUE(overlay);
    // Four entries less the user's own leave three rows.
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 3);
    advance(0.5);
    snapshot("prize_league.png");
}

} // namespace
