/*
 * Fills the team sheet's trophies section and grounds section from hand-written user records and
 * checks what each one reads, shows or refuses. The fixture's helpers make a section, put it on
 * the root view and fill it, so a test supplies just the JSON and then looks at the section's data
 * and views. Trophies are read leniently, entry by entry, while the grounds are taken whole or
 * refused whole with a line on stderr. The grounds helper captures that line in `refusal`, which
 * the next call overwrites, so a test has to read it before filling another section through the
 * helper.
 */
#include "screens/squad/TechnicalTokenFacilitiesSectionView.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "screens/squad/TechnicalTokenTrophiesSectionView.h"
#include "screens/squad/TrophyView.h"

#include "Libraries/VSMScrollView.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/squad/records/Facility.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The team sheet's trophy cabinet and club grounds, filled from a sheet's
// "datos"."usuario" record.
class TechnicalTokenCabinetTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        // Starts from the base fixture's texts and adds the "equipo" group, so the whole set is
        // handed over again together with the empty cabinet's text that the tests compare with.
        Json texts = OverlayTest::texts();
        texts["equipo"] = {{"no_trofeo", "No trophies yet"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    }

    std::shared_ptr<TechnicalTokenTrophiesSectionView> trophies(const Json& user)
    {
        auto section = TechnicalTokenTrophiesSectionView::make();
        root->addSubview(section);
        section->fillWithUserDictionary(user, true, false);
        return section;
    }

    // An award carries no amount, which is why the grid is expected to show "x 0" for it.
    static Json award(const std::string& name) { return {{"posicion", 1}, {"nombre", name}}; }

    static Json awards(int count)
    {
        Json list = Json::array();
        for (int k = 1; k <= count; ++k)
            list.push_back(award("Cup " + std::to_string(k)));
        return list;
    }

    // The trophy the grid shows at `position`, if any.
    static std::shared_ptr<TrophyView> shownTrophy(const TechnicalTokenTrophiesSectionView& section, int position)
    {
        // Searches by the item's own position in the scroll view, not by its place in the list of
        // visible views. A position that is not laid out at the moment gives null, so callers
        // assert the result before using it.
        for (const auto& item : section.scrollTrophies()->visibleViews())
            if (item->positionInScroll() == position)
                return std::dynamic_pointer_cast<TrophyView>(item);
        return nullptr;
    }

    // One list per facility, holding a record for level 0, 1 and 2 in that order; the level whose
    // "estado" is 1 is the one the club has. Index 5 has it on its third record and so reads as
    // level 2, while the others have it on the second and read as level 1.
    static Json facilityLists()
    {
        Json lists = Json::array();
        for (int k = 0; k < Facility::kFacilities; ++k)
            lists.push_back(Json::array({{{"estado", 4}}, {{"estado", k == 5 ? 0 : 1}, {"nombre", "L1"}},
                                         {{"estado", k == 5 ? 1 : 3}, {"nombre", "L2"}}}));
        return lists;
    }

    std::shared_ptr<TechnicalTokenFacilitiesSectionView> facilities(const Json& user)
    {
        auto section = TechnicalTokenFacilitiesSectionView::make();
        root->addSubview(section);
        // The capture spans the fill alone, so `refusal` holds what reading this record logged and
        // nothing from making the section. Each capture must be ended before the next one starts,
        // as GoogleTest allows one at a time.
        testing::internal::CaptureStderr();
        section->fillWithUserDictionary(user, true, false);
        refusal = testing::internal::GetCapturedStderr();
        return section;
    }

    std::string refusal;
};

// The tests read the source tree's resources, where the pictures are not
// rendered: a missing one is drawn as its name.
bool showsPicture(const ui::ImageView& view, const std::string& name)
{
    return view.image() ? view.image() == gfx::Image::named(name) : view.layer()->missingContentsName() == name;
}

TEST_F(TechnicalTokenCabinetTest, TheSelectedMetalsTrophiesFillTheGridTwoRowsOfThree)
{
    auto section = trophies({{"trofeos", {{"oro", awards(7)}, {"plata", Json::array({award("Winter cup")})}}}});
    ASSERT_EQ(section->arrayTrophiesButtons().size(), 3u);
    EXPECT_EQ(section->selectedTier(), 0);
    EXPECT_EQ(section->trophies(0).size(), 7u);
    EXPECT_EQ(section->scrollTrophies()->numberOfTotalItems(), 7);
    // A page holds two rows of three, so seven trophies take one full page of six and a second
    // page for the last.
    EXPECT_EQ(section->scrollTrophies()->calculateNumberOfPages(), 2);
    EXPECT_TRUE(section->lblNoTrophies()->isHidden());
    auto first = shownTrophy(*section, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblName()->text(), "Cup 1");
    EXPECT_EQ(first->lblAmount()->text(), "x 0");
    EXPECT_TRUE(showsPicture(*first->imgTrophy(), "bigcup_1.png"));
    // The fourth trophy opens the second row, below the first.
    auto fourth = shownTrophy(*section, 3);
    ASSERT_TRUE(fourth);
    // Position 3 is the first of the second row when rows fill left to right: the same x as
    // position 0, further down.
    EXPECT_EQ(fourth->center().x, first->center().x);
    EXPECT_GT(fourth->center().y, first->center().y);

    // Silver alone: its one trophy with the silver cup.
    ASSERT_TRUE(tap(*section->arrayTrophiesButtons()[1]));
    EXPECT_FALSE(section->arrayTrophiesButtons()[0]->isSelected());
    EXPECT_EQ(section->selectedTier(), 1);
    EXPECT_EQ(section->scrollTrophies()->numberOfTotalItems(), 1);
    auto silver = shownTrophy(*section, 0);
    ASSERT_TRUE(silver);
    EXPECT_EQ(silver->lblName()->text(), "Winter cup");
    // Both awards carry "posicion" 1, yet gold draws bigcup_1 and silver bigcup_2: the number in
    // the picture's name follows the metal, not the award's position.
    EXPECT_TRUE(showsPicture(*silver->imgTrophy(), "bigcup_2.png"));

    // No bronze: the empty cabinet's text.
    tap(*section->arrayTrophiesButtons()[2]);
    // The record has no "bronce" or other third list at all, which must empty the grid of the
    // silver trophy and bring the text back.
    EXPECT_EQ(section->scrollTrophies()->numberOfTotalItems(), 0);
    EXPECT_FALSE(section->lblNoTrophies()->isHidden());
    EXPECT_EQ(section->lblNoTrophies()->text(), "No trophies yet");
}

TEST_F(TechnicalTokenCabinetTest, ACabinetOfTheWrongShapeShowsWhatItCanRead)
{
    // `gold` is the number of gold trophies the section should still read from `user`; `what`
    // names the case in a failure's trace.
    struct Case {
        const char* what;
        Json user;
        std::size_t gold;
    };
    const Case cases[] = {
        {"no cabinet", Json::object(), 0},
        {"no record", Json(), 0},
        {"the cabinet a list", {{"trofeos", Json::array({awards(2)})}}, 0},
        {"the cabinet a text", {{"trofeos", "oro"}}, 0},
        {"one award alone", {{"trofeos", {{"oro", award("Single")}}}}, 1},
        {"gold a text", {{"trofeos", {{"oro", "Cup"}}}}, 0},
        {"entries not records", {{"trofeos", {{"oro", Json::array({1, nullptr, "x", award("Kept")})}}}}, 1},
        {"gold null", {{"trofeos", {{"oro", nullptr}, {"plata", awards(1)}}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto section = trophies(c.user);
        // Gold is the metal selected after a fill, so its count, the grid's total and the empty
        // text must agree. In "gold null" there is one silver trophy, but the expected total is 0:
        // the section does not move on to a metal that has some. In "entries not records" the
        // number, the null and the text are dropped and the one award is kept.
        EXPECT_EQ(section->trophies(0).size(), c.gold);
        EXPECT_EQ(section->scrollTrophies()->numberOfTotalItems(), int(c.gold));
        EXPECT_EQ(section->lblNoTrophies()->isHidden(), c.gold > 0);
    }
}

TEST_F(TechnicalTokenCabinetTest, AFilledSectionFilledAgainShowsOnlyTheNewCabinet)
{
    auto section = trophies({{"trofeos", {{"oro", awards(5)}}}});
    // The second fill is the smaller one on purpose: views left over from the first five would
    // make the count exceed two.
    section->fillWithUserDictionary({{"trofeos", {{"oro", awards(2)}}}}, true, false);
    EXPECT_EQ(section->trophies(0).size(), 2u);
    EXPECT_EQ(section->scrollTrophies()->visibleViews().size(), 2u);
}

TEST_F(TechnicalTokenCabinetTest, TheGroundsReadSixteenFacilitiesAndScrollAcross)
{
    auto section = facilities({{"instalaciones", facilityLists()}});
    ASSERT_EQ(section->facilities().size(), 16u);
    // Indices count from 0, so this is the sixth facility, the one the helper gives level 2; its
    // neighbour at 6 shows that the level is read per facility.
    EXPECT_EQ(section->facilities()[5]->currentLevel(), 2);
    EXPECT_TRUE(section->facilities()[5]->canBeUpgraded());
    EXPECT_EQ(section->facilities()[6]->currentLevel(), 1);
    EXPECT_EQ(section->arrayFacilities().size(), 16u);
    EXPECT_EQ(section->scrollFacilities()->contentSize(), (gfx::Size{567, 338}));
    EXPECT_EQ(section->scrollFacilities()->contentOffset(), (gfx::Point{137, 0}));
    EXPECT_TRUE(refusal.empty()) << refusal;
}

TEST_F(TechnicalTokenCabinetTest, GroundsOfTheWrongShapeAreRefusedWithALogLine)
{
    Json fifteen = facilityLists();
    fifteen.erase(fifteen.size() - 1);
    // Facility 9 gets its level 0 record marked as owned, and below facility 2 becomes a bare
    // record instead of a list. The other fifteen stay readable in both cases, so an empty result
    // shows that one bad facility refuses them all.
    Json ownedUnbuilt = facilityLists();
    ownedUnbuilt[9][0]["estado"] = 1;
    Json oneNotAList = facilityLists();
    oneNotAList[2] = {{"estado", 4}};
    struct Case {
        const char* what;
        Json user;
    };
    const Case cases[] = {
        {"missing", Json::object()},
        {"a record", {{"instalaciones", {{"0", facilityLists()[0]}}}}},
        {"fifteen", {{"instalaciones", fifteen}}},
        {"a level 0 owned", {{"instalaciones", ownedUnbuilt}}},
        {"one facility not a list", {{"instalaciones", oneNotAList}}},
        {"a text", {{"instalaciones", "16"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto section = facilities(c.user);
        EXPECT_TRUE(section->facilities().empty());
        EXPECT_NE(refusal.find("[TechnicalTokenFacilitiesSectionView] refused"), std::string::npos) << refusal;
        // A refused record must leave no picture on the buttons either, even where most of its
        // facilities could have been read.
        for (const auto& button : section->arrayFacilities())
            EXPECT_FALSE(button->backgroundImageForState(ui::ControlState::Normal));
    }
    // A good answer after a refused one is read.
    auto section = facilities({{"instalaciones", fifteen}});
    // The same section is filled again, so this shows that a refusal leaves it able to take a
    // later answer. This fill goes past the helper, and `refusal` is not updated by it.
    section->fillWithUserDictionary({{"instalaciones", facilityLists()}}, true, false);
    EXPECT_EQ(section->facilities().size(), 16u);
}

} // namespace
