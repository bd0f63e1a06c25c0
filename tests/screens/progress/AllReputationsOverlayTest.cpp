/*
 * Checks the overlay that lists the reputation categories with their awards, and the overlay that
 * describes one medal. Tests of the list call fill with the season's data first, then open, which
 * shows a new overlay and finishes its animations, and read the cells through rowOf. The two
 * overlays number categories differently: the season's data has keys from 1 for bronze, with gold
 * at 3, while the medal overlay counts from 0 for bronze to 4 for master.
 */
#include "screens/progress/AllReputationsOverlay.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/progress/AllRepViewCell.h"
#include "screens/progress/RepMedalInfoOverlay.h"
#include "tests/screens/progress/ReputationScreenTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

class AllReputationsOverlayTest : public ReputationScreenTest {
protected:
    void SetUp() override
    {
        useRenderedPictures();
        ReputationScreenTest::SetUp();
    }

    std::shared_ptr<AllReputationsOverlay> open()
    {
        auto overlay = AllReputationsOverlay::make();
        overlay->show();
        finishAnimations();
        return overlay;
    }

    // Lays the table out first so that its cells exist. It does not scroll, and the result is null
    // when the cell is not an AllRepViewCell, so callers that are unsure assert on it.
    static std::shared_ptr<AllRepViewCell> rowOf(const AllReputationsOverlay& overlay, int row)
    {
        overlay.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<AllRepViewCell>(
            overlay.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    static gfx::Color colour(const char* hex) { return VSMConvert::vsm_colorWithHexString(hex); }
};

TEST_F(AllReputationsOverlayTest, CategoryRowsFromMasterDownWithTheirColoursBandsAndMedals)
{
    fill(season(3, 7000));
    auto overlay = open();
    EXPECT_EQ(overlay->txtRep()->text(), "REPUTATIONS");
    ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 5);

    // The colour is that of the medal's name. The band's text has one colour for all rows and is
    // checked apart from this table.
    struct Row {
        const char* name;
        const char* colour;
        const char* band;
        const char* medal;
        const char* background;
    };
    const Row rows[] = {
        {"MASTER", "#92814A", "OVER 15,000 POINTS", "medal_master", "#333333"},
        {"CHAMPION", "#92814A", "FROM 10.000 TO 15.000 POINTS", "medal_champion", "#555555"},
        {"GOLD", "#92814A", "FROM 6.000 TO 9.999 POINTS", "medal_gold", "#333333"},
        {"SILVER", "#939393", "FROM 2.000 TO 5.999 POINTS", "medal_silver", "#555555"},
        {"BRONZE", "#7E5540", "UNDER 2,000 POINTS", "medal_bronze", "#333333"},
    };
    // Backgrounds alternate by row, starting with the darker #333333, so they depend on the
    // position in the list and not on the category.
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(rows[r].name);
        auto cell = rowOf(*overlay, r);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblMedal()->text(), rows[r].name);
        EXPECT_EQ(cell->lblMedal()->textColor(), colour(rows[r].colour));
        EXPECT_EQ(cell->lblPoints()->text(), rows[r].band);
        EXPECT_EQ(cell->lblPoints()->textColor(), colour("#CF6144"));
        EXPECT_EQ(cell->backgroundColor(), colour(rows[r].background));
        // Asserted before the comparison, since two missing pictures would compare as equal.
        ASSERT_TRUE(cell->imgMedal()->image());
        EXPECT_EQ(cell->imgMedal()->image(), gfx::Image::named(rows[r].medal));
    }
    snapshot("reputation_all_categories.png");
}

TEST_F(AllReputationsOverlayTest, EachRowCarriesItsOwnCategorysAwardsWithTheLocalesGrouping)
{
    fill(season(3, 7000));
    auto overlay = open();
    // Rows run from the highest key down, so with all five present gold, key 3, is in row 5 - 3 =
    // 2 and master in row 0.
    EXPECT_EQ(rowOf(*overlay, 2)->txtAwards()->text(), "2 players, 1,500 shields and 250,000 cash");
    EXPECT_EQ(rowOf(*overlay, 0)->txtAwards()->text(), "5 players, 5,000 shields and 900,000 cash");
}

// On every device a row's awards, run to two lines by the largest amounts,
// lie within the row under its labels and take no more room than the
// awards' view gives them, so nothing reaches the next row.
TEST_F(AllReputationsOverlayTest, TwoLinesOfAwardsStayWithinTheirRow)
{
    fill(season(3, 7000));
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        auto overlay = open();
        auto cell = rowOf(*overlay, 0);
        ASSERT_TRUE(cell);
        const auto& awards = cell->txtAwards();
        // The text is set straight on the cell's view, longer than the awards of the filled
        // season, so the measurement does not depend on the data.
        awards->setText("Jugadores: 5 \u00b7 Escudos: 5.000 \u00b7 Cash: 1.000.000 \u00b7 Jugadores: 5");
        const gfx::Rect box = awards->frame();
        // The width is the view's own and the height practically unlimited, so the result is the
        // room the whole text needs, not what the view would cut it to.
        const gfx::Size needed = awards->sizeThatFits({box.width(), 10000});
        // Guards the test itself: if the text fitted on one line, the checks below would prove
        // nothing about two.
        EXPECT_GT(needed.height, awards->font().size * 2) << "the text runs to two lines";
        EXPECT_LE(needed.height, box.height()) << "both lines within the awards' view";
        EXPECT_LE(box.maxY(), cell->bounds().height()) << "the view within its row";
        EXPECT_GE(box.minY(), cell->lblPoints()->frame().maxY()) << "under the point band";
        EXPECT_EQ(box.minX(), cell->lblPoints()->frame().minX()) << "in line with the labels";
        // Taken away before the next device, so overlays do not pile up from one pass to the next.
        overlay->removeFromSuperview();
    }
    // Puts the first device back, so that the last one of the loop does not stay in force after
    // this test.
    becomeDevice(everyDevice()[0]);
}

TEST_F(AllReputationsOverlayTest, MissingOrStrayCategoriesNeverLendARowAnotherCategorysAwards)
{
    // Only bronze and gold arrive, with a key outside the five.
    Json datos = season(1, 500);
    // The arguments of awards are cash, shields and players, the reverse of the order in the
    // sentence shown: 250000, 1500, 2 reads "2 players, 1,500 shields and 250,000 cash".
    datos["all_categorias"] = {{"3", awards(250000, 1500, 2)}, {"1", awards(10000, 100, 1)},
                               {"9", awards(1, 2, 3)}};
    fill(datos);
    auto overlay = open();
    // There is a row for each category that arrived, not a fixed five. Their order is 9, 3, 1,
    // which puts the stray key on top.
    ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 3);
    // An unknown key gets no name, band or medal, yet keeps its own awards, and the rows below it
    // still match gold and bronze.
    auto stray = rowOf(*overlay, 0);
    EXPECT_EQ(stray->lblMedal()->text(), "");
    EXPECT_EQ(stray->lblPoints()->text(), "");
    EXPECT_FALSE(stray->imgMedal()->image());
    EXPECT_EQ(stray->txtAwards()->text(), "3 players, 2 shields and 1 cash");
    EXPECT_EQ(rowOf(*overlay, 1)->lblMedal()->text(), "GOLD");
    EXPECT_EQ(rowOf(*overlay, 1)->txtAwards()->text(), "2 players, 1,500 shields and 250,000 cash");
    EXPECT_EQ(rowOf(*overlay, 2)->lblMedal()->text(), "BRONZE");

    fill(Json::object()); // "all_categorias" missing: an empty table
    auto empty = open();
    EXPECT_EQ(empty->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(AllReputationsOverlayTest, MedalInformationWearsTheCategorysBackgroundMedalAndTitle)
{
    struct Case {
        int category;
        const char* background;
        const char* medal;
        const char* title;
    };
    // Champion and master share the gold background and differ in medal and title. Category 2,
    // gold itself, is covered below.
    const Case cases[] = {
        {0, "background_overlay_bronze.jpg", "medal_bronze", "BRONZE MEDAL"},
        {1, "background_overlay_silver.jpg", "medal_silver", "SILVER MEDAL"},
        {3, "background_overlay_gold.jpg", "medal_champion", "CHAMPION MEDAL"},
        {4, "background_overlay_gold.jpg", "medal_master", "MASTER MEDAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        auto info = RepMedalInfoOverlay::make();
        info->loadOverlayWithCategory(c.category);
        EXPECT_EQ(info->lblDetails()->text(), "Details");
        EXPECT_EQ(info->txtText()->text(), "Your medal goes with your club into the next season.");
        EXPECT_EQ(info->lblMedal()->text(), c.title);
        ASSERT_TRUE(info->imgBackground()->image());
        EXPECT_EQ(info->imgBackground()->image(), gfx::Image::named(c.background));
        EXPECT_EQ(info->imgMedal()->image(), gfx::Image::named(c.medal));
    }

    auto info = RepMedalInfoOverlay::make();
    // A valid category is loaded first so there is something to keep: -1, 5 and 7 lie outside 0 to
    // 4 and must leave the gold title and medal as they were.
    info->loadOverlayWithCategory(2);
    for (int outside : {-1, 5, 7})
        info->loadOverlayWithCategory(outside);
    EXPECT_EQ(info->lblMedal()->text(), "GOLD MEDAL");
    EXPECT_EQ(info->imgMedal()->image(), gfx::Image::named("medal_gold"));
}

} // namespace
