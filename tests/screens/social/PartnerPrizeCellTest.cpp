/*
 * Fills partner prize cells from JSON entries and checks the bar, the percentage, the collect
 * button, the reward's text and its picture. A cell takes its percentage and collected mark from
 * the entry, limits the bar to its track and then shows the reward by its type. Cells are reused,
 * so several tests fill the same one twice: the second fill must replace what the first drew, must
 * not animate the bar again and must not receive the first one's late picture.
 */
#include "screens/social/PartnerPrizeCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/screens/social/PartnersTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using standin::Answer;

class PartnerPrizeCellTest : public PartnersTest {
protected:
    // Uses EXPECT because an ASSERT cannot leave a function that returns a value. A failed make()
    // therefore gives back null.
    std::shared_ptr<PartnerPrizeCell> filled(const Json& entry)
    {
        auto cell = PartnerPrizeCell::make();
        EXPECT_TRUE(cell);
        if (cell)
            cell->fillWithPrize(entry, nullptr);
        return cell;
    }

    static constexpr double kBarX = 66; // the bar's place in the interface file
};

TEST_F(PartnerPrizeCellTest, ThePercentageFollowsTheBarUpTo85AndSitsInsideItAbove)
{
    struct Case {
        Json percent;
        int collected;
        std::string label;
        bool labelShown;
        bool collect;
        double bar;
    };
    const double full = 202; // the phone's track
    // The percentage is kept between 0 and 100 and text is read as a number: "abc" gives 0, 120
    // gives 100. The label drops the decimals, but the bar uses them: "55.4" shows "55%" and is
    // 111.9, rounded to 112 points wide, where 55 would give 111. The collect button needs a full
    // bar and a prize not yet collected; a collected one shows neither button nor label.
    for (const Case& c : {Case{85, 0, "85%", true, false, std::round(85 * full / 100)},
                          Case{86, 0, "86%", true, false, std::round(86 * full / 100)},
                          Case{100, 0, "100%", false, true, full},
                          Case{100, 1, "100%", false, false, full},
                          Case{40, 1, "40%", false, false, std::round(40 * full / 100)},
                          Case{"abc", 0, "0%", true, false, 0},
                          Case{"55.4", 0, "55%", true, false, std::round(55.4 * full / 100)},
                          Case{120, 0, "100%", false, true, full},
                          Case{-20, 0, "0%", true, false, 0}}) {
        SCOPED_TRACE(c.percent.dump());
        auto cell = filled(prize("p", shields(5), c.percent, c.collected));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblPct()->text(), c.label);
        EXPECT_EQ(!cell->lblPct()->isHidden(), c.labelShown);
        EXPECT_EQ(!cell->btnPickPrize()->isHidden(), c.collect);
        // Read straight after the fill: the frame has its final width at once, even while the
        // growth is still being animated.
        EXPECT_EQ(cell->progressView()->frame().width(), c.bar);
        EXPECT_EQ(cell->imgBackground()->isHighlighted(), c.collected != 0);
        EXPECT_EQ(cell->btnPickPrize()->currentTitle(), "Collect");
    }

    auto outside = filled(prize("p", shields(5), 85));
    // Up to 85 the label starts 2 points after the bar's rounded end: 66 + 2 + 172 = 240.
    EXPECT_EQ(outside->lblPct()->frame().x(), kBarX + 2 + std::round(85 * full / 100));
    EXPECT_EQ(outside->lblPct()->textColor(), gfx::Color::rgb255(255, 205, 51));
    auto inside = filled(prize("p", shields(5), 86));
    // From 86 on the label's right edge meets the bar's end, taken here without rounding: 66 +
    // 173.72 = 239.72. The text turns black to be read on the bar.
    EXPECT_DOUBLE_EQ(inside->lblPct()->frame().x(), kBarX + 86 * full / 100 - inside->lblPct()->frame().width());
    EXPECT_EQ(inside->lblPct()->textColor(), gfx::Color::black());
}

TEST_F(PartnerPrizeCellTest, TheBarGrowsAnimatedOnTheCellsFirstFillOnly)
{
    auto cell = PartnerPrizeCell::make();
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->animated());
    cell->fillWithPrize(prize("p", shields(5), 50), nullptr);
    EXPECT_TRUE(cell->animated());
    EXPECT_FALSE(cell->progressView()->layer()->animationKeys().empty());
    advance(PartnerPrizeCell::kBarAnimationDuration + 0.1);
    EXPECT_TRUE(cell->progressView()->layer()->animationKeys().empty());

    // A reused cell goes straight to its new width. Here 20% of 202 is 40.4, rounded to 40, with
    // no animation on the layer.
    cell->fillWithPrize(prize("q", shields(5), 20), nullptr);
    EXPECT_TRUE(cell->progressView()->layer()->animationKeys().empty());
    EXPECT_EQ(cell->progressView()->frame().width(), std::round(20 * cell->fullBarWidth() / 100));
}

TEST_F(PartnerPrizeCellTest, EachRewardShowsItsPictureAndText)
{
    auto cash = filled(prize("c", {{"tipo", 2}, {"cantidad", 50000}}, 10, 0, "12"));
    EXPECT_EQ(cash->lblPrizeText()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(50000) + " cash");
    // Either the picture was loaded, or the layer names the file it looked for; both show that the
    // cash picture was chosen.
    EXPECT_TRUE(cash->imgBigShield()->image() ||
                cash->imgBigShield()->layer()->missingContentsName() == "icobig_cash.png");
    EXPECT_EQ(cash->lblFansNumber()->text(), "12");
    EXPECT_EQ(cash->txtFans()->text(), "Partners");
    EXPECT_EQ(cash->idPrize(), "c");
    const double numberWidth = gfx::measureText("12", cash->lblFansNumber()->font(), 320).width;
    // The icon follows the measured width of the number, less 5 points, so it moves along as the
    // number gets longer.
    EXPECT_DOUBLE_EQ(cash->icoFans()->frame().x(), cash->lblFansNumber()->frame().x() + numberWidth - 5);

    const Json boots = {{"id", 301}, {"nombre", "Golden boots"}, {"imagen", "tienda_botas.png"}, {"tipo", 2},
                        {"partidos_valido", 5}};
    auto item = filled(prize("i", {{"tipo", 3}, {"cantidad", 1}, {"datos", boots}}, 10));
    // The 5 comes from the item's "partidos_valido", not from the prize's "cantidad", which is 1.
    EXPECT_EQ(item->lblPrizeText()->text(), "Golden boots x5");

    // Experience, and a type this edition does not know: nothing drawn, not
    // even what the reused cell showed before.
    for (int type : {5, 9}) {
        item->fillWithPrize(prize("x", {{"tipo", type}, {"cantidad", 500}}, 10), nullptr);
        EXPECT_EQ(item->lblPrizeText()->text(), "");
        EXPECT_FALSE(item->imgBigShield()->image());
    }
}

TEST_F(PartnerPrizeCellTest, TheClubsShieldsPictureReplacesTheResourceOneWhenItArrives)
{
    AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "personalizada.icobig_shield_7.png",
                             imagetest::pngBytes(9, 9));
    auto cell = filled(prize("s", shields(10), 10));
    EXPECT_EQ(cell->lblPrizeText()->text(), "10 shields");
    // The picture is known by its size: 9 points wide is the one from the server, so an image from
    // the resources does not end the wait.
    ASSERT_TRUE(runUntil([&] { return cell->imgBigShield()->image() && cell->imgBigShield()->image()->size().width == 9; },
                         10.0));

    // An item's picture that arrives after the cell was filled with another
    // prize is not applied.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "tienda_guantes.png", imagetest::pngBytes(11, 11));
    const Json gloves = {{"id", 302}, {"nombre", "Gloves"}, {"imagen", "tienda_guantes.png"}, {"tipo", 2}};
    auto reused = PartnerPrizeCell::make();
    {
        // Keeps the gloves' answer back while the cell is filled again. Waiting for the held
        // answer makes sure the download had started; otherwise the picture might never have been
        // on its way and the test would prove nothing.
        auto hold = server.server().holdAnswers();
        reused->fillWithPrize(prize("i", {{"tipo", 4}, {"cantidad", 1}, {"datos", gloves}}, 10), nullptr);
        ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
        reused->fillWithPrize(prize("c", {{"tipo", 2}, {"cantidad", 1}}, 10), nullptr);
        hold.release();
    }
    // The picture in the cache is the sign that it did arrive. What follows from its arrival is
    // then given time to run before the cell is looked at.
    ASSERT_TRUE(runUntil([&] { return VSMImageManager::imageInCacheWithURL(
                                          *AppConfigManager::CDNBaseURLWithImageName(Json("tienda_guantes.png"))) !=
                                      nullptr; },
                         10.0));
    settle();
    EXPECT_FALSE(reused->imgBigShield()->image() && reused->imgBigShield()->image()->size().width == 11);
}

// The bar fills its track, which is twice as long in a tablet's row: a bar
// measured against a phone's track would stop halfway along the tablet's.
TEST_F(PartnerPrizeCellTest, OnEveryDeviceTheBarSpansItsTrack)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Set before the cell is made, because the row and its track take their size from the
        // device.
        becomeDevice(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        const double track = tablet ? 404 : 202;
        auto cell = filled(prize("p", shields(5), 50));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->frame().width(), tablet ? 768 : 320);
        EXPECT_EQ(cell->fullBarWidth(), track);
        advance(PartnerPrizeCell::kBarAnimationDuration + 0.1);
        // Half of the track is 202 points on a tablet and 101 on a phone, so a bar still measured
        // by the phone's 202 would stop at 101 on both.
        EXPECT_EQ(cell->progressView()->frame().width(), track / 2);
        cell->fillWithPrize(prize("p", shields(5), 100), nullptr);
        EXPECT_EQ(cell->progressView()->frame().width(), track);
        EXPECT_FALSE(cell->btnPickPrize()->isHidden());
    }
}

} // namespace
