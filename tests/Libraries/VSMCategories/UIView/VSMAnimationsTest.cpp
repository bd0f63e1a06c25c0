#include "Libraries/VSMCategories/UIView/VSMAnimations.h"

#include "platform/ui/Animation.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>

namespace {

using namespace VSMAnimations;

class VSMAnimationsTest : public MainLoopTest {
protected:
    std::shared_ptr<ui::View> view_ = ui::View::make({10, 20, 50, 40});
};

TEST_F(VSMAnimationsTest, InfiniteAnimationsByType)
{
    struct Case {
        int type;
        const char* key;
        const char* keyPath;
        double from, to;
        bool reverses;
    } cases[] = {
        {0, "10", "transform.rotation", 0, double(float(2 * M_PI)), false},
        {1, "11", "transform.scale", 1.0, 1.2, true},
        {2, "12", "opacity", 0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto view = ui::View::make({0, 0, 10, 10});
        vsm_doInfiniteAnimation(*view, c.type, 2.5);
        ASSERT_EQ(view->layer()->animationKeys(), std::vector<std::string>{c.key});
        auto animation = std::dynamic_pointer_cast<ui::BasicAnimation>(view->layer()->animationForKey(c.key));
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->keyPath(), c.keyPath);
        EXPECT_EQ(std::get<double>(animation->fromValue()), c.from);
        EXPECT_EQ(std::get<double>(animation->toValue()), c.to);
        EXPECT_EQ(animation->autoreverses(), c.reverses);
        EXPECT_TRUE(animation->repeatsForever());
        EXPECT_EQ(animation->duration(), 2.5);
    }
}

TEST_F(VSMAnimationsTest, SpinTurnsOnceEveryDurationWithoutReversing)
{
    vsm_doInfiniteAnimation(*view_, kSpin, 2.0);
    advance(0.5);
    EXPECT_NEAR(std::get<double>(view_->layer()->presentationValue("transform.rotation")), M_PI / 2, 1e-3);
    advance(2.0); // a turn later: the same angle, not the way back
    EXPECT_NEAR(std::get<double>(view_->layer()->presentationValue("transform.rotation")), M_PI / 2, 1e-3);
    advance(1000);
    EXPECT_TRUE(view_->layer()->animationForKey("10")); // endless
}

TEST_F(VSMAnimationsTest, OtherInfiniteTypesAddNothing)
{
    vsm_doInfiniteAnimation(*view_, 3, 1.0);
    vsm_doInfiniteAnimation(*view_, -1, 1.0);
    EXPECT_TRUE(view_->layer()->animationKeys().empty());
}

TEST_F(VSMAnimationsTest, MovesTakeYFirst)
{
    vsm_moveViewToYPosition(*view_, 100, 3, false);
    EXPECT_EQ(view_->frame(), gfx::Rect(3, 100, 50, 40));
    EXPECT_TRUE(view_->layer()->animationKeys().empty());

    vsm_moveViewToYPosition(*view_, 90, 3, true);
    EXPECT_EQ(view_->frame(), gfx::Rect(3, 90, 50, 40));
    auto animation = view_->layer()->animationForKey("position");
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.3);
}

} // namespace
