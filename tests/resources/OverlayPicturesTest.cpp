/*
 * Shows the message, question and loading overlays with the build's rendered pictures, checks that
 * real drawings appear and saves a screenshot of each. The fixture points the resource lookup at
 * the build's folder before the overlay fixture sets itself up, and the tests then show an
 * overlay, move its animations on, inspect its image views and render the window. Resources
 * directory, screen scale and named-image cache are shared by the whole process, so their order in
 * SetUp and TearDown matters.
 */
#include "platform/base/Paths.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLActivityIndicator.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "tests/resources/PictureCatalogue.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The landed overlays drawn with the build's pictures, written for people to
// look at (build/pictures/*.png).
class OverlayPicturesTest : public OverlayTest {
protected:
    void SetUp() override
    {
        // These come before the base SetUp so that anything it loads already uses the build's
        // folder and the double scale. The cache is emptied so that images loaded under earlier
        // settings are not handed out again.
        base::setResourcesDirectory(builtResourcesDirectory());
        gfx::Image::setScreenScale(2.0);
        gfx::Image::clearNamedCache();
        OverlayTest::SetUp();
    }
    void TearDown() override
    {
        // The overlays' fixture is taken down while the double scale still holds; then scale and
        // cache are put back for the tests that follow in this process.
        OverlayTest::TearDown();
        gfx::Image::setScreenScale(1.0);
        gfx::Image::clearNamedCache();
    }

    void screenshot(const std::string& name)
    {
        // Rendered at 2, the same scale the pictures are loaded at. A failed ASSERT leaves just
        // this helper, and the calling test goes on to its next line.
        const auto image = ui::LayerRenderer::render(*window, 2.0);
        ASSERT_TRUE(image);
        ASSERT_TRUE(image->writePNG(picturesOutputDirectory() / (name + ".png")));
    }

    // The picture view shows a drawing, not the placeholder of a missing one.
    static void expectDrawn(const ui::ImageView& view)
    {
        // Both checks are needed, since a placeholder may stand in for a missing picture; the
        // layer names the missing picture in that case.
        EXPECT_TRUE(view.image());
        EXPECT_EQ(view.layer()->missingContentsName(), "");
    }
};

TEST_F(OverlayPicturesTest, EachMessagePictureIsDrawn)
{
    struct Case {
        int type;
        const char* message;
        const char* picture;
    };
    for (const Case c : {Case{1, "The name is taken.", "alert_error.png"}, Case{99, "Saved.", "alert_ok.png"},
                         Case{604, "A prize for coming back!", "prizes_login.png"}, Case{2, "", "alert_cash.png"},
                         Case{3, "", "alert_shields.png"}}) {
        SCOPED_TRACE(c.picture);
        auto overlay = ErrorMessageOverlay::make();
        // An empty message selects the overload without text, so types 2 and 3 also cover that way
        // of showing an overlay.
        if (*c.message)
            overlay->showWithType(c.type, c.message);
        else
            overlay->showWithType(c.type);
        finishAnimations();
        EXPECT_EQ(overlay->pictureName(), c.picture);
        expectDrawn(*overlay->imgError());
        expectDrawn(*overlay->btnClose()->imageView());
        screenshot(std::string("message-") + c.picture);
        // Each pass makes its own overlay in the same window, so this one has to be gone before
        // the next screenshot is taken.
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(OverlayPicturesTest, EachQuestionPictureIsDrawn)
{
    struct Case {
        int askType;
        bool withFootballer; // the question overlay with a footballer card
        const char* picture;
    };
    for (const Case c : {Case{0, false, "alert_download.png"}, Case{4, false, "alert_fusion.png"},
                         Case{14, true, "alert_trash.png"}, Case{19, true, "alert_gamecenter.png"},
                         Case{21, true, "alert_team.png"}}) {
        SCOPED_TRACE(c.picture);
        std::shared_ptr<ErrorMessageOverlay> overlay;
        if (c.withFootballer) {
            auto custom = ErrorCustomMessageOverlay::make();
            const auto keeper = Footballer::makeFootballerWithDictionary({{"posicion", 1}, {"id_equipo_real", 3}}, 0);
            // The empty weak pointer means that no delegate is there to answer; the test looks at
            // the pictures alone.
            custom->showWithAskType(c.askType, "Are you sure?", std::nullopt, keeper, std::weak_ptr<AskUserDelegate>());
            expectDrawn(*custom->imgShirt());
            expectDrawn(*custom->imgFace());
            // Kept through the base type so that both kinds of question share the checks below.
            // Shirt and face are checked above because they are reached through the derived type.
            overlay = custom;
        } else {
            overlay = ErrorMessageOverlay::make();
            overlay->showWithAskType(c.askType, "Download the new stadiums?", std::weak_ptr<AskUserDelegate>());
        }
        finishAnimations();
        EXPECT_EQ(overlay->pictureName(), c.picture);
        expectDrawn(*overlay->imgError());
        screenshot(std::string("question-") + c.picture);
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(OverlayPicturesTest, TheLoadingOverlayTurnsItsRing)
{
    auto spinner = LoadingOverlay::make();
    spinner->show();
    // Moves the clock by a fixed step instead of finishing the animations, so the overlay is
    // pictured while it is still up.
    advance(0.25);
    expectDrawn(*spinner->activityIndicator()->rotatingImage());
    screenshot("loading-overlay");
}

} // namespace
