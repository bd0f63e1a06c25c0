/*
 * Drives a progress bar through countdown values and checks the price, the fitness text, the width
 * and the fitness ranges it reports. The fixture hands the bar its labels and views; a test then
 * sets type, full time and full width with configure, draws one moment with drawAt, and reads the
 * results back from those views. The order matters, because a draw works from the values set
 * before it. The tests that start a real countdown move the clock with advance instead.
 */
#include "screens/framework/KLProgressBar.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "screens/squad/records/Footballer.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the footballers it is told about in order of arrival, so a test can check both how often
// the bar reported and whom.
struct RecordingBarDelegate : VSMProgressBarDelegate {
    void viewNeedsToUpdate(const std::shared_ptr<Footballer>& footballer) override { told.push_back(footballer); }
    std::vector<std::shared_ptr<Footballer>> told;
};

class KLProgressBarTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The delegate is left out here: the tests about reports set it themselves, and the others
        // run the bar without one.
        bar->setProgressBarImg(barView);
        bar->setLblCurrentEf(fitnessLabel);
        bar->setLblCurrentShieldCost(priceLabel);
        bar->setImgBackRange(backImage);
    }

    // One draw of `secondsLeft`, as the countdown makes it.
    void drawAt(int secondsLeft)
    {
        bar->setTimeToEnd(secondsLeft);
        bar->drawTime();
    }
    void configure(int type, int tope, int fullSize)
    {
        bar->setMyType(type);
        bar->setTope(tope);
        bar->setFullSize(fullSize);
    }
    double width() const { return barView->frame().width(); }

    std::shared_ptr<KLProgressBar> bar = std::make_shared<KLProgressBar>(gfx::Rect(0, 0, 60, 12));
    // The view starts 40 wide, a width that no case expects, so a draw that failed to set the
    // width would be noticed.
    std::shared_ptr<ui::View> barView = std::make_shared<ui::View>(gfx::Rect(10, 20, 40, 6));
    std::shared_ptr<ui::Label> fitnessLabel = std::make_shared<ui::Label>();
    std::shared_ptr<ui::Label> priceLabel = std::make_shared<ui::Label>();
    std::shared_ptr<ui::ImageView> backImage = std::make_shared<ui::ImageView>();
    std::shared_ptr<RecordingBarDelegate> delegate = std::make_shared<RecordingBarDelegate>();
};

// An improvement costs 1 for each 600 seconds begun and a training 1 for each 1800, with a minimum
// of 1. So 600 s of improvement cost 1, 601 s cost 2, and 5400 s of training cost 5400 / 1800 = 3.
// Zero and negative times still cost 1.
TEST_F(KLProgressBarTest, PricesOfBothBars)
{
    struct Case {
        int type, secondsLeft;
        const char* price;
    } cases[] = {
        {KLProgressBar::kTypeImprovement, 0, "1"},    {KLProgressBar::kTypeImprovement, 1, "1"},
        {KLProgressBar::kTypeImprovement, 600, "1"},  {KLProgressBar::kTypeImprovement, 601, "2"},
        {KLProgressBar::kTypeImprovement, 3600, "6"}, {KLProgressBar::kTypeTraining, 1800, "1"},
        {KLProgressBar::kTypeTraining, 1801, "2"},    {KLProgressBar::kTypeTraining, 5400, "3"},
        {KLProgressBar::kTypeTraining, 0, "1"},       {KLProgressBar::kTypeTraining, -50, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.secondsLeft << " s");
        configure(c.type, 6000, 129);
        drawAt(c.secondsLeft);
        EXPECT_EQ(priceLabel->text(), c.price);
    }
    // Any other type leaves the price alone.
    configure(1, 6000, 129);
    // As an improvement 9000 s would cost 15 and as a training 5, so the "1" left over from the
    // last case shows that no price was written.
    drawAt(9000);
    EXPECT_EQ(priceLabel->text(), "1");
}

// Fitness is the elapsed share in percent, cut down to a whole number, while the width is rounded
// to the nearest unit. With 3000 of 6000 s left, half of 129 is 64.5 and becomes 65. With 1 s left
// the width is already 129, but the fitness stays at 99 until the time is up.
TEST_F(KLProgressBarTest, FitnessAndWidthOfATraining)
{
    struct Case {
        int secondsLeft;
        const char* fitness;
        double width;
    } cases[] = {{6000, "0", 0}, {3000, "50", 65}, {60, "99", 128}, {1, "99", 129}, {0, "100", 129}};
    configure(KLProgressBar::kTypeTraining, 6000, 129);
    // Marks the opening slide as done, so these draws behave like the later ones of a countdown.
    bar->setAnimated(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsLeft << " s left");
        drawAt(c.secondsLeft);
        EXPECT_EQ(fitnessLabel->text(), c.fitness);
        EXPECT_EQ(width(), c.width);
        EXPECT_EQ(barView->frame().x(), 10);
        EXPECT_EQ(barView->frame().height(), 6);
    }
}

// Without a usable full time or width there is nothing to divide by: the bar
// stays empty and the footballer's fitness is left alone.
TEST_F(KLProgressBarTest, WithoutFullTimeOrWidthTheBarIsEmptyAndTheFitnessUntouched)
{
    struct Case {
        const char* what;
        int tope, fullSize;
    } cases[] = {{"no full time", 0, 129}, {"negative full time", -5, 129}, {"no width", 6000, 0},
                 {"negative width", 6000, -129}};
    auto footballer = std::make_shared<Footballer>();
    // With 300 of 6000 s left the fitness would come out as 95, so a bar that ignored the missing
    // width would overwrite this 42.
    footballer->setMuscle(42);
    bar->setFootballer(footballer);
    bar->setProgressBarDelegate(delegate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configure(KLProgressBar::kTypeTraining, c.tope, c.fullSize);
        bar->setAnimated(true);
        drawAt(300);
        EXPECT_EQ(width(), 0);
        // The price depends on the type and the time left alone, so it is still written when the
        // bar cannot be filled.
        EXPECT_EQ(priceLabel->text(), "1");
    }
    EXPECT_EQ(footballer->muscle(), 42);
    EXPECT_TRUE(delegate->told.empty());
}

// Whatever time is left, the width stays within the bar and the fitness
// within 0 to 100.
TEST_F(KLProgressBarTest, TheBarStaysWithinItsBounds)
{
    // Without bounds, 9000 s left of 6000 would give -50 percent and -4000 s left would give 166.
    // The extreme countdowns also need arithmetic wider than a 32-bit int: 100 - (INT_MIN + 1) is
    // 2147483747, which is past INT_MAX.
    struct Case {
        const char* what;
        int type, tope, fullSize, secondsLeft;
        double width;
    } cases[] = {
        {"more time left than the full time", KLProgressBar::kTypeTraining, 6000, 129, 9000, 0},
        {"an improvement of hours", KLProgressBar::kTypeImprovement, 100, 100, 5400, 0},
        {"the longest countdown", KLProgressBar::kTypeImprovement, 100, 100, INT_MAX, 0},
        {"a negative countdown", KLProgressBar::kTypeTraining, 6000, 129, -4000, 129},
        {"the lowest countdown", KLProgressBar::kTypeImprovement, 100, 100, INT_MIN + 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configure(c.type, c.tope, c.fullSize);
        bar->setAnimated(true);
        drawAt(c.secondsLeft);
        EXPECT_EQ(width(), c.width);
    }
    // The static calculation keeps the same bounds; it takes full time, full width and seconds
    // left, and needs no bar object.
    EXPECT_EQ(KLProgressBar::fitnessFor(6000, 129, 9000), 0);
    EXPECT_EQ(KLProgressBar::fitnessFor(6000, 129, INT_MAX), 0);
    EXPECT_EQ(KLProgressBar::fitnessFor(6000, 129, -4000), 100);
}

// A report comes when the fitness crosses into another range, not on each draw. The step from 29
// to 30 writes the footballer's muscle and tells the delegate; the draws at 69 and 41 s give 31
// and 59, still in the same range, so the muscle stays at 30.
TEST_F(KLProgressBarTest, AFitnessRangeIsReportedOnceWhenItChanges)
{
    auto footballer = std::make_shared<Footballer>();
    bar->setFootballer(footballer);
    bar->setProgressBarDelegate(delegate);
    configure(KLProgressBar::kTypeTraining, 100, 100);
    drawAt(71); // fitness 29: the range it starts with
    EXPECT_TRUE(delegate->told.empty());
    EXPECT_EQ(bar->drawnRangeName(), "0_29.png");
    drawAt(70); // 30
    ASSERT_EQ(delegate->told.size(), 1u);
    EXPECT_EQ(delegate->told[0], footballer);
    EXPECT_EQ(footballer->muscle(), 30);
    EXPECT_EQ(bar->trainingRange(), 30);
    EXPECT_EQ(bar->drawnRangeName(), "30_59.png");
    drawAt(69);
    drawAt(41);
    EXPECT_EQ(delegate->told.size(), 1u);
    EXPECT_EQ(footballer->muscle(), 30);
}

TEST_F(KLProgressBarTest, AFreshBarRemembersItsFirstRangeAndReportsItOnlyToAFootballerSetThen)
{
    configure(KLProgressBar::kTypeTraining, 100, 100);
    drawAt(90); // fitness 10: the range a fresh bar starts with
    EXPECT_EQ(bar->trainingRange(), 0);

    // This bar and the third one have no views or labels, so drawing has to work without them.
    // With no footballer either, the bar still remembers its range by the lower bound: fitness 70
    // gives 60.
    auto other = std::make_shared<KLProgressBar>();
    other->setMyType(KLProgressBar::kTypeTraining);
    other->setTope(100);
    other->setFullSize(100);
    other->setTimeToEnd(30); // fitness 70
    other->drawTime();
    EXPECT_EQ(other->trainingRange(), 60);

    auto footballer = std::make_shared<Footballer>();
    footballer->setMuscle(5);
    auto third = std::make_shared<KLProgressBar>();
    third->setMyType(KLProgressBar::kTypeTraining);
    third->setTope(100);
    third->setFullSize(100);
    third->setFootballer(footballer);
    third->setProgressBarDelegate(delegate);
    third->setTimeToEnd(30);
    third->drawTime();
    // The value written is the exact fitness, 70, and not the range's lower bound. The jump from
    // the starting range past 30 to 59 counts as a single report.
    EXPECT_EQ(footballer->muscle(), 70);
    EXPECT_EQ(delegate->told.size(), 1u);
}

// The frame takes its final width at once, 100 * (100 - 50) / 100 = 50, while a layer animation
// shows the slide, so the animation keys are what tells a slide from a plain draw. After two ticks
// 48 s are left and the width is 52.
TEST_F(KLProgressBarTest, TheFirstDrawSlidesAndLaterOnesFollowTheClock)
{
    configure(KLProgressBar::kTypeImprovement, 100, 100);
    bar->startCountdownWithDelegate({}, 50, 1);
    EXPECT_TRUE(bar->animated());
    EXPECT_EQ(width(), 50);
    EXPECT_FALSE(barView->layer()->animationKeys().empty());
    advance(1.0);
    advance(1.0);
    EXPECT_EQ(bar->timeToEnd(), 48);
    EXPECT_EQ(width(), 52);
    EXPECT_TRUE(barView->layer()->animationKeys().empty());
}

TEST_F(KLProgressBarTest, ABarOfAnotherTypeSlidesOnEveryDraw)
{
    configure(1, 100, 100);
    bar->startCountdownWithDelegate({}, 50, 1);
    // The first draw has already happened, so an animation found after this tick shows that the
    // later draw slides too.
    advance(1.0);
    EXPECT_FALSE(barView->layer()->animationKeys().empty());
}

TEST_F(KLProgressBarTest, TheLastTickShowsAFullTraining)
{
    auto footballer = std::make_shared<Footballer>();
    bar->setFootballer(footballer);
    bar->setProgressBarDelegate(delegate);
    configure(KLProgressBar::kTypeTraining, 100, 129);
    bar->startCountdownWithDelegate({}, 10, 1); // fitness 90
    EXPECT_EQ(bar->trainingRange(), 60);
    // Eleven advances cover the ten seconds and one more, after which the time left must still
    // read 0 and not -1.
    for (int tick = 0; tick < 11; ++tick)
        advance(1.0);
    EXPECT_EQ(bar->timeToEnd(), 0);
    EXPECT_EQ(fitnessLabel->text(), "100");
    EXPECT_EQ(priceLabel->text(), "1");
    EXPECT_EQ(width(), 129);
    EXPECT_EQ(bar->trainingRange(), 95);
    // Written when the range changed (at 95), not on every draw.
    EXPECT_EQ(footballer->muscle(), 95);
    EXPECT_EQ(delegate->told.size(), 2u); // into 60 to 94, then into 95 to 100
}

} // namespace
