/*
 * Checks through hit tests that a FakeScrollHandler hands touches inside its frame to its delegate
 * view and otherwise lets them through to the views beneath. The fixture's tests share one tree,
 * built afresh for each, with the handler laid over a narrower view.
 */
#include "Libraries/FakeScrollHandler.h"

#include <gtest/gtest.h>

namespace {

class FakeScrollHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_->addSubview(narrow_);
        root_->addSubview(handler_);
    }

    std::shared_ptr<ui::View> root_ = ui::View::make({0, 0, 320, 480});
    std::shared_ptr<ui::View> narrow_ = ui::View::make({100, 0, 120, 100});
    std::shared_ptr<FakeScrollHandler> handler_ = [] {
        auto h = std::make_shared<FakeScrollHandler>();
        h->setFrame({0, 0, 320, 100});
        return h;
    }();
};

TEST_F(FakeScrollHandlerTest, PassesTouchesOnWithTheSamePoint)
{
    // In root_, x = 20 lies left of narrow_, which spans 100 to 220, so only forwarding can return
    // it.
    handler_->setFakeScrollDelegate(narrow_);
    // (20, 50) in the handler is (20, 50) for the narrow view too: inside it.
    EXPECT_EQ(root_->hitTest({20, 50}, nullptr), narrow_);
    // Below the handler the touch is not the handler's.
    EXPECT_EQ(root_->hitTest({20, 300}, nullptr), root_);
}

TEST_F(FakeScrollHandlerTest, WithoutADelegateTouchesFallThrough)
{
    EXPECT_EQ(root_->hitTest({150, 50}, nullptr), narrow_);
    EXPECT_EQ(root_->hitTest({20, 50}, nullptr), root_);
    // Large enough to contain the touch, so a delegate kept alive by the handler would change the
    // last result.
    auto gone = ui::View::make({0, 0, 400, 400});
    handler_->setFakeScrollDelegate(gone);
    gone.reset(); // not retained
    EXPECT_EQ(handler_->fakeScrollDelegate(), nullptr);
    EXPECT_EQ(root_->hitTest({20, 50}, nullptr), root_);
}

TEST_F(FakeScrollHandlerTest, DelegateByTagFromTheInterfaceFile)
{
    // The delegate is given by number here; the hit at x = 20 shows that tag 77 led to narrow_.
    narrow_->setTag(77);
    EXPECT_TRUE(handler_->setNibProperty("fakeScrollDelegateTag", 77));
    EXPECT_EQ(root_->hitTest({20, 50}, nullptr), narrow_);
}

TEST_F(FakeScrollHandlerTest, ADelegateThatContainsTheHandlerDoesNotLoop)
{
    auto container = ui::View::make({0, 0, 320, 100});
    auto inner = std::make_shared<FakeScrollHandler>();
    inner->setFrame({0, 0, 320, 100});
    container->addSubview(inner);
    // The container's hit test asks inner, which forwards to the container again; unbroken, that
    // cycle would recurse without end.
    inner->setFakeScrollDelegate(container);
    EXPECT_EQ(container->hitTest({10, 10}, nullptr), container);
}

} // namespace
