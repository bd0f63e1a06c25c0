/*
 * Checks the line-up page of a match: where each line's cards stand on the pitch, which starters
 * get a card and how the page grows with a side's equipment. Most tests build a side as JSON with
 * sideWith, hand it to open and read places, cards and sizes from the screen that comes back. The
 * fixture swaps in card makers that record what they are given and a navigator hook that notes the
 * big cards asked for, so players can be checked without drawing them. The geometry tests call the
 * controller's static functions directly. Tests for other devices must switch the device before
 * opening, since the layout depends on it.
 */
#include "screens/leagues/MatchLineupViewController.h"

#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/framework/CardMakers.h"
#include "screens/squad/EquipmentCell.h"
#include "screens/squad/FootballerCardView.h"
#include "tests/screens/leagues/LeagueScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

// A card as the squad draws it: a view named after its interface file and
// footballer.
class RecordedCard : public ui::View {
public:
    // These fields keep what the maker was given, so a test can compare the interface file and the
    // player, and can call touched itself instead of tapping.
    std::string nibName;
    std::shared_ptr<Footballer> footballer;
    std::function<void()> touched;
};

// The line-up's cards as recorded views; the other makers the program's.
class RecordingCardMakers final : public AppCardMakers {
public:
    std::shared_ptr<ui::View> card(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                   std::function<void()> touched) override
    {
        // The callback is only stored here; it runs when a test calls it on the card.
        auto card = std::make_shared<RecordedCard>();
        card->nibName = nibName;
        card->footballer = footballer;
        card->touched = std::move(touched);
        return card;
    }
};

class MatchLineupViewControllerTest : public MatchScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that nothing it installs can overwrite the replacements
        // below, and the makers are in place before a screen asks for cards.
        MatchScreenTest::SetUp();
        base::Installed<CardMakers>::replace(std::make_shared<RecordingCardMakers>());
        // The hook captures this fixture, so it is valid only while the test runs. A player
        // without a name is noted as an empty string.
        TestNavigator::install().bigCard = [this](const std::shared_ptr<Footballer>& footballer) {
            bigCards.push_back(footballer->name().value_or(""));
        };
        showTabBar();
    }

    // A squad of `formation` (defenders, midfielders, forwards) with a keeper
    // (unless told not to), all starters, plus a benched player; ids from 1.
    static Json sideWith(int defenders, int midfielders, int forwards, bool keeper = true, Json extra = Json::object())
    {
        // sideWith(4, 4, 2) gives the keeper id 1, the defenders 2 to 5, the midfielders 6 to 9,
        // the forwards 10 and 11 and the benched player 12. The starters string then runs from
        // "1:1" to "11:11", joined by commas.
        Json squad = Json::object();
        std::string starters;
        int id = 0;
        auto add = [&](int position, bool starter) {
            // The id rises for benched players too, so ids follow the order of the calls below.
            // Without a keeper the first defender becomes id 1.
            ++id;
            squad["f" + std::to_string(id)] = {{"id", id}, {"nombre", "P" + std::to_string(id)},
                                               {"posicion", position}, {"id_pos_campo", id}};
            if (starter)
                starters += (starters.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(id);
        };
        if (keeper)
            add(1, true);
        for (int k = 0; k < defenders; ++k)
            add(2, true);
        for (int k = 0; k < midfielders; ++k)
            add(3, true);
        for (int k = 0; k < forwards; ++k)
            add(4, true);
        // In the squad but not in the starters string: a page that drew the whole squad would show
        // one card too many.
        add(3, false);
        Json dict = side(55, 9, "Rivals", 1, {{"plantilla", squad}, {"titulares", starters}});
        // Merged last, so a key in extra replaces the same key of the side.
        dict.update(extra);
        return dict;
    }

    // The user's club is always the local side and the given one the visitor, which is the side
    // shown unless showLocal is set.
    std::shared_ptr<MatchLineupViewController> open(const Json& away, bool showLocal = false)
    {
        auto lineup = KLViewController::createControllerAutomaticallyWithNibName<MatchLineupViewController>(
            MatchLineupViewController::kNibName);
        Json payload = {{"local", side(kUserId, kUserTeam, "Kolvane FC", 0)}, {"visitante", away}};
        lineup->fillWithMatchResults(MatchResults::initWithDictionary(payload), showLocal);
        return lineup;
    }

    // Null means either an empty place or a first subview that is not a recorded card, so it
    // serves as the test for "no card here".
    static std::shared_ptr<RecordedCard> cardIn(const std::shared_ptr<ui::View>& place)
    {
        return place->subviews().empty() ? nullptr : std::dynamic_pointer_cast<RecordedCard>(place->subviews()[0]);
    }

    std::vector<std::string> bigCards;
};

TEST_F(MatchLineupViewControllerTest, PlacesFollowTheLinesOfTheFormation)
{
    struct Case {
        int line, places;
        std::vector<gfx::Point> origins;
    };
    const Case cases[] = {
        {1, 1, {{132, 0}}},
        {2, 4, {{11, 62}, {91, 52}, {171, 52}, {251, 62}}},
        {4, 2, {{45, 195}, {205, 195}}},
        {4, 3, {{18, 195}, {124.667, 205}, {231.333, 195}}},      // 4-3-3: the middle forward deeper
        {3, 5, {{1, 127}, {65, 117}, {129, 117}, {193, 117}, {257, 127}}}, // 3-5-2
        {3, 3, {{22, 127}, {128.667, 117}, {235.333, 127}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " of " + std::to_string(c.places));
        const auto frames = MatchLineupViewController::lineFrames(c.line, c.places, 320, true);
        ASSERT_EQ(frames.size(), c.origins.size());
        for (std::size_t k = 0; k < frames.size(); ++k) {
            // The x values get a tolerance because three places divide 320 into thirds (106.667
            // apart); the y values are whole numbers and must match exactly.
            EXPECT_NEAR(frames[k].x(), c.origins[k].x, 0.001) << k;
            EXPECT_EQ(frames[k].y(), c.origins[k].y) << k;
            EXPECT_EQ(frames[k].size, (gfx::Size{60, 78}));
        }
    }
    // On a tablet the card doubles to 120 by 156, but the outer places are still lowered by 10,
    // not 20.
    const auto tablet = MatchLineupViewController::lineFrames(2, 4, 768, false);
    EXPECT_EQ(tablet[1].y(), 124);
    EXPECT_EQ(tablet[0].y(), 134);
    EXPECT_EQ(tablet[0].size, (gfx::Size{120, 156}));
}

// Each line's cards, drawn from the top of their places at the line's
// scale, end above the next line's places (raised ones included), on a
// phone and a tablet; the forwards keep their size.
TEST(MatchLineupPitchTest, NoLinesCardsReachTheLineInFront)
{
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        const double width = phone ? 320 : 768;
        for (int line = 1; line < 4; ++line) {
            const double scale = MatchLineupViewController::cardScale(line, phone);
            double nextTop = 1e9;
            for (const auto& r : MatchLineupViewController::lineFrames(line + 1, 4, width, phone))
                nextTop = std::min(nextTop, r.y());
            // The keeper's line has a single place.
            for (const int places : line == 1 ? std::vector<int>{1} : std::vector<int>{1, 3, 4, 5})
                for (const auto& r : MatchLineupViewController::lineFrames(line, places, width, phone))
                    EXPECT_LE(r.y() + r.height() * scale, nextTop + 0.5) << "line " << line << " of " << places;
        }
        EXPECT_EQ(MatchLineupViewController::cardScale(4, phone), 1.0);
    }
}

TEST_F(MatchLineupViewControllerTest, TheStartersTakeTheirPlacesLineByLine)
{
    auto lineup = open(sideWith(4, 4, 2));
    EXPECT_EQ(lineup->lblUserName()->text(), "Rivals");
    // Formatted with the program's own helper, so the check does not depend on how the locale
    // groups thousands.
    EXPECT_EQ(lineup->lblAttack()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200));
    const auto& places = lineup->arrayContainers();
    ASSERT_EQ(places.size(), 11u);
    const char* expected[] = {"FootballerCardAlignGK", "FootballerCardAlignDF", "FootballerCardAlignDF",
                              "FootballerCardAlignDF", "FootballerCardAlignDF", "FootballerCardAlignMD",
                              "FootballerCardAlignMD", "FootballerCardAlignMD", "FootballerCardAlignMD",
                              "FootballerCardAlignFW", "FootballerCardAlignFW"};
    for (std::size_t k = 0; k < places.size(); ++k) {
        auto card = cardIn(places[k]);
        ASSERT_TRUE(card) << k;
        EXPECT_EQ(card->nibName, expected[k]);
        // Ids were given out line by line, so place k must hold id k + 1; a card in the wrong line
        // or order shows up here.
        EXPECT_EQ(card->footballer->idUserFootballer(), int(k) + 1) << "the benched player has no card";
    }
    EXPECT_EQ(places[1]->frame().origin, (gfx::Point{11, 62}));
    EXPECT_TRUE(lineup->container(*places[0], *cardIn(places[0])->footballer));
    EXPECT_FALSE(lineup->container(*places[1], *cardIn(places[0])->footballer));
    // A touched card opens the big card.
    cardIn(places[9])->touched();
    // Place 9 comes after one keeper, four defenders and four midfielders, so it is the first
    // forward, id 10.
    EXPECT_EQ(bigCards, std::vector<std::string>{"P10"});
}

TEST_F(MatchLineupViewControllerTest, WithoutAKeeperEveryCardMovesUpAPlace)
{
    auto lineup = open(sideWith(4, 4, 2, /*keeper=*/false));
    // There are still 11 places for 10 starters. The card's interface file follows the player's
    // position, not the place, so a defender's card stands in the first place and the last one
    // stays empty.
    const auto& places = lineup->arrayContainers();
    ASSERT_EQ(places.size(), 11u);
    EXPECT_EQ(cardIn(places[0])->nibName, "FootballerCardAlignDF");
    EXPECT_EQ(cardIn(places[9])->nibName, "FootballerCardAlignFW");
    EXPECT_FALSE(cardIn(places[10]));
}

TEST_F(MatchLineupViewControllerTest, AStarterOfNoLineGetsNoCard)
{
    Json away = sideWith(1, 0, 0);
    // Position 5 belongs to none of the four lines. The player is listed as a starter as well, so
    // being benched cannot be the reason for the lack of a card; the keeper and the one defender
    // make the expected 2.
    away["plantilla"]["odd"] = {{"id", 40}, {"nombre", "Nobody"}, {"posicion", 5}, {"id_pos_campo", 40}};
    away["titulares"] = away["titulares"].get<std::string>() + ",40:1";
    auto lineup = open(away);
    int cards = 0;
    for (const auto& place : lineup->arrayContainers())
        cards += cardIn(place) ? 1 : 0;
    EXPECT_EQ(cards, 2);
}

TEST_F(MatchLineupViewControllerTest, TheEquipmentBlockFollowsTheItems)
{
    auto without = open(sideWith(4, 4, 2));
    EXPECT_TRUE(without->viewEquipments()->isHidden());
    EXPECT_EQ(without->scrollView()->contentSize(), (gfx::Size{320, 383}));
    // The first page is popped because opening the same screen again on a stack returns to the
    // existing one.
    tabBar->goBackAnimated(false);
    advance(1.0);

    Json items = Json::array();
    for (int k = 0; k < 3; ++k)
        items.push_back({{"id", k}, {"nombre", "Boots " + std::to_string(k)}, {"ataque", 5}, {"defensa", 2},
                         {"partidos_valido", 3}, {"posicion", k + 1}});
    auto with = open(sideWith(4, 4, 2, true, {{"equipamientos", items}}));
    EXPECT_FALSE(with->viewEquipments()->isHidden());
    EXPECT_EQ(with->lblEquipments()->text(), "Equipment");
    // 68 a row for three items adds 204 to the bare page of 383, giving 587.
    EXPECT_EQ(with->scrollView()->contentSize().height, 68 * 3 + 383);
    EXPECT_EQ(with->tableViewEquipments()->frame().height(), 68 * 3);
    ASSERT_EQ(with->tableViewEquipments()->numberOfRowsInSection(0), 3);
    // The rows are laid out first so that the cell asked for below exists.
    with->tableViewEquipments()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<EquipmentCell>(with->tableViewEquipments()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lblName()->text(), "Boots 1");
    EXPECT_EQ(row->lblDuration()->text(), "3 matches");
}

TEST_F(MatchLineupViewControllerTest, OnATabletThePageGrowsByTheTabletRows)
{
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    // Empty items still count as rows: 3 * 136 = 408, and 947 + 408 = 1355.
    Json items = Json::array({Json::object(), Json::object(), Json::object()});
    auto lineup = open(sideWith(4, 4, 2, true, {{"equipamientos", items}}));
    EXPECT_EQ(lineup->scrollView()->contentSize().height, 1355);
    EXPECT_EQ(lineup->tableViewEquipments()->frame().height(), 408);
}

// An item row is as tall as the item's cell on every device (twice a phone's
// on a tablet), and the page grows by that much a row: a phone's row on a
// tablet would cut each item in half and leave the last ones off the page.
TEST_F(MatchLineupViewControllerTest, OnEveryDeviceTheItemRowsAreAsTallAsTheirCells)
{
    const Json items = Json::array({Json::object(), Json::object(), Json::object()});
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        const double row = tablet ? 136 : 68;
        auto lineup = open(sideWith(4, 4, 2, true, {{"equipamientos", items}}));
        auto& table = *lineup->tableViewEquipments();
        // The height the table asks for, the cell's own height and the page's growth are checked
        // against one number, so changing just one of them fails.
        EXPECT_EQ(lineup->tableViewHeightForRowAtIndexPath(table, ui::IndexPath::forRow(0, 0)), row);
        EXPECT_EQ(EquipmentCell::make()->frame().height(), row);
        EXPECT_EQ(table.frame().height(), 3 * row);
        EXPECT_EQ(lineup->scrollView()->contentSize().height, 3 * row + (tablet ? 947 : 383));
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

TEST_F(MatchLineupViewControllerTest, AMissingSideShowsNothing)
{
    auto lineup = KLViewController::createControllerAutomaticallyWithNibName<MatchLineupViewController>(
        MatchLineupViewController::kNibName);
    // The local side is asked for in a record that has no sides: no places are built and the
    // equipment block stays hidden.
    lineup->fillWithMatchResults(MatchResults::initWithDictionary(Json::object()), true);
    EXPECT_TRUE(lineup->arrayContainers().empty());
    EXPECT_TRUE(lineup->viewEquipments()->isHidden());
}

TEST_F(MatchLineupViewControllerTest, Snapshot)
{
    useRenderedPictures();
    // The squad's own cards and big card.
    AppNavigator::install();
    // Must replace the recording makers before the page opens, or the picture would show empty
    // views instead of cards.
    base::Installed<CardMakers>::replace(std::make_shared<AppCardMakers>());
    Json items = Json::array({{{"nombre", "Golden boots"}, {"ataque", 12}, {"defensa", 3}, {"partidos_valido", 5},
                               {"posicion", 4}},
                              {{"nombre", "Keeper gloves"}, {"ataque", 0}, {"defensa", 9}, {"partidos_valido", 2},
                               {"posicion", 1}}});
    auto lineup = open(sideWith(4, 3, 3, true, {{"equipamientos", items}}));
    advance(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<FootballerCardView>(lineup->arrayContainers()[0]->subviews().at(0)));
    snapshot("match-lineup.png");
}

} // namespace
