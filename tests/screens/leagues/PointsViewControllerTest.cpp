/*
 * Tests the overlay that explains how points are scored: its captions, its scrolling table, the
 * value beside each scoring row and its close button. Each test makes its own
 * PointsViewController, shows it and reads its labels back. Texts come from the shared
 * I18nManager, so a test that needs captions calls loadTexts before it makes the overlay. Tests
 * that loop over devices switch the device first and build afterwards, then hide the overlay and
 * finish its animations so that the next turn starts without it.
 */
#include "screens/leagues/PointsViewController.h"

#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/ScrollView.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class PointsViewControllerTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
    }

    // Each caption's text is its own reference, so a label shows which one it got.
    static void loadTexts()
    {
        // Starts from what texts() gives and sets only the caption keys, so the other texts stay
        // as they were.
        Json t = texts();
        t["seccion"]["tabla_puntos"] = "seccion/tabla_puntos";
        for (const char* ref : {"tabla_pts_1", "tabla_pts_2", "ptos_x_jugar", "ptos_x_marcar",
                                "ptos_x_encajar_muchos_goles", "ptos_x_no_encajar_goles", "ptos_x_expulsion",
                                "jugador_expulsado", "tabla_expl", "ptos_x_jugar_de_titular", "ptos_x_ganar",
                                "ptos_x_empatar", "en_propia", "cualquier_pos"})
            t["puntos"][ref] = std::string("puntos/") + ref;
        // Plural and singular are separate keys: the scoring rows use "delanteros", the rows by
        // position "delantero", so a mix-up shows in the text.
        for (const char* ref : {"delanteros", "medios", "defensas", "porteros", "portero", "defensa", "medio",
                                "delantero"})
            t["comun"][ref] = std::string("comun/") + ref;
        I18nManager::sharedManager().textsDownloaded(t, Json::array());
    }

    static std::vector<std::string> textsOf(const std::vector<std::shared_ptr<ui::Label>>& labels)
    {
        std::vector<std::string> all;
        for (const auto& label : labels)
            all.push_back(label->text());
        return all;
    }

    // Eleven single captions come first, then the four groups are appended, which gives 11 + 4 + 6
    // + 4 + 4 = 29 labels. The section title is among them, so a caller that checks the table's
    // children has to skip it.
    static std::vector<std::shared_ptr<ui::Label>> allLabels(const PointsViewController& points)
    {
        std::vector<std::shared_ptr<ui::Label>> all = {
            points.txtSectionTitle(), points.txtTitle(),        points.txtDescription(), points.txtSubTitle(),
            points.txtByPlay(),       points.txtByScore(),      points.txtByReceive3(),  points.txtByNotReceive(),
            points.txtBanned(),       points.txtPlayerBanned(), points.txtFootNote()};
        for (const auto* group : {&points.arrayByPlay(), &points.arrayByScore(), &points.arrayByReceive3(),
                                  &points.arrayByNotReceive()})
            all.insert(all.end(), group->begin(), group->end());
        return all;
    }
};

TEST_F(PointsViewControllerTest, EveryCaptionShowsItsServerText)
{
    loadTexts();
    auto points = PointsViewController::make();
    points->show();
    const std::vector<std::pair<std::shared_ptr<ui::Label>, std::string>> singles = {
        {points->txtSectionTitle(), "seccion/tabla_puntos"},
        {points->txtTitle(), "puntos/tabla_pts_1"},
        {points->txtDescription(), "puntos/tabla_pts_2"},
        {points->txtSubTitle(), "seccion/tabla_puntos"},
        {points->txtByPlay(), "puntos/ptos_x_jugar"},
        {points->txtByScore(), "puntos/ptos_x_marcar"},
        {points->txtByReceive3(), "puntos/ptos_x_encajar_muchos_goles"},
        {points->txtByNotReceive(), "puntos/ptos_x_no_encajar_goles"},
        {points->txtBanned(), "puntos/ptos_x_expulsion"},
        {points->txtPlayerBanned(), "puntos/jugador_expulsado"},
        {points->txtFootNote(), "puntos/tabla_expl"},
    };
    for (const auto& [label, text] : singles) {
        ASSERT_TRUE(label) << text;
        EXPECT_EQ(label->text(), text);
    }
    using Texts = std::vector<std::string>;
    EXPECT_EQ(textsOf(points->arrayByPlay()), (Texts{"puntos/ptos_x_jugar", "puntos/ptos_x_jugar_de_titular",
                                                     "puntos/ptos_x_ganar", "puntos/ptos_x_empatar"}));
    // The order counts: the row test below finds the own goal at index 4 and "any position" at
    // index 5.
    EXPECT_EQ(textsOf(points->arrayByScore()),
              (Texts{"comun/delanteros", "comun/medios", "comun/defensas", "comun/porteros", "puntos/en_propia",
                     "puntos/cualquier_pos"}));
    const Texts byPosition = {"comun/portero", "comun/defensa", "comun/medio", "comun/delantero"};
    EXPECT_EQ(textsOf(points->arrayByReceive3()), byPosition);
    EXPECT_EQ(textsOf(points->arrayByNotReceive()), byPosition);
    EXPECT_TRUE(points->isShowing());
}

// loadTexts is not called here, so the captions have no text to find. The labels must still exist
// and stay empty instead of showing their reference.
TEST_F(PointsViewControllerTest, MissingTextsLeaveTheirLabelsEmpty)
{
    auto points = PointsViewController::make();
    points->show();
    const auto labels = allLabels(*points);
    // Guards the loop below, which would pass without a word if a group came back empty.
    EXPECT_EQ(labels.size(), 11u + 4 + 6 + 4 + 4);
    for (const auto& label : labels) {
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "");
    }
}

TEST_F(PointsViewControllerTest, TheTableScrollsDownOverItsDeviceHeight)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const gfx::Size content =
            each.idiom == device::UserInterfaceIdiom::Pad ? gfx::Size{640, 1400} : gfx::Size{320, 667};
        auto points = PointsViewController::make();
        points->show();
        finishAnimations();
        const auto& table = points->svPoints();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->contentSize(), content);
        // A positive offset means the content is taller than the table; zero across means it is no
        // wider, so it scrolls only up and down.
        EXPECT_GT(table->maximumContentOffset().y, 0);
        EXPECT_EQ(table->maximumContentOffset().x, 0);
        // Every caption lies inside the table's content.
        for (const auto& label : allLabels(*points)) {
            if (label == points->txtSectionTitle())
                continue;
            // A frame is in its superview's coordinates. Comparing it with the content size holds
            // only because the label sits directly in the table, which the next check makes sure
            // of.
            const gfx::Rect frame = label->frame();
            EXPECT_EQ(label->superview(), table);
            EXPECT_LE(frame.y() + frame.height(), content.height);
            EXPECT_LE(frame.x() + frame.width(), content.width);
        }
        points->hide();
        finishAnimations();
    }
}

// Each way of scoring shows its points on its own line, the own goal too;
// "any position" reads as the own goal's note under it, with no points of
// its own. On every device.
TEST_F(PointsViewControllerTest, OnEveryDeviceEachGoalRowShowsItsPoints)
{
    loadTexts();
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        auto points = PointsViewController::make();
        points->show();
        finishAnimations();
        const auto& rows = points->arrayByScore();
        ASSERT_EQ(rows.size(), 6u);
        // The point values: the table's labels that read as a number.
        std::vector<std::shared_ptr<ui::View>> values;
        // These are all the siblings of the first scoring row, so values of other groups are
        // collected too; valueOnLineOf decides which one belongs to a row.
        for (const auto& view : rows.front()->superview()->subviews()) {
            auto label = std::dynamic_pointer_cast<ui::Label>(view);
            // Only signs and digits may occur: "+5" passes, "puntos/en_propia" does not. The check
            // for empty is needed because find_first_not_of gives npos for an empty text as well.
            if (label && !label->text().empty() && label->text().find_first_not_of("+-0123456789") == std::string::npos)
                values.push_back(label);
        }
        // A value belongs to a caption when their vertical middles are less than 2 apart and it
        // starts at or beyond the caption's right edge. Middles at 100 and 101.5 match, 100 and
        // 102 do not.
        const auto valueOnLineOf = [&](const ui::Label& caption) {
            for (const auto& value : values)
                if (std::abs(value->frame().midY() - caption.frame().midY()) < 2 &&
                    value->frame().minX() >= caption.frame().maxX())
                    return true;
            return false;
        };
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(valueOnLineOf(*rows[i])) << rows[i]->text();
        const ui::Label& ownGoal = *rows[4];
        const ui::Label& note = *rows[5];
        EXPECT_FALSE(valueOnLineOf(note)) << "the note under the own goal has no points of its own";
        // The 2 allows a slight overlap, and the next check keeps the gap below one row's height.
        // If the own goal is 20 high and ends at 200, the note may start anywhere from 198 to just
        // under 220.
        EXPECT_GE(note.frame().minY(), ownGoal.frame().maxY() - 2) << "under the own goal";
        EXPECT_LT(note.frame().minY() - ownGoal.frame().maxY(), ownGoal.frame().height()) << "right under it";
        EXPECT_LT(note.font().size, ownGoal.font().size) << "a note, smaller than the rows";
        points->hide();
        finishAnimations();
    }
}

TEST_F(PointsViewControllerTest, TheCloseButtonHidesIt)
{
    auto points = PointsViewController::make();
    points->show();
    finishAnimations();
    // Found by its type among the direct children of the content view. With several buttons the
    // last one would be tapped.
    std::shared_ptr<ui::Button> close;
    for (const auto& view : points->contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
            close = button;
    ASSERT_TRUE(close);
    EXPECT_TRUE(tap(*close));
    // isShowing must turn false at the tap itself, while the view has to be gone from its
    // superview only once the animations have run.
    EXPECT_FALSE(points->isShowing());
    finishAnimations();
    EXPECT_FALSE(points->superview());
}

// Fails only if a picture can't be written; nothing compares the pictures, so a changed look has
// to be noticed by eye.
TEST_F(PointsViewControllerTest, SnapshotsForPeopleToLookAt)
{
    loadTexts();
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    for (bool tablet : {false, true}) {
        // Empty on the phone turn. Declared before the overlay, it is destroyed after it, so the
        // device lasts as long as the view that was built for it.
        std::optional<TabletDevice> device;
        if (tablet)
            device.emplace();
        auto points = PointsViewController::make();
        points->show();
        finishAnimations();
        EXPECT_TRUE(ui::LayerRenderer::render(*points->layer(), points->bounds().size, 1, base::now())
                        ->writePNG(folder / (tablet ? "points-table-tablet.png" : "points-table-phone.png")));
        points->hide();
        finishAnimations();
    }
}

} // namespace
