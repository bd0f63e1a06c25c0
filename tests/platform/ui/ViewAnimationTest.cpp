/*
 * Drives block-based and begin/commit view animations against a clock the tests move by hand. A
 * change made in an animation block reaches the view's model value at once, while the layer holds
 * an animation under a key such as "opacity" and shows the values in between. The tests therefore
 * compare three things: the view's property, the layer's presented value or keys, and the
 * completion calls. Ends are delivered by the run loop, so a test must advance, if only by 0,
 * before it looks for a completion.
 */
#include "platform/ui/View.h"
#include "tests/support/MainLoopFixture.h"

using namespace ui;

namespace {

// Reads what the layer shows at the current clock time, which differs from alpha() while an
// animation runs. std::get throws if the value held is not a double.
double presentedOpacity(const View& v) { return std::get<double>(v.layer()->presentationValue("opacity")); }

// Keeps each stop as the animation's name plus its outcome, such as "showOverlay:yes", so that one
// string comparison checks both.
struct ViewStopRecorder : ViewAnimationDelegate {
    std::vector<std::string> stops;
    void* lastContext = nullptr;
    void animationDidStop(const std::string& name, bool finished, void* context) override
    {
        stops.push_back(name + (finished ? ":yes" : ":no"));
        lastContext = context;
    }
};

class ViewAnimationTest : public MainLoopTest {
protected:
    std::shared_ptr<View> view = View::make({0, 0, 100, 100});
    std::vector<bool> completions;
    // Appends instead of setting a flag, so the vector's size also shows a completion that ran
    // twice. The callback captures the fixture and must not outlive it.
    std::function<void(bool)> record() { return [this](bool finished) { completions.push_back(finished); }; }
};

TEST_F(ViewAnimationTest, ModelChangesAtOnceAndCompletionRunsAfterTheDuration)
{
    // One second long after a delay of 0.5, so it ends at 1.5. The steps below stop at 0.25, 1.0,
    // 1.49 and 1.51; at 1.0 half of the run is over and opacity shows 0.5.
    View::animate(
        1.0, 0.5, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); }, record());

    EXPECT_DOUBLE_EQ(view->alpha(), 0.0);
    ASSERT_NE(view->layer()->animationForKey("opacity"), nullptr);
    advance(0.25); // still in the delay: the old value shows
    EXPECT_DOUBLE_EQ(presentedOpacity(*view), 1.0);
    advance(0.75); // half way through
    EXPECT_NEAR(presentedOpacity(*view), 0.5, 1e-9);
    advance(0.49);
    EXPECT_TRUE(completions.empty());
    advance(0.02);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(view->layer()->animationForKey("opacity"), nullptr);
}

TEST_F(ViewAnimationTest, BeginningFromCurrentStateStartsAtThePresentedValue)
{
    auto linear = AnimationOptions::CurveLinear;
    View::animate(1.0, 0, linear, [&] { view->setAlpha(0); });
    advance(0.5); // shows 0.5

    View::animate(1.0, 0, linear | AnimationOptions::BeginFromCurrentState, [&] { view->setAlpha(1); });
    // The model value was already 0 here, so a start at 0.5 can only come from what was on screen.
    EXPECT_NEAR(presentedOpacity(*view), 0.5, 1e-9);

    // Without it the new animation starts from the previous model value.
    View::animate(1.0, 0, linear, [&] { view->setAlpha(0.2); });
    // The second block had set the model to 1 while 0.5 still showed, so the jump to 1.0 tells the
    // two starting points apart.
    EXPECT_NEAR(presentedOpacity(*view), 1.0, 1e-9);
}

TEST_F(ViewAnimationTest, AReplacedAnimationCompletesNotFinishedAndTheNewOneFinished)
{
    std::vector<std::string> order;
    View::animate(1.0, [&] { view->setCenter({80, 80}); }, [&](bool f) { order.push_back(f ? "first:yes" : "first:no"); });
    advance(0.2);
    // Animates the same property as the first block, which is what interrupts it 0.2 into its run.
    View::animate(1.0, [&] { view->setCenter({10, 10}); }, [&](bool f) { order.push_back(f ? "second:yes" : "second:no"); });
    advance(0); // the interrupted one hears it on the next turn of the loop
    EXPECT_EQ(order, std::vector<std::string>{"first:no"});
    advance(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"first:no", "second:yes"}));
}

TEST_F(ViewAnimationTest, BeginCommitTellsTheDelegateWithNameAndContext)
{
    auto delegate = std::make_shared<ViewStopRecorder>();
    int context = 7;
    // The setters that follow apply to the block opened here, so they must stay between begin and
    // commit. The context is checked by address alone, and the local outlives the advances that
    // deliver the stop.
    View::beginAnimations("showOverlay", &context);
    View::setAnimationDelegate(delegate);
    View::setAnimationDuration(0.3);
    view->setTransform(gfx::AffineTransform::scale(0.1, 0.1));
    View::commitAnimations();

    EXPECT_EQ(view->transform(), gfx::AffineTransform::scale(0.1, 0.1));
    ASSERT_NE(view->layer()->animationForKey("transform"), nullptr);
    advance(0.29);
    EXPECT_TRUE(delegate->stops.empty());
    advance(0.02);
    EXPECT_EQ(delegate->stops, std::vector<std::string>{"showOverlay:yes"});
    EXPECT_EQ(delegate->lastContext, &context);
}

TEST_F(ViewAnimationTest, RemovingTheLayerAnimationsEndsTheBlockNotFinished)
{
    View::animate(2.0, [&] { view->setAlpha(0.3); }, record());
    advance(0.5);
    view->layer()->removeAllAnimations();
    advance(0);
    EXPECT_EQ(completions, std::vector<bool>{false});
    // Goes well past the original end at 2.0, where a completion still scheduled would run a
    // second time.
    advance(5);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ViewAnimationTest, FrameChangesAnimatePositionAndBoundsAndUnchangedValuesAreNot)
{
    View::animate(0.4, [&] {
        view->setFrame({0, 50, 100, 200});
        view->setAlpha(1); // unchanged
    }, record());
    auto keys = view->layer()->animationKeys();
    // Sorted so that the test does not depend on the order in which the layer lists its keys. The
    // centre goes from (50, 50) to (50, 150) and the height from 100 to 200, hence position and
    // bounds; alpha was already 1, so there is no opacity key.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"bounds", "position"}));
    advance(0.4);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(ViewAnimationTest, ABlockWithoutChangesStillCompletesAfterItsDuration)
{
    // With no property changed there is no layer animation whose end could report back, yet the
    // completion must still wait the full 0.4.
    View::animate(0.4, [] {}, record());
    advance(0.39);
    EXPECT_TRUE(completions.empty());
    advance(0.01);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(ViewAnimationTest, RepeatingBlockKeepsRunningAndNeverCompletesOnItsOwn)
{
    View::animate(0.5, 0, AnimationOptions::Repeat | AnimationOptions::Autoreverse, [&] { view->setAlpha(0.2); },
                  record());
    advance(1000);
    EXPECT_NE(view->layer()->animationForKey("opacity"), nullptr);
    EXPECT_TRUE(completions.empty());

    // Removing it ends the block, unfinished, once.
    view->layer()->removeAllAnimations();
    advance(0);
    EXPECT_EQ(completions, std::vector<bool>{false});
    advance(10);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ViewAnimationTest, WithoutAnimationChangesAreNotAnimated)
{
    View::performWithoutAnimation([&] { view->setAlpha(0.5); });
    // The inner call wins over the animated block around it: the model becomes 0.1 and no key is
    // added.
    View::animate(0.3, [&] { View::performWithoutAnimation([&] { view->setAlpha(0.1); }); });
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    EXPECT_DOUBLE_EQ(view->alpha(), 0.1);
}

TEST_F(ViewAnimationTest, AnimatingViewsTakeNoTouchesUnlessAllowedYetStillCoverWhatLiesBelow)
{
    auto parent = View::make({0, 0, 200, 200});
    auto child = View::make({10, 10, 50, 50});
    parent->addSubview(view);
    view->addSubview(child);
    View::animate(1.0, [&] { view->setAlpha(0.5); });
    // The hit stops at the moving view (the window hands the touch to nobody)
    // rather than falling through to its parent or reaching its subviews.
    EXPECT_EQ(parent->hitTest({20, 20}, nullptr), view);
    EXPECT_TRUE(view->ignoresTouchesWhileAnimating());
    advance(1.0);
    EXPECT_FALSE(view->ignoresTouchesWhileAnimating());
    EXPECT_EQ(parent->hitTest({20, 20}, nullptr), child);

    View::animate(1.0, 0, AnimationOptions::AllowUserInteraction, [&] { view->setAlpha(1); });
    EXPECT_FALSE(view->ignoresTouchesWhileAnimating());
    EXPECT_EQ(parent->hitTest({20, 20}, nullptr), child);
}

// A loaded machine can read a time past an animation's end before the run
// loop has delivered that end: until it has, the view's owner has not been
// told it settled, so a touch there must still find it moving.
TEST_F(ViewAnimationTest, AViewTakesNoTouchesUntilItsAnimationsEndIsDelivered)
{
    bool settled = false;
    View::animate(1.0, [&] { view->setAlpha(0.5); }, [&](bool) { settled = true; });
    // Sets the clock without running the loop, unlike advance(), which leaves the end at 1.0
    // passed but undelivered.
    clock().setNow(clock().now() + 2.0); // time moves on, nothing has run yet
    EXPECT_TRUE(view->ignoresTouchesWhileAnimating());
    advance(0);
    EXPECT_TRUE(settled);
    EXPECT_FALSE(view->ignoresTouchesWhileAnimating());
}

TEST_F(ViewAnimationTest, TransitionAddsAFlipAndChangesContentAtOnce)
{
    auto child = View::make({0, 0, 10, 10});
    View::transition(view, 0.75, AnimationOptions::TransitionFlipFromLeft, [&] { view->addSubview(child); child->setAlpha(0.4); },
                     record());
    // The cast gives null both when the key is missing and when it holds another kind of
    // animation, so the check below covers both.
    auto transition = std::dynamic_pointer_cast<Transition>(view->layer()->animationForKey("transition"));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->type(), Transition::Type::FlipFromLeft);
    // The child's alpha was set inside the transition block, yet it gets no animation of its own;
    // only the container's layer carries the flip.
    EXPECT_TRUE(child->layer()->animationKeys().empty());
    advance(0.75);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

} // namespace
