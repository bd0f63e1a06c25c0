/*
 * Checks a stack of card images that turns from one card to the next in two folding halves. The
 * FlipView holds the frames and shows the current one as its layer's contents, while the
 * FlipTransform attached to it by setView() sets direction, duration, queueing and repeats. A test
 * calls step(), moves the clock with advance() and reads the current frame. The last two tests
 * render the window in mid-turn, one to check pixels and one to write pictures.
 */
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/BuildPaths.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Draws a rounded card in one colour. With a text it adds the text in white and a black line one
// point high across the middle, where the card folds: for a card 56 points high, from 27.5 to
// 28.5.
gfx::ImageRef card(gfx::Color color, const std::string& text = {}, gfx::Size size = {60, 60}, double scale = 1)
{
    gfx::BitmapContext context(size, scale);
    context.fillRoundedRect(context.bounds(), 6, color);
    if (!text.empty()) {
        gfx::TextStyle style;
        style.font = gfx::Font::boldSystemFont(size.height * 0.7);
        style.color = gfx::Color::whiteColor();
        style.alignment = gfx::TextAlignment::Center;
        context.drawText(text, context.bounds().insetBy(0, size.height * 0.08), style);
        context.fillRect({0, size.height / 2 - 0.5, size.width, 1}, gfx::Color::black());
    }
    return context.makeImage();
}

class FlipViewTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 100, 100});
    // The view covers 20 to 80 both ways, which puts its hinge at y 50. The pixel checks of the
    // trapezoid test rely on these numbers.
    std::shared_ptr<FlipView> flip = FlipView::make(0, {20, 20, 60, 60});
    std::shared_ptr<FlipTransform> transform = FlipTransform::make(0, FlipDirection::Backwards);

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->setBackgroundColor(gfx::Color::whiteColor());
        window->makeKeyAndVisible();
        window->addSubview(flip);
        transform->setPerspectiveDepth(200);
        transform->setStepDuration(0.6);
        transform->setRepeatDelay(0);
        // Without repeats each step() is one turn, so a test can count turns from its own calls.
        // Tests that want repeats switch them on.
        transform->setRepeats(false);
        transform->setView(flip);
    }
    void addFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            flip->addFrame(card(gfx::Color::rgb255(40 * i, 80, 160)));
    }
};

TEST_F(FlipViewTest, RestsOnTheLastFrameAddedAndStepsThroughTheStackBothWays)
{
    std::vector<gfx::ImageRef> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(card(gfx::Color::rgb255(40 * i, 80, 160)));
        flip->addFrame(images.back());
    }
    EXPECT_EQ(flip->currentFrame(), 2);
    // The layer must hold the very image that was added, not just one that looks like it.
    EXPECT_EQ(flip->layer()->contents(), images[2]);

    struct Case {
        FlipDirection direction;
        int expected;
    };
    // Backwards 2, 1, 0 and round to 2; forwards from there wraps to 0.
    for (const Case& c : {Case{FlipDirection::Backwards, 1}, Case{FlipDirection::Backwards, 0},
                          Case{FlipDirection::Backwards, 2}, Case{FlipDirection::Forwards, 0},
                          Case{FlipDirection::Forwards, 1}}) {
        transform->setDirection(c.direction);
        transform->step();
        // The turn has begun as soon as step() returns and is over after exactly the 0.6 seconds
        // of its duration.
        EXPECT_TRUE(flip->isFlipping());
        advance(0.6);
        EXPECT_FALSE(flip->isFlipping());
        EXPECT_EQ(flip->currentFrame(), c.expected);
        EXPECT_EQ(flip->layer()->contents(), images[std::size_t(c.expected)]);
    }
}

TEST_F(FlipViewTest, StepsAskedDuringOneWaitTheirTurnInOrder)
{
    addFrames(10);
    for (int i = 0; i < 3; ++i)
        transform->step();
    // The first of the three steps starts at once, so only two are left waiting.
    EXPECT_EQ(transform->pendingSteps(), 2u);
    // Half way through each step: the frame it turns to.
    std::vector<int> shown;
    std::vector<bool> turning;
    // Moves the samples to the middle of the turns, at 0.3, 0.9, 1.5 and 2.1 seconds. The three
    // turns are over at 1.8, so the last sample finds frame 6 at rest.
    advance(0.3);
    for (int i = 0; i < 4; ++i) {
        shown.push_back(flip->currentFrame());
        turning.push_back(flip->isFlipping());
        advance(0.6);
    }
    // currentFrame() names the frame being turned to from the start of a turn, so the first sample
    // is already 8 and not 9.
    EXPECT_EQ(shown, (std::vector<int>{8, 7, 6, 6}));
    EXPECT_EQ(turning, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(transform->isStepping());
    EXPECT_EQ(transform->pendingSteps(), 0u);
}

TEST_F(FlipViewTest, ShowFrameJumpsAtOnceAndDropsWhatWasWaiting)
{
    addFrames(6);
    transform->step();
    transform->step();
    advance(0.2);
    // Called 0.2 seconds into the first turn with a second one waiting, so it has both a running
    // turn and a queue to clear.
    EXPECT_TRUE(flip->showFrame(1));
    EXPECT_FALSE(flip->isFlipping());
    EXPECT_EQ(flip->currentFrame(), 1);
    EXPECT_EQ(transform->pendingSteps(), 0u);
    EXPECT_TRUE(flip->layer()->sublayers().empty()) << "no halves left over";
    // Longer than the two dropped steps would have taken, so one that was still alive would move
    // the frame off 1.
    advance(2.0);
    EXPECT_EQ(flip->currentFrame(), 1);

    testing::internal::CaptureStderr();
    // Six frames have the indexes 0 to 5, so 6 is the first one past the end. A refused jump keeps
    // the frame shown.
    EXPECT_FALSE(flip->showFrame(6));
    EXPECT_FALSE(flip->showFrame(-1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_EQ(flip->currentFrame(), 1);
}

TEST_F(FlipViewTest, WithoutFramesOrTimeAStepDoesWhatItCan)
{
    testing::internal::CaptureStderr();
    transform->step();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("step refused"), std::string::npos);
    // A stack without frames reports -1 as its current frame.
    EXPECT_EQ(flip->currentFrame(), -1);

    addFrames(4);
    transform->setStepDuration(0);
    transform->step();
    EXPECT_EQ(flip->currentFrame(), 2) << "a step of no time changes the frame without turning";
    transform->step();
    transform->step();
    // Gives steps that still wait their turn on the loop without moving the clock: from frame 2
    // the two steps lead to 1 and then 0.
    base::RunLoop::main().runOnce();
    base::RunLoop::main().runOnce();
    EXPECT_EQ(flip->currentFrame(), 0);
    EXPECT_FALSE(transform->isStepping());
}

// Repeated steps of no time with no delay between them must leave the loop
// breathing: one step a display frame, not an endless spin.
TEST_F(FlipViewTest, RepeatedStepsOfNoTimeWaitAFrameEach)
{
    struct Case {
        int frames;
        double stepDuration;
        int expected; // frame shown five display frames later
    };
    // From frame 9 of 10: the first step at once, then one a frame, 6 back.
    for (const Case& c : {Case{10, 0, 3}, Case{1, 0.6, 0}}) {
        // The transform is shared by both cases, so it is stopped before it gets its next view.
        transform->stop();
        auto view = FlipView::make(0, {0, 0, 60, 60});
        for (int i = 0; i < c.frames; ++i)
            view->addFrame(card(gfx::Color::rgb255(20 * i, 80, 160)));
        transform->setView(view);
        transform->setStepDuration(c.stepDuration);
        transform->setRepeatDelay(0);
        transform->setRepeats(true);
        transform->step();
        // The extra millisecond carries the clock just past the fifth interval, so the fifth
        // repeat is counted: 9 goes to 8 at once, then 7, 6, 5, 4, 3. A single frame has only
        // itself to turn to and stays on 0.
        advance(5 * FlipTransform::kIdleRepeatInterval + 0.001);
        EXPECT_EQ(view->currentFrame(), c.expected) << c.frames << " frames";
        transform->stop();
        // A second is many idle intervals long, so a repeat that outlived stop() would show.
        advance(1);
        EXPECT_EQ(view->currentFrame(), c.expected);
    }
}

TEST_F(FlipViewTest, RepeatingKeepsSteppingUntilStopped)
{
    addFrames(5);
    transform->setRepeats(true);
    transform->setRepeatDelay(0.4);
    transform->step();
    advance(0.6);
    EXPECT_EQ(flip->currentFrame(), 3);
    // The pause of 0.4 ends at 1.0 and the second turn at 1.6, which is the time reached here. The
    // next turn would start at 2.0, so stop() falls into a pause.
    advance(1.0);
    EXPECT_EQ(flip->currentFrame(), 2);
    transform->stop();
    advance(3.0);
    EXPECT_EQ(flip->currentFrame(), 2);
}

// Mid-step the old upper half leans towards the eye: its top edge is wider
// than the view, its hinge as wide as the view; above it the new frame's
// upper half shows.
TEST_F(FlipViewTest, AMidStepUpperHalfIsDrawnAsATrapezoid)
{
    const gfx::Color oldColor = gfx::Color::blue(), newColor = gfx::Color::red();
    // The new colour is added first because the stack rests on its last frame and a backwards step
    // turns to the one before it.
    flip->addFrame(gfx::ImageRef(card(newColor)));
    flip->addFrame(gfx::ImageRef(card(oldColor)));
    transform->setStepDuration(1.0);
    transform->step();
    // Before half time the old upper half is the one folding. Past it, the new lower half unfolds.
    advance(0.3);
    ASSERT_NE(flip->layer()->sublayers().size(), 0u);
    // At scale 1 a pixel is a point, so the coordinates below can be read as window points.
    auto image = LayerRenderer::render(*window, 1);

    // A tenth per channel leaves room for blended pixels and still keeps red, blue and white
    // apart.
    auto is = [&](int x, int y, gfx::Color c) {
        const gfx::Color p = image->pixelAt(x, y);
        return std::fabs(p.r - c.r) < 0.1 && std::fabs(p.g - c.g) < 0.1 && std::fabs(p.b - c.b) < 0.1;
    };
    // The view ends at x 20 and 80, so 18 and 81 are outside it and show the old colour only if
    // perspective has widened the edge.
    EXPECT_TRUE(is(18, 30, oldColor)) << "the near top edge reaches past the view's left side";
    EXPECT_TRUE(is(81, 30, oldColor)) << "and its right side";
    EXPECT_TRUE(is(18, 48, gfx::Color::whiteColor())) << "the hinge is only as wide as the view";
    EXPECT_TRUE(is(50, 21, newColor)) << "the new upper half shows above the folding one";
    EXPECT_TRUE(is(50, 70, oldColor)) << "the old lower half stays until the new one unfolds over it";

    advance(0.4); // the new lower half is unfolding
    image = LayerRenderer::render(*window, 1);
    EXPECT_TRUE(is(50, 30, newColor));
    // Just below the hinge at y 50 the unfolding half already covers the old card, but it has not
    // yet come down to y 78.
    EXPECT_TRUE(is(50, 52, newColor));
    EXPECT_TRUE(is(50, 78, oldColor));
}

// A picture to look at: digit cards at rest and mid-step at phone scale.
TEST_F(FlipViewTest, WritesASnapshotOfDigitCardsTurning)
{
    auto wide = std::make_shared<Window>(gfx::Rect{0, 0, 200, 80});
    wide->setBackgroundColor(gfx::Color::rgb255(29, 92, 46));
    wide->makeKeyAndVisible();
    std::vector<std::shared_ptr<FlipTransform>> transforms;
    for (int cell = 0; cell < 4; ++cell) {
        auto view = FlipView::make(0, {10 + cell * 46.0, 12, 40, 56});
        // Frame 9 is the one at rest and shows the cell's own number, as (9 + 1 + cell) % 10 is
        // cell. Frame 8 shows one less, so a backwards step counts down, such as 3 to 2.
        for (int d = 0; d < 10; ++d)
            view->addFrame(card(gfx::Color::rgb255(30, 30, 36), std::to_string((d + 1 + cell) % 10), {40, 56}, 2));
        wide->addSubview(view);
        auto t = FlipTransform::make(0, FlipDirection::Backwards);
        t->setPerspectiveDepth(200);
        t->setStepDuration(0.6);
        t->setView(view);
        transforms.push_back(t);
    }
    // Starts at 1 so that the first card stays at rest beside the three that turn.
    for (std::size_t i = 1; i < transforms.size(); ++i)
        transforms[i]->step();
    // 0.24 of 0.6 seconds is 40 percent of the turn, before the change of halves. With the 0.14
    // added later it is about 63 percent, after it.
    advance(0.24); // the old upper halves far over
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    auto image = LayerRenderer::render(*wide, 2);
    ASSERT_TRUE(image->writePNG(folder / "flip-cards-folding.png"));
    advance(0.14); // the new lower halves coming down
    ASSERT_TRUE(LayerRenderer::render(*wide, 2)->writePNG(folder / "flip-cards-unfolding.png"));
}

} // namespace
