/*
 * Builds the sections of a team sheet as real views and checks what they show for the manager's
 * own sheet and for another manager's. The tests feed a section a JSON user dictionary or a
 * footballers' list, then read back its labels, frames, hidden flags and row counts, or send
 * touches through the window and see what opens. The texts, the picture base addresses, the
 * resources directory and the current device are shared by the whole process, so the fixture sets
 * what each test relies on before a view exists. A device has to be chosen before the views are
 * made, since the expected sizes depend on it.
 */
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "screens/squad/TechnicalTokenEquipmentsSectionView.h"
#include "screens/squad/TechnicalTokenGeneralSectionView.h"

#include "Managers/AppConfigManager.h"
#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TechnicalTokenFacilitiesSectionView.h"
#include "screens/squad/TechnicalTokenTrophiesSectionView.h"
#include "screens/squad/TrophyView.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerFilterCell.h"
#include "tests/screens/squad/CardListTaps.h"
#include "screens/framework/EquipmtBoostCellView.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"
#include "platform/ui/ScrollView.h"
#include "Libraries/VSMScrollView.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Adds to the overlay fixture the texts and addresses the sections read, plus builders for a
// general page, a squad on screen and one footballer's data.
class TechnicalTokenSectionsTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        Json texts = OverlayTest::texts();
        // This assignment replaces the whole group of texts, while the "comun" entries below are
        // set key by key so that whatever the base fixture already put in that group stays.
        texts["ficha_equipo"] = {{"no_permitido", "Not allowed"}, {"no_equipamientos", "No equipment"},
                                 {"no_bebidas", "No drinks"}, {"bebidas_isotonicas", "Drinks"}};
        texts["liga"] = {{"division", "division"}};
        texts["comun"]["ataque"] = "Attack";
        texts["comun"]["defensa"] = "Defence";
        texts["comun"]["nivel"] = "Level";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // The two bases end in different folders, so an expected address shows which base it was
        // built from. Both point at the local machine, so no test depends on an outside server.
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
        AppConfigManager::sharedManager().setCDNBaseURLCustom("http://127.0.0.1:9/club/");
    }

    void TearDown() override
    {
        OverlayTest::TearDown();
        // The tablet filter test points the resources directory at the built pictures. The setting
        // is process-wide, so it is put back to an empty path after every test, or later tests
        // would inherit that choice.
        base::setResourcesDirectory({});
    }

    // Puts a new page on the root and then fills it; isUser true means the own sheet, false
    // another manager's. The page stays on the root until the caller removes it, which the tests
    // that loop over devices do before the next round.
    std::shared_ptr<TechnicalTokenGeneralSectionView> general(const Json& user, bool isUser)
    {
        auto page = TechnicalTokenGeneralSectionView::make();
        root->addSubview(page);
        page->fillWithUserDictionary(user, isUser, false);
        return page;
    }

    // The own sheet's players' section with `count` footballers, on screen.
    std::shared_ptr<TechnicalTokenAlignmentSectionView> ownPlayers(int count)
    {
        // The squad is keyed by the id as text, and positions go round with the id: ids 1, 2, 3
        // and 4 get positions 2, 3, 4 and 1, then it repeats. All are given state 0.
        Json squad = Json::object();
        for (int id = 1; id <= count; ++id)
            squad[std::to_string(id)] = footballer(id, 1 + id % 4, 0);
        auto list = FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOwnSquad,
                                                                   FootballersList::kOrderByPlace);
        auto players = TechnicalTokenAlignmentSectionView::makeViewWithNibName(
            TechnicalTokenAlignmentSectionView::kNibName, list, TechnicalTokenAlignmentSectionView::kFilterType);
        root->addSubview(players);
        return players;
    }

    // The footballers' big cards shown on the window.
    std::vector<std::shared_ptr<FootballerCardBigView>> bigCards() const
    {
        // Looks at the window's direct children and no deeper, so the size of the result is the
        // number of big cards open at once. The cast gives null for any other kind of view, which
        // is skipped.
        std::vector<std::shared_ptr<FootballerCardBigView>> cards;
        for (const auto& view : window->subviews())
            if (auto card = std::dynamic_pointer_cast<FootballerCardBigView>(view))
                cards.push_back(card);
        return cards;
    }

    // One footballer's data in the form the list reads. The id also serves as the place on the
    // field, so ordering a squad by place follows the ids: footballer(4, 1, 3) is "F4" in place 4,
    // with position 1 and state 3.
    static Json footballer(int id, int position, int playing)
    {
        // Training and improving ones still have an hour to go.
        return {{"id", id},           {"nombre", "F" + std::to_string(id)}, {"posicion", position},
                {"convocado", playing}, {"id_pos_campo", id},               {"countdown_entrenamiento", 3600},
                {"countdown_mejora", 3600}};
    }
};

// Both cases carry the same attack of 70 and defence of 60, so the id alone decides which value is
// shown and which becomes question marks: 7 reveals the attack, 8 the defence.
TEST_F(TechnicalTokenSectionsTest, OnlyOneOfAnotherManagersValuesShows)
{
    struct Case {
        int id;
        const char* attack;
        const char* defense;
    };
    for (const Case& c : {Case{7, "Attack: 70", "Defence: ???"}, Case{8, "Attack: ???", "Defence: 60"}}) {
        SCOPED_TRACE(c.id);
        auto page = general({{"id", c.id}, {"ataque", 70}, {"defensa", 60}}, false);
        EXPECT_EQ(page->lblAttack()->text(), c.attack);
        EXPECT_EQ(page->lblDefense()->text(), c.defense);
        // A hidden view keeps its frame, so the hidden background still tells where the block that
        // moves into its place must lie.
        EXPECT_TRUE(page->arrayBackgroundImages()[2]->isHidden());
        EXPECT_EQ(page->viewSubviewsUp()->frame(), page->arrayBackgroundImages()[2]->frame());
    }
}

// Another manager's sheet hides the bank's background and no other; the
// challenge takes the bank's place. His drinks' panel goes with his drinks,
// whose view holds it.
TEST_F(TechnicalTokenSectionsTest, AnotherManagersSheetHidesOnlyTheBankBackground)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        // He is given three drinks on purpose: the drinks' view must be hidden because the sheet
        // is another manager's, not because there is nothing to list.
        auto page = general({{"id", 7}, {"id_equipo", 2}, {"manten_ef", 3}}, false);
        const auto& backgrounds = page->arrayBackgroundImages();
        // Stops the test on a wrong count, because the checks below index the array with the
        // page's own constants.
        ASSERT_EQ(backgrounds.size(), std::size_t(TechnicalTokenGeneralSectionView::kBackgrounds));
        for (std::size_t k = 0; k < backgrounds.size(); ++k)
            EXPECT_EQ(backgrounds[k]->isHidden(), int(k) == TechnicalTokenGeneralSectionView::kBankBackground) << k;
        EXPECT_EQ(page->viewSubviewsUp()->frame(),
                  backgrounds[TechnicalTokenGeneralSectionView::kBankBackground]->frame());
        // The loop above requires this background's own hidden flag to be off, so it disappears
        // through the hidden view that holds it. Moved out of that view, it would stay on screen
        // without its drinks.
        const auto& drinks = backgrounds[TechnicalTokenGeneralSectionView::kDrinksBackground];
        EXPECT_TRUE(drinks->isDescendantOfView(page->viewBottles().get()));
        EXPECT_TRUE(page->viewBottles()->isHidden());
        // The root outlives the round, so each page is taken off before the next device's page is
        // added.
        page->removeFromSuperview();
    }
}

// Every bar the general page shows carries something on it: another
// manager's sheet, without his drinks, ends with his matches, not with an
// empty bar. On every device, for the own sheet and another manager's.
TEST_F(TechnicalTokenSectionsTest, OnEveryDeviceNoBarOfTheGeneralPageShowsEmpty)
{
    // Fills in names, money, values and match counts, so a bar found empty is due to the layout
    // and not to missing data.
    const Json user = {{"id", 7}, {"id_equipo", 2}, {"nombre", "Ana"}, {"nivel", 4}, {"division", 3},
                       {"presupuesto", 1000}, {"banco", 50}, {"ataque", 70}, {"defensa", 60}, {"ganados", 2},
                       {"perdidos", 1}, {"empatados", 0}, {"manten_ef", 3}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        for (const bool own : {true, false}) {
            SCOPED_TRACE(own ? "own sheet" : "another manager's");
            auto page = general(user, own);
            // Drawn: neither it nor a view holding it on the page is hidden
            // or clear.
            const auto shown = [&](const ui::View& view) {
                // Climbs from the view towards the page and stops there, so the page's own state
                // is not considered. A view whose own flag is off still counts as not drawn when
                // something holding it is hidden.
                for (const ui::View* v = &view; v && v != page.get(); v = v->superview().get())
                    if (v->isHidden() || v->alpha() <= 0)
                        return false;
                return true;
            };
            // What is drawn on a bar: a shown label with text or a shown
            // group of controls whose middle lies on the bar's line.
            const auto carries = [&](const ui::View& bar) {
                // A bar may sit inside another view, as the drinks' one does, so its own frame
                // would be in other coordinates than those of the page's children. Converting its
                // bounds to the page makes the two comparable.
                const gfx::Rect line = bar.convertRectToView(bar.bounds(), page.get());
                for (const auto& view : page->subviews()) {
                    // Image views are passed over because the bars are pictures too, and one bar
                    // lying over another must not count as its content.
                    if (view.get() == &bar || !shown(*view) || std::dynamic_pointer_cast<ui::ImageView>(view))
                        continue;
                    // The cast is null for a group of controls, which therefore counts without a
                    // look at its text; a label with no text draws nothing and is skipped.
                    const auto label = std::dynamic_pointer_cast<ui::Label>(view);
                    if (label && label->text().empty())
                        continue;
                    // The middle decides, so a view that merely overlaps the edge does not count.
                    // On a bar from 100 to 140, a label from 105 to 135 has its middle at 120 and
                    // is carried; one from 130 to 170 has it at 150 and is not.
                    const double middle = view->frame().midY();
                    if (middle > line.minY() && middle < line.maxY())
                        return true;
                }
                return false;
            };
            for (std::size_t k = 0; k < page->arrayBackgroundImages().size(); ++k) {
                const auto& bar = page->arrayBackgroundImages()[k];
                if (shown(*bar)) {
                    EXPECT_TRUE(carries(*bar)) << "bar " << k << " shows empty";
                }
            }
            // Without this check the loop would also pass if the drinks' bar were wrongly hidden
            // on the own sheet, since hidden bars are not examined.
            EXPECT_EQ(shown(*page->arrayBackgroundImages()[TechnicalTokenGeneralSectionView::kDrinksBackground]), own)
                << "the drinks' bar goes with the drinks";
            page->removeFromSuperview();
        }
    }
}

// The badge's file name carries the division's number for 3 and 10 and the letter D for 12. Both
// pages are own sheets, because another manager's drinks are hidden whatever their number.
TEST_F(TechnicalTokenSectionsTest, TheDivisionBadgeAndDrinks)
{
    EXPECT_EQ(TechnicalTokenGeneralSectionView::divisionImageName(3), "divisionmini_3a.png");
    EXPECT_EQ(TechnicalTokenGeneralSectionView::divisionImageName(10), "divisionmini_10a.png");
    EXPECT_EQ(TechnicalTokenGeneralSectionView::divisionImageName(12), "divisionmini_Da.png");
    // Division 0 stands for having none, so badge and label both go, and zero drinks give a
    // sentence instead of a count.
    auto none = general({{"division", 0}, {"manten_ef", 0}}, true);
    EXPECT_TRUE(none->imgDivision()->isHidden());
    EXPECT_TRUE(none->lblDivision()->isHidden());
    EXPECT_EQ(none->lblBottles()->text(), "No drinks");
    auto third = general({{"division", 3}, {"manten_ef", 4}}, true);
    EXPECT_FALSE(third->lblDivision()->isHidden());
    // The number and the word are looked for separately, which leaves open what stands between
    // them, such as an ordinal ending.
    EXPECT_NE(third->lblDivision()->text().find("3"), std::string::npos);
    EXPECT_NE(third->lblDivision()->text().find(" division"), std::string::npos);
    EXPECT_EQ(third->lblBottles()->text(), "Drinks: 4");
}

// Both pages have team 5, so the file names end alike and the difference lies in the base: the
// dictionary's address for another club, the app's configured one for the own club.
TEST_F(TechnicalTokenSectionsTest, AnotherClubsPicturesComeFromItsOwnBase)
{
    auto page = general({{"id", 8}, {"id_equipo", 5}, {"cdn_equipo_personalizadas", "http://127.0.0.1:9/rival/"}},
                        false);
    // The device's part of the name stands between the base and the file name, so the expected
    // address has to be put together in the same order.
    const std::string prefix = "http://127.0.0.1:9/rival/" + AppConfigManager::getDeviceImageBaseName();
    const auto& asked = page->requestedImages();
    // Each entry pairs a view's name with the address asked for it, in the order of asking. The
    // size is asserted first because the checks read up to index 6.
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"general_header", prefix + "personalizada.ribbon_club_5.png"}));
    EXPECT_EQ(asked[1].second, prefix + "personalizada.teamfile_level_5.png");
    EXPECT_EQ(asked[6], (std::pair<std::string, std::string>{"button_challenge",
                                                               prefix + "personalizada.button_details_5.png"}));
    // The seventh picture depends on the sheet: another manager's has the challenge button there,
    // the own one the drinks' picture.
    auto own = general({{"id", 1}, {"id_equipo", 5}}, true);
    ASSERT_EQ(own->requestedImages().size(), 7u);
    EXPECT_EQ(own->requestedImages()[6].second,
              AppConfigManager::CDNBaseURLWithImageName(Json("personalizada.teamfile_isotonics_5.png")));
}

TEST_F(TechnicalTokenSectionsTest, TheEquipmentIsListedOnTheOwnSheetOnly)
{
    // Three items with different positions, so that turning one position off removes exactly one
    // row. The same list is used again below for another manager.
    const Json items = Json::array({{{"nombre", "Boots"}, {"posicion", 4}}, {{"nombre", "Gloves"}, {"posicion", 1}},
                                    {{"nombre", "Cape"}, {"posicion", 5}}});
    auto own = TechnicalTokenEquipmentsSectionView::make();
    own->fillWithUserDictionary({{"equipamientos", items}}, true, false);
    root->addSubview(own);
    auto& table = *own->tableViewEquipments();
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(own->lblNoEquipment()->text(), "");
    // Each item stands in its own row, its position as one icon: none of the
    // shop's position toggles lies over the numbers.
    table.layoutIfNeeded();
    // Rows are 92 high on a phone, so the three must start at 0, 92 and 184. A taller row would
    // push the later ones off these values.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<EquipmtBoostCellView>(table.cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->frame().y(), 92.0 * row);
        EXPECT_EQ(cell->frame().height(), 92.0);
        for (const auto& view : cell->contentView()->subviews())
            EXPECT_LE(view->frame().maxY(), 92.0) << "inside its row";
        for (const auto& toggle : cell->arrayPositionButtons())
            EXPECT_TRUE(toggle->isHidden());
        EXPECT_FALSE(cell->imgPosition()->isHidden());
    }
    // The keeper filter tapped off: the gloves go.
    ASSERT_TRUE(tap(*own->arrayButtonsEquipment()[1]));
    // The first toggle stands for all positions, so the keeper's is at index 1. Turning it off
    // drops the item with position 1 and leaves those with 4 and 5: three rows become two.
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);

    // A dictionary without the equipment key is treated as an empty list: the message shows, and
    // the first filter is hidden since there is nothing to filter.
    auto empty = TechnicalTokenEquipmentsSectionView::make();
    empty->fillWithUserDictionary(Json::object(), true, false);
    EXPECT_EQ(empty->lblNoEquipment()->text(), "No equipment");
    EXPECT_TRUE(empty->arrayButtonsEquipment()[0]->isHidden());

    // The three items are in the data, yet none may be listed. The message differs from the empty
    // case, so the reader can tell "not shown to you" from "has none".
    auto other = TechnicalTokenEquipmentsSectionView::make();
    other->fillWithUserDictionary({{"equipamientos", items}}, false, false);
    EXPECT_EQ(other->lblNoEquipment()->text(), "Not allowed");
    EXPECT_FALSE(other->imgNoEquipment()->isHidden());
    EXPECT_EQ(other->tableViewEquipments()->numberOfRowsInSection(0), 0);
}

// Rows hold three cards and the last may be partly filled, so seven footballers need three rows
// and five need two.
TEST_F(TechnicalTokenSectionsTest, ThePlayersFilterAndRowsOfThree)
{
    Json squad = Json::object();
    int id = 0;
    // The states go to ids 1 to 8 in this order. The two zeros are the free footballers, ids 2 and
    // 7, which the line-up button removes to go from seven to five.
    for (int playing : {1, 0, 2, 3, 4, 1, 0, 1}) {
        ++id;
        squad[std::to_string(id)] = footballer(id, 1 + id % 4, playing);
    }
    auto list = FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOtherManager,
                                                               FootballersList::kOrderByPlace);
    auto players = TechnicalTokenAlignmentSectionView::makeViewWithNibName(
        TechnicalTokenAlignmentSectionView::kNibName, list, TechnicalTokenAlignmentSectionView::kFilterType);
    root->addSubview(players);
    // Seven pass (the benched one never): three rows, the last with one card.
    EXPECT_EQ(players->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(players->dataSource().size(), 7u);
    // The line-up button keeps the free ones out.
    ASSERT_TRUE(tap(*players->btnAligned()));
    EXPECT_EQ(players->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(players->dataSource().size(), 5u);
    // The keeper filter alone (the keepers: ids 4 and 8).
    for (int k = 1; k < 4; ++k)
        ASSERT_TRUE(tap(*players->arrayPositionIcons()[std::size_t(k)]));
    players->tableView()->numberOfRowsInSection(0);
    // Asserted before the loop, which would pass without checking anything if the filters had
    // removed everyone. Ids 4 and 8 have position 1 + 0 and also survive the line-up button, which
    // is still on.
    ASSERT_EQ(players->dataSource().size(), 2u);
    for (const auto& footballer : players->dataSource())
        EXPECT_EQ(footballer->position(), 1);
}

// The own sheet's players: a finger put down on a card that drags scrolls
// the rows and opens no big card (whose "Vender" would sell him); a tap on a
// card opens it.
TEST_F(TechnicalTokenSectionsTest, ADragOverThePlayersCardsScrollsAndOpensNoCard)
{
    // At three to a row, thirty footballers make up to ten rows, enough for the table to have
    // somewhere to scroll.
    auto players = ownPlayers(30);
    auto& table = *players->tableView();
    table.layoutIfNeeded();
    ASSERT_FALSE(players->dataSource().empty());
    auto card = shownCardOf(table, players->dataSource().front()->idUserFootballer());
    ASSERT_TRUE(card);
    // A card covered by another view would never get the touch, and the drag would then open
    // nothing for the wrong reason.
    ASSERT_TRUE(reachesAtCentre(*window, *card));
    const gfx::Rect b = card->bounds();
    // The finger moves in window coordinates, so the card's centre is converted from the card's
    // own.
    const gfx::Point from = card->convertPointToView({b.midX(), b.midY()}, window.get());

    // The finger goes up by 100 over 0.4 seconds, and the callback moves the fixture's clock along
    // with it, so timers run during the drag as they would under a real finger.
    dragFinger(*window, from, {from.x, from.y - 100}, 0.4, [this](double s) { advance(s); });
    // A card opens some time after the touch, so a further second passes before checking that none
    // did.
    advance(1.0);
    EXPECT_GT(table.contentOffset().y, 0) << "the rows did not scroll";
    EXPECT_TRUE(bigCards().empty()) << "the drag opened the footballer's card";

    // Scrolling can hand a row's views to other footballers, so after returning to the top the
    // card is looked up again instead of reusing the earlier pointer.
    table.setContentOffset({0, 0});
    card = shownCardOf(table, players->dataSource().front()->idUserFootballer());
    ASSERT_TRUE(card && tapCentre(*window, *card));
    // The tap opens the big card once this delay has run out, so checking straight after the tap
    // would find nothing.
    advance(FootballerCardView::kTouchDelay);
    EXPECT_EQ(bigCards().size(), 1u);
}

// A quick double tap on a card: both touches reach the card before its
// delayed touch opens the big card, yet one big card opens; once it has
// closed, the next tap opens one again.
TEST_F(TechnicalTokenSectionsTest, ADoubleTapOnAPlayersCardOpensOneBigCard)
{
    auto players = ownPlayers(6);
    auto& table = *players->tableView();
    table.layoutIfNeeded();
    ASSERT_FALSE(players->dataSource().empty());
    auto card = shownCardOf(table, players->dataSource().front()->idUserFootballer());
    ASSERT_TRUE(card && reachesAtCentre(*window, *card));

    ASSERT_TRUE(doubleTapCentre(*window, *card));
    // Twice the delay lets the waits started by both touches end, so a second big card would have
    // appeared by now.
    advance(FootballerCardView::kTouchDelay * 2);
    auto opened = bigCards();
    ASSERT_EQ(opened.size(), 1u) << "a double tap opened more than one big card";

    // The vector still owns the closed card, so the next tap can open a new one only if closing it
    // lifts the guard; waiting for the card to be destroyed would fail here.
    opened.front()->hide();
    advance(1.0);
    ASSERT_TRUE(bigCards().empty());
    ASSERT_TRUE(tapCentre(*window, *card));
    advance(FootballerCardView::kTouchDelay);
    EXPECT_EQ(bigCards().size(), 1u) << "the guard outlived the card it opened";
}

// Goes through the whole sheet instead of a lone section, because the panel that must hold the
// rows belongs to the sheet. Twelve footballers, all in state 1, make four rows of three.
TEST_F(TechnicalTokenSectionsTest, ThePlayersRowsLieWithinTheSheetsPanelOnEachDevice)
{
    Json squad = Json::object();
    for (int id = 1; id <= 12; ++id)
        squad[std::to_string(id)] = footballer(id, 1 + id % 4, 1);
    // The shape of a server's answer: the user sits under "datos" and "usuario", and his squad
    // under "plantilla".
    const Json answer = {{"status", 0}, {"datos", {{"usuario", {{"id", 77}, {"id_equipo", 2}, {"plantilla", squad}}}}}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        auto sheet = TechnicalTokenOverlay::make();
        sheet->fillControllerWithDictionary(answer);
        sheet->showSection(TechnicalTokenOverlay::kPlayersSection);
        // The section is read and measured after its animations have ended, so the frames are the
        // final ones and not those of a moment in between.
        finishAnimations();
        auto players = std::dynamic_pointer_cast<TechnicalTokenAlignmentSectionView>(sheet->viewSection());
        ASSERT_TRUE(players);
        const auto& panel = sheet->contentView();
        const auto& table = players->tableView();
        table->layoutIfNeeded();

        // The whole table, its lowest rows included, lies on the panel.
        const gfx::Rect onPanel = table->convertRectToView(table->bounds(), panel.get());
        EXPECT_GE(onPanel.minY(), 0);
        EXPECT_LE(onPanel.maxY(), panel->bounds().height());
        EXPECT_LE(onPanel.maxX(), panel->bounds().width());
        // Each card lies within its row.
        ASSERT_FALSE(table->visibleCells().empty());
        // Frames are converted to the row's own coordinates, since a card may lie deeper inside
        // it. A card reaching past the row's bounds would be cut or run into the next row.
        for (const auto& cell : table->visibleCells()) {
            auto row = std::dynamic_pointer_cast<FootballerFilterCell>(cell);
            ASSERT_TRUE(row);
            for (const auto& card : row->arrayFootballerCardView()) {
                const gfx::Rect frame = card->convertRectToView(card->bounds(), row.get());
                EXPECT_GE(frame.minX(), 0);
                EXPECT_LE(frame.maxX(), row->bounds().width());
                EXPECT_LE(frame.maxY(), row->bounds().height());
            }
        }
        sheet->removeFromSuperview();
    }
}

// The players' and the equipment's rows and the grounds' map are twice as
// large on a tablet, whose cards, rows and facilities are: a phone's size
// there would cut every row in half and show a corner of the map.
TEST_F(TechnicalTokenSectionsTest, OnEveryDeviceTheRowsAndTheMapHaveTheDevicesSizes)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        // The expected numbers below are a phone's. On a tablet they double: rows of 132 and 163
        // become 264 and 326, and the map of 567 by 338 becomes 1134 by 676.
        const double scale = each.idiom == device::UserInterfaceIdiom::Pad ? 2 : 1;
        for (const auto& [type, height] : {std::pair{FootballerFilterCell::kTypePlain, 132},
                                           std::pair{FootballerFilterCell::kTypeTraining, 163}}) {
            // An empty list is enough, because the height is asked of the section directly and no
            // row has to exist.
            auto players = TechnicalTokenAlignmentSectionView::makeViewWithNibName(
                TechnicalTokenAlignmentSectionView::kNibName, std::make_shared<FootballersList>(), type);
            EXPECT_EQ(players->tableViewHeightForRowAtIndexPath(*players->tableView(), {0, 0}), height * scale)
                << "type " << type;
        }
        auto equipment = TechnicalTokenEquipmentsSectionView::make();
        EXPECT_EQ(equipment->tableViewHeightForRowAtIndexPath(*equipment->tableViewEquipments(), {0, 0}), 92 * scale);

        // The offset is set to zero before filling, so the 137 expected afterwards, 274 on a
        // tablet, must come from the fill itself.
        auto grounds = TechnicalTokenFacilitiesSectionView::make();
        grounds->scrollFacilities()->setContentOffset({0, 0}); // a look around the map
        // Keeps what filling from an empty dictionary writes to stderr out of the test's output.
        // googletest allows one capture at a time, so each must be ended before the next round
        // starts another.
        testing::internal::CaptureStderr();
        grounds->fillWithUserDictionary(Json::object(), true, false);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(grounds->scrollFacilities()->contentSize(), (gfx::Size{567 * scale, 338 * scale}));
        EXPECT_EQ(grounds->scrollFacilities()->contentOffset(), (gfx::Point{137 * scale, 0}));
    }
}

TEST_F(TechnicalTokenSectionsTest, OnATabletTheSheetAndEverySectionHaveTheirOwnLayout)
{
    // Idiom and screen are both set before anything is made, so that the sheet and its sections
    // are laid out for the tablet from the start.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    device::Screen::setMain(device::Screen::pad());
    auto sheet = TechnicalTokenOverlay::make();
    EXPECT_EQ(sheet->frame().size, (gfx::Size{768, 1024}));
    const gfx::Size container = sheet->viewContainer()->frame().size;
    // The bound is 450, so a container still laid out about 300 wide fails even though the sheet
    // around it fills the screen.
    EXPECT_GT(container.width, 300 * 1.5);

    // The order matters: later checks take the equipment, trophies and facilities by index 2, 3
    // and 4 and cast them without a runtime check, so moving an entry means changing those indexes
    // too.
    const std::shared_ptr<TechnicalTokenSectionView> sections[] = {
        TechnicalTokenGeneralSectionView::make(),
        TechnicalTokenAlignmentSectionView::makeViewWithNibName(TechnicalTokenAlignmentSectionView::kNibName,
                                                                std::make_shared<FootballersList>(), 0),
        TechnicalTokenEquipmentsSectionView::make(), TechnicalTokenTrophiesSectionView::make(),
        TechnicalTokenFacilitiesSectionView::make()};
    for (const auto& section : sections)
        EXPECT_EQ(section->frame().size, container) << "a section fills the sheet's container";

    // Two rows of three trophies fill the grid's cells.
    auto trophies = std::static_pointer_cast<TechnicalTokenTrophiesSectionView>(sections[3]);
    const gfx::Size grid = trophies->scrollTrophies()->frame().size;
    const gfx::Size trophy = TrophyView::make()->frame().size;
    // Together with the lower bound below, this pins the size from both sides. In a grid 600 wide
    // with three columns a cell is 200, so a trophy may be over 160 and up to 200 wide; a
    // phone-sized one would fit but be too small.
    EXPECT_LE(trophy.width, grid.width / TechnicalTokenTrophiesSectionView::kColumns);
    EXPECT_LE(trophy.height, grid.height / TechnicalTokenTrophiesSectionView::kRows);
    EXPECT_GT(trophy.width, grid.width / TechnicalTokenTrophiesSectionView::kColumns * 0.8);

    // The grounds' map, twice as large, holds every facility.
    auto grounds = std::static_pointer_cast<TechnicalTokenFacilitiesSectionView>(sections[4]);
    testing::internal::CaptureStderr();
    grounds->fillWithUserDictionary(Json::object(), true, false);
    testing::internal::GetCapturedStderr();
    // With the map at 1134 by 676, the right and bottom edges of each facility's button must stay
    // inside, or scrolling could not bring the whole button into view.
    const gfx::Size map = grounds->scrollFacilities()->contentSize();
    EXPECT_EQ(map, (gfx::Size{567 * 2, 338 * 2}));
    for (const auto& button : grounds->arrayFacilities())
        EXPECT_TRUE(button->frame().maxX() <= map.width && button->frame().maxY() <= map.height) << button->frame().x();

    // An equipment row fits its tablet height.
    auto equipment = std::static_pointer_cast<TechnicalTokenEquipmentsSectionView>(sections[2]);
    // The row is made on its own and compared with the table: the same width, and no taller than
    // the height the section reports for a row.
    auto row = EquipmtBoostCellView::make();
    EXPECT_EQ(row->frame().width(), equipment->tableViewEquipments()->frame().width());
    EXPECT_LE(row->frame().height(), equipment->tableViewHeightForRowAtIndexPath(*equipment->tableViewEquipments(), {0, 0}));
}

// On a tablet the team sheet's position filters (the players' and the
// equipment's) are the tablet's toggles the footballer picker and the market
// use, drawn at their size: each shows its position's badge while on and a
// grey one once a tap through the window turns it off.
TEST_F(TechnicalTokenSectionsTest, OnATabletThePositionFiltersAreTheTabletsTogglesLitWhileOn)
{
    // The pictures come from a build step, and without them the comparisons below mean nothing, so
    // the test is skipped rather than failed.
    if (!std::filesystem::is_directory(build_paths::builtResources() / "images"))
        GTEST_SKIP() << "the pictures are not built";
    base::setResourcesDirectory(build_paths::builtResources());
    // Takes the third device by position, so the assertion after it guards against a change in the
    // list's order.
    const DeviceCase tablet = everyDevice()[2];
    ASSERT_EQ(tablet.idiom, device::UserInterfaceIdiom::Pad);
    becomeDevice(tablet, *window);
    // The window has the tablet's size now, so the root is stretched to match; touches outside a
    // smaller root would not reach the sections in it.
    root->setFrame(window->bounds());
    PicturesOfDevice pictures(tablet);

    auto players = ownPlayers(8);
    const Json items = Json::array({{{"nombre", "Boots"}, {"posicion", 4}}, {{"nombre", "Gloves"}, {"posicion", 1}}});
    auto equipment = TechnicalTokenEquipmentsSectionView::make();
    equipment->fillWithUserDictionary({{"equipamientos", items}}, true, false);
    // Both sections are on the root at once. Moving the equipment down to 300 keeps it, added
    // later and so on top, from covering the players' filters.
    equipment->setFrame({0, 300, equipment->frame().width(), equipment->frame().height()});
    root->addSubview(equipment);

    // The picture itself is tested first, so a file that is not found cannot match a button that
    // has no image either.
    const auto shows = [](const ui::Button& toggle, const std::string& picture) {
        const auto image = gfx::Image::named(picture);
        return image && toggle.currentImage() == image;
    };
    // Toggles and positions are matched by index. The equipment's list starts with an extra "all",
    // so the keeper is at 0 for the players and at 1 for the equipment.
    struct Filters {
        const char* name;
        std::vector<std::shared_ptr<ui::Button>> toggles;
        std::vector<std::string> positions;
    };
    const Filters filters[] = {{"players", players->arrayPositionIcons(), {"gk", "df", "md", "fw"}},
                               {"equipment", equipment->arrayButtonsEquipment(), {"all", "gk", "df", "md", "fw"}}};
    for (const Filters& f : filters) {
        ASSERT_EQ(f.toggles.size(), f.positions.size()) << f.name;
        // Toggles are turned off one after another and not turned back on. Each must still be on
        // when its turn comes, so tapping one, even "all", must leave those after it lit.
        for (std::size_t i = 0; i < f.toggles.size(); ++i) {
            SCOPED_TRACE(std::string(f.name) + " " + f.positions[i]);
            ui::Button& toggle = *f.toggles[i];
            ASSERT_TRUE(toggle.isSelected());
            EXPECT_TRUE(shows(toggle, "filter_" + f.positions[i] + ".png"));
            // The tablet's art, as large as the button draws it.
            const auto art = toggle.currentImage();
            ASSERT_TRUE(art);
            // The shorter side of the button is the measure: one of 60 by 44 needs art at least 44
            // wide, so a smaller phone picture stretched to fit would fail.
            EXPECT_GE(art->size().width, std::min(toggle.bounds().width(), toggle.bounds().height()));
            ASSERT_TRUE(tap(toggle));
            EXPECT_FALSE(toggle.isSelected());
            EXPECT_TRUE(shows(toggle, "filter_" + f.positions[i] + "_off.png")) << "off looks the same as on";
        }
    }
}

} // namespace
