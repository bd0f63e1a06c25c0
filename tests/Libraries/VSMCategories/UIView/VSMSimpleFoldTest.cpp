/*
 * Folds a sheet down from and up into another view, and checks what each call sets at once and
 * what happens later. Frames change and the animation is added within the call, while the hide and
 * the completion fall due on the main loop. Tests therefore check the immediate state first and
 * then move time on with advance(). The 0.3 s animation only draws the fold; the final state does
 * not depend on how it ends.
 */
#include "Libraries/VSMCategories/UIView/VSMSimpleFold.h"

#include "tests/support/MainLoopFixture.h"

namespace {

using namespace VSMSimpleFold;

class VSMSimpleFoldTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        other_ = ui::View::make({3, 4, 300, 100});
        sheet_ = ui::View::make({5, 5, 80, 40});
        // Starts hidden, so a fold in either direction has to show the sheet itself.
        sheet_->setHidden(true);
        other_->addSubview(sheet_);
    }

    // Gives null when no animation is stored under the key, which is also how a test sees that a
    // fold has ended.
    std::shared_ptr<ui::BasicAnimation> fold() const
    {
        return std::dynamic_pointer_cast<ui::BasicAnimation>(sheet_->layer()->animationForKey(kFoldKeyPath));
    }

    std::shared_ptr<ui::View> other_;
    std::shared_ptr<ui::View> sheet_;
};

TEST_F(VSMSimpleFoldTest, FoldDownShowsTheSheetBelowAndGrowsTheOther)
{
    vsm_foldDownFromView(sheet_, *other_);
    EXPECT_FALSE(sheet_->isHidden());
    EXPECT_EQ(sheet_->layer()->anchorPoint(), gfx::Point({0.5, 0}));
    EXPECT_EQ(sheet_->frame(), gfx::Rect(0, 100, 80, 40));
    // The other view grows by the sheet's whole size: 300 + 80 wide and 100 + 40 high. The sheet's
    // top lies at the old height, 100.
    EXPECT_EQ(other_->frame(), gfx::Rect(3, 4, 380, 140));

    auto animation = fold();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->keyPath(), "transform.rotation.x");
    EXPECT_EQ(animation->valueForKey(kIdFoldAnimation), "fold.down");
    // The angle is a float widened to double. The same digits written as a double literal would
    // differ slightly and fail the exact comparison.
    EXPECT_EQ(std::get<double>(animation->fromValue()), double(-1.5707964f));
    EXPECT_EQ(std::get<double>(animation->toValue()), 0.0);
    EXPECT_EQ(animation->duration(), 0.3);

    advance(1.0);
    EXPECT_FALSE(sheet_->isHidden()); // folding down never hides
}

TEST_F(VSMSimpleFoldTest, FoldUpHidesTheSheetAQuarterSecondAfterItStarts)
{
    other_->setFrame({3, 4, 380, 140});
    sheet_->setFrame({0, 100, 80, 40});
    vsm_foldUpFromView(sheet_, *other_);
    EXPECT_FALSE(sheet_->isHidden());
    // The growth is taken back within the call, 380 - 80 and 140 - 40, without waiting for the
    // animation.
    EXPECT_EQ(other_->frame(), gfx::Rect(3, 4, 300, 100));
    auto animation = fold();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->valueForKey(kIdFoldAnimation), "fold.up");
    EXPECT_EQ(std::get<double>(animation->fromValue()), 0.0);
    EXPECT_EQ(std::get<double>(animation->toValue()), double(1.5707964f));

    advance(0.24);
    EXPECT_FALSE(sheet_->isHidden());
    // Now 0.26 s after the start, past the hide at 0.25 s.
    advance(0.02); // before the 0.3 s fold has ended
    EXPECT_TRUE(sheet_->isHidden());
    // Minus the sheet's own height, so it ends just above the other view's top edge.
    EXPECT_EQ(sheet_->frame().origin.y, -40);
    EXPECT_EQ(sheet_->frame().size, gfx::Size({80, 40}));
}

TEST_F(VSMSimpleFoldTest, CompletionRunsAfterTheFoldLengthWhateverTheAnimationDid)
{
    std::vector<std::shared_ptr<ui::View>> completed;
    auto record = [&](const std::shared_ptr<ui::View>& v) { completed.push_back(v); };
    vsm_foldDownFromView(sheet_, *other_, record);
    // With the animation gone, only a timer of the fold's length can still run the completion,
    // between 0.29 s and 0.31 s.
    sheet_->layer()->removeAllAnimations(); // the animation ends early
    advance(0.29);
    EXPECT_TRUE(completed.empty());
    advance(0.02);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], sheet_);

    vsm_foldUpFromView(sheet_, *other_, record);
    advance(0.31);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(VSMSimpleFoldTest, AFoldsEndChangesNothing)
{
    // A fold down cut short (it stops unfinished) leaves the sheet unfolded.
    vsm_foldDownFromView(sheet_, *other_);
    advance(0.1);
    sheet_->layer()->removeAllAnimations();
    EXPECT_FALSE(sheet_->isHidden());
    EXPECT_EQ(sheet_->frame(), gfx::Rect(0, 100, 80, 40));

    // A fold up that runs to its end leaves the sheet hidden above its top.
    vsm_foldUpFromView(sheet_, *other_);
    advance(0.5);
    EXPECT_FALSE(fold());
    EXPECT_TRUE(sheet_->isHidden());
    EXPECT_EQ(sheet_->frame(), gfx::Rect(0, -40, 80, 40));
    EXPECT_EQ(other_->frame(), gfx::Rect(3, 4, 300, 100));
}

TEST_F(VSMSimpleFoldTest, ASheetThatGoesAwayIsNotTouched)
{
    vsm_foldUpFromView(sheet_, *other_);
    advance(0.1);
    std::weak_ptr<ui::View> weak = sheet_;
    // The superview and the fixture both own the sheet, so both must let go. That it then expires
    // shows the pending hide does not keep it alive.
    sheet_->removeFromSuperview();
    sheet_.reset();
    EXPECT_TRUE(weak.expired());
    advance(1.0); // the hide falls due with nobody to hide
}

} // namespace
