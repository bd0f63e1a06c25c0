/*
 * Checks the view tree and its geometry without drawing anything. The hierarchy tests compare a
 * parent's subviews with its layer's sublayers after each kind of change, and follow ownership,
 * window moves, autoresizing and layout through small View subclasses that record their callbacks.
 * The geometry test converts points between nested views under offset, scrolled and rotated
 * parents. Expected values are worked out by hand from the starting frames, so changing a frame
 * means recomputing them.
 */
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

using namespace ui;

namespace {

// Lists the children from back to front, as bare pointers so that vectors compare by identity. The
// pointers hold only as long as the parent keeps the children.
std::vector<View*> subviewsOf(const View& v)
{
    std::vector<View*> out;
    for (auto& s : v.subviews())
        out.push_back(s.get());
    return out;
}

std::vector<Layer*> sublayersOf(const View& v)
{
    std::vector<Layer*> out;
    for (auto& l : v.layer()->sublayers())
        out.push_back(l.get());
    return out;
}

// Gives the layer order that a given view order calls for, to be compared with sublayersOf().
std::vector<Layer*> layersOf(const std::vector<View*>& views)
{
    std::vector<Layer*> out;
    for (auto* v : views)
        out.push_back(v->layer().get());
    return out;
}

TEST(ViewHierarchyTest, OrderingOperationsKeepSubviewsAndLayersInStep)
{
    auto parent = View::make();
    auto a = View::make(), b = View::make(), c = View::make(), d = View::make();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(c);
    // Starting from a b c, d goes in just behind b: a d b c. Moving a above c first takes it out
    // of its old place, leaving d b c a.
    parent->insertSubviewBelow(d, b);
    EXPECT_EQ(subviewsOf(*parent), (std::vector<View*>{a.get(), d.get(), b.get(), c.get()}));
    parent->insertSubviewAbove(a, c); // moving within the same parent
    EXPECT_EQ(subviewsOf(*parent), (std::vector<View*>{d.get(), b.get(), c.get(), a.get()}));
    // From d b c a, d to the front gives b c a d, and c to the back then gives c b a d.
    parent->bringSubviewToFront(d);
    parent->sendSubviewToBack(c);
    EXPECT_EQ(subviewsOf(*parent), (std::vector<View*>{c.get(), b.get(), a.get(), d.get()}));
    // Views and layers are two separate lists; an operation that moved an entry in just one of
    // them would show here.
    EXPECT_EQ(sublayersOf(*parent), layersOf(subviewsOf(*parent)));

    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(b->layer()->superlayer(), nullptr);
    EXPECT_EQ(subviewsOf(*parent), (std::vector<View*>{c.get(), a.get(), d.get()}));
    EXPECT_EQ(sublayersOf(*parent), layersOf(subviewsOf(*parent)));
}

TEST(ViewHierarchyTest, AddingAViewToItsOwnDescendantIsRefused)
{
    auto top = View::make(), child = View::make();
    top->addSubview(child);
    // Accepting this would close a loop in the tree: walks through it would not end, and since
    // parents own their children, neither view would be released.
    EXPECT_THROW(child->addSubview(top), std::logic_error);
}

TEST(ViewHierarchyTest, SuperviewIsWeakAndTagsAreFoundDepthFirst)
{
    auto parent = View::make();
    std::weak_ptr<View> weakChild;
    {
        // The inner scope drops the local pointers, so that from here on the parent's reference
        // alone keeps the child alive.
        auto child = View::make();
        child->setTag(5);
        auto grandchild = View::make();
        grandchild->setTag(9);
        child->addSubview(grandchild);
        parent->addSubview(child);
        weakChild = child;
    }
    EXPECT_NE(weakChild.lock(), nullptr); // the parent keeps it
    EXPECT_EQ(parent->viewWithTag(9)->superview(), weakChild.lock());
    EXPECT_EQ(parent->viewWithTag(42), nullptr);
    parent.reset();
    EXPECT_EQ(weakChild.lock(), nullptr); // and nothing keeps the parent alive
}

// Notes at each callback whether the view has a window at that moment: true for entering one,
// false for leaving.
struct WindowWatcher : View {
    std::vector<bool> moves;
    void didMoveToWindow() override { moves.push_back(window() != nullptr); }
};

TEST(ViewHierarchyTest, WindowMovesReachTheWholeSubtree)
{
    auto window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    auto container = View::make();
    auto watcher = std::make_shared<WindowWatcher>();
    container->addSubview(watcher);
    // Joining a container that is itself outside a window is no window move, so nothing has been
    // recorded yet.
    EXPECT_TRUE(watcher->moves.empty());
    EXPECT_FALSE(watcher->isInWindow());

    window->addSubview(container);
    EXPECT_EQ(watcher->window(), window);
    container->removeFromSuperview();
    EXPECT_EQ(watcher->moves, (std::vector<bool>{true, false}));
}

struct AutoresizeCase {
    unsigned mask;
    gfx::Rect expected; // child (20, 10, 60, 30) in a 100x50 parent grown to 200x100
};

class AutoresizingTest : public ::testing::TestWithParam<AutoresizeCase> {};

TEST_P(AutoresizingTest, SharesTheGrowthAmongTheFlexibleParts)
{
    auto parent = View::make({0, 0, 100, 50});
    auto child = View::make({20, 10, 60, 30});
    // The mask takes effect when the parent's size changes, so the child has to be added before
    // setFrame(). The parent grows by 100 in width and 50 in height.
    child->setAutoresizingMask(GetParam().mask);
    parent->addSubview(child);
    parent->setFrame({0, 0, 200, 100});
    EXPECT_EQ(child->frame(), GetParam().expected);
}

// Growth goes to the flexible parts in proportion to their size; fixed parts keep theirs. With
// both side margins flexible at 20 each, the 100 points split evenly and x becomes 20 + 50 = 70.
// With only the left margin flexible it takes them all: 20 + 100 = 120.
INSTANTIATE_TEST_SUITE_P(
    Masks, AutoresizingTest,
    ::testing::Values(AutoresizeCase{AutoresizingNone, {20, 10, 60, 30}},
                      AutoresizeCase{FlexibleWidth | FlexibleHeight, {20, 10, 160, 80}},
                      AutoresizeCase{FlexibleLeftMargin | FlexibleTopMargin, {120, 60, 60, 30}},
                      AutoresizeCase{FlexibleLeftMargin | FlexibleRightMargin, {70, 10, 60, 30}},
                      // 100 pt shared by width 60 and right margin 20: 75 and 25.
                      AutoresizeCase{FlexibleWidth | FlexibleRightMargin, {20, 10, 135, 30}}));

TEST(ViewHierarchyTest, NoAutoresizingWhenTheSuperviewDoesNotAsk)
{
    auto parent = View::make({0, 0, 100, 50});
    parent->setAutoresizesSubviews(false);
    auto child = View::make({0, 0, 100, 50});
    child->setAutoresizingMask(FlexibleWidth);
    parent->addSubview(child);
    // With the parent's switch off, the child keeps its width of 100 although its mask would let
    // it grow to 300.
    parent->setFrame({0, 0, 300, 50});
    EXPECT_EQ(child->frame().width(), 100);
}

struct CountingLayout : View {
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

TEST(ViewHierarchyTest, LayoutRunsOnceWhenNeeded)
{
    auto v = std::make_shared<CountingLayout>();
    // A new view starts out needing layout, so the first call runs it and the second finds nothing
    // to do. The new size set below marks the view again.
    v->layoutIfNeeded();
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 1);
    v->setFrame({0, 0, 40, 40});
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 2);
}

TEST(ViewGeometryTest, ConvertsPointsThroughOffsetsBoundsAndTransforms)
{
    auto root = View::make({0, 0, 320, 480});
    auto a = View::make({10, 20, 100, 100});
    auto b = View::make({5, 5, 50, 50});
    root->addSubview(a);
    a->addSubview(b);
    // Each level adds its frame origin: x is 1 + 5 + 10 = 16, y is 2 + 5 + 20 = 27. The way back
    // subtracts the same amounts.
    EXPECT_EQ(b->convertPointToView({1, 2}, root.get()), (gfx::Point{16, 27}));
    EXPECT_EQ(root->convertPointToView({16, 27}, b.get()), (gfx::Point{1, 2}));

    a->setBounds({0, 10, 100, 100}); // scrolled down by 10
    // The bounds origin of a is subtracted on the way up, so y drops from 27 to 17.
    EXPECT_EQ(b->convertPointToView({1, 2}, root.get()), (gfx::Point{16, 17}));

    // A 90° turn of `a` about its centre (60, 70).
    a->setBounds({0, 0, 100, 100});
    a->setTransform(gfx::AffineTransform::rotation(std::acos(-1.0) / 2));
    // This point lies 50 to the right of the centre. With y growing downwards, the quarter turn
    // puts it 50 below the centre, at (60, 120). The tolerance absorbs the rounding of the sine
    // and cosine.
    const gfx::Point p = a->convertPointToView({100, 50}, root.get()); // right-middle edge
    EXPECT_NEAR(p.x, 60, 1e-9);
    EXPECT_NEAR(p.y, 120, 1e-9);
    // A square turned by a right angle about its centre covers the same rectangle, so the frame
    // stays as it was.
    EXPECT_EQ(a->frame(), (gfx::Rect{10, 20, 100, 100}));
}

} // namespace
