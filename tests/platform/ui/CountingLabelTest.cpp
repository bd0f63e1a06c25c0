/*
 * Checks how a CountingLabel writes a number through its format and how it moves that number over
 * time. The format tests call formatted() and setFormat() without any clock. The fixture's tests
 * start a count, move the main loop's clock with advance(), then read the text, the value and
 * whether it is still counting. Their shared completions counter tells a count that reached its
 * end from one that was replaced, stopped or lost its label.
 */
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CountingLabel.h"
#include "tests/support/MainLoopFixture.h"

#include <limits>
#include <string>
#include <vector>

using namespace ui;

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* text;
};

TEST(CountingLabelFormat, WritesTheOneNumberOfItsFormat)
{
    // "%d" cuts towards zero instead of rounding, so 12.7 gives 12 and -3.9 gives -3. A value too
    // large for an integer, such as 1e30, is held at 9200000000000000000.
    for (const FormatCase& c : {
             FormatCase{"%d", 12.7, "12"},
             FormatCase{"%d", -3.9, "-3"},
             FormatCase{"%d%", 40, "40"}, // a "%" left open writes nothing
             FormatCase{"+%d", 30, "+30"},
             FormatCase{"%02d:00", 5, "05:00"},
             FormatCase{"%d %%", 75, "75 %"},
             FormatCase{"%ld pts", 9, "9 pts"},
             FormatCase{"%.1f", 3.14159, "3.1"},
             FormatCase{"%f", 0.5, "0.500000"},
             FormatCase{"%d", 1e30, "9200000000000000000"},
             FormatCase{"%d%%", 45, "45%"},
             FormatCase{"%s: %d", 3, "%s: 3"}, // any other "%" is text
             FormatCase{"50% %d", 7, "50% 7"},
             FormatCase{"%@%d%l", 2, "%@2%l"},
         })
        EXPECT_EQ(CountingLabel::formatted(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(CountingLabelFormat, AFormatThatIsNotOneNumberIsRefused)
{
    auto label = CountingLabel::make();
    // A good format goes in first, so the last check can show that a refused one leaves it in
    // place.
    ASSERT_TRUE(label->setFormat("%d"));
    testing::internal::CaptureStderr();
    for (const char* bad : {"%@", "%s", "%n", "%d and %d", "no number", "%999d", "%.100f", "%l"})
        EXPECT_FALSE(label->setFormat(bad)) << bad;
    const std::string log = testing::internal::GetCapturedStderr();
    // The text searched for is the message for the bad format "%s": both %s are the refused input
    // written out, not placeholders.
    EXPECT_NE(log.find("format \"%s\" refused: the conversion %s is not a number"), std::string::npos) << log;
    EXPECT_NE(log.find("more than one number"), std::string::npos);
    EXPECT_EQ(label->format(), "%d");
}

class CountingLabelTest : public MainLoopTest {
protected:
    std::shared_ptr<CountingLabel> label = CountingLabel::make({0, 0, 100, 20});
    int completions = 0;

    void SetUp() override
    {
        MainLoopTest::SetUp();
        label->setFormat("%d");
        label->setCompletionBlock([this] { ++completions; });
    }
};

// A ranking position counting down from 12 to 9 in a second, linearly.
TEST_F(CountingLabelTest, CountsLinearlyOnTheClockAndEndsOnTheEndValue)
{
    label->setMethod(CountingLabel::Method::Linear);
    label->countFrom(12, 9, 1.0);
    // The start value is written by countFrom() itself, before the clock has moved.
    EXPECT_EQ(label->text(), "12");
    EXPECT_TRUE(label->isCounting());
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        advance(0.25);
        shown.push_back(label->text());
    }
    // The values are 11.25, 10.5, 9.75 and 9, cut to whole numbers, so "9" already shows a quarter
    // of a second before the count ends.
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "10", "9", "9"}));
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(label->currentValue(), 9);
}

TEST_F(CountingLabelTest, EasedCountsAreSlowAtTheirEnds)
{
    struct Case {
        CountingLabel::Method method;
        bool aheadAtAQuarter; // of the straight line
    };
    for (const Case& c : {Case{CountingLabel::Method::EaseInOut, false}, Case{CountingLabel::Method::EaseIn, false},
                          Case{CountingLabel::Method::EaseOut, true}}) {
        label->setMethod(c.method);
        label->countFrom(0, 1000, 2.0);
        advance(0.5);
        // After 0.5 of 2 seconds a straight line from 0 to 1000 stands at 250. Easing in starts
        // slower and is still below it, easing out starts faster and is above.
        EXPECT_EQ(label->currentValue() > 250, c.aheadAtAQuarter) << int(c.method) << ": " << label->currentValue();
        // Runs the count to its end, so the next method starts with nothing left over.
        advance(1.5);
        EXPECT_EQ(label->text(), "1000");
    }
    // The plain number 0 selects EaseInOut, while a number that names no method is logged and
    // falls back to Linear.
    label->setMethod(0);
    EXPECT_EQ(label->method(), CountingLabel::Method::EaseInOut);
    testing::internal::CaptureStderr();
    label->setMethod(7);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown"), std::string::npos);
    EXPECT_EQ(label->method(), CountingLabel::Method::Linear);
}

TEST_F(CountingLabelTest, ANewCountTakesOverFromWhereTheOldOneIs)
{
    label->setMethod(CountingLabel::Method::Linear);
    label->countFrom(0, 100, 1.0);
    advance(0.5);
    label->countFromCurrentValueTo(0, 1.0);
    EXPECT_EQ(label->text(), "50");
    advance(0.5);
    // The new count runs from 50 to 0 in its own full second, so half of that leaves 25.
    EXPECT_EQ(label->text(), "25");
    advance(0.5);
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(completions, 1) << "only the count that reached its end";
}

TEST_F(CountingLabelTest, NoTimeWritesTheEndAtOnceAndNonNumbersAreRefused)
{
    // With a duration of 0 the end text and the completion both come inside the call, with no
    // advance() needed.
    label->countFrom(3, 8, 0);
    EXPECT_EQ(label->text(), "8");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(label->isCounting());

    testing::internal::CaptureStderr();
    label->countFrom(std::numeric_limits<double>::quiet_NaN(), 5, 1);
    label->countFrom(0, std::numeric_limits<double>::infinity(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    // A refused count leaves the text of the one before it and starts nothing.
    EXPECT_EQ(label->text(), "8");
    EXPECT_FALSE(label->isCounting());
}

TEST_F(CountingLabelTest, AStoppedCountStaysWhereItWas)
{
    label->setMethod(CountingLabel::Method::Linear);
    label->countFrom(0, 100, 1.0);
    advance(0.5);
    label->stop();
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(label->text(), "50");
    // Goes well past the second the count would have needed, so a tick that survived stop() would
    // show as "100".
    advance(2.0);
    EXPECT_EQ(label->text(), "50");
    EXPECT_DOUBLE_EQ(label->currentValue(), 50);
    EXPECT_EQ(completions, 0);
}

TEST_F(CountingLabelTest, AGoneLabelStopsCounting)
{
    label->countFrom(0, 10, 1.0);
    // Drops the fixture's reference in the middle of a count. A count that kept the label alive
    // would reach its end during the advance and raise completions.
    label.reset();
    advance(2.0); // nothing left to tick
    EXPECT_EQ(completions, 0);
}

TEST_F(CountingLabelTest, InterfaceFilesNameItWithItsFormatAndMethod)
{
    auto made = std::dynamic_pointer_cast<CountingLabel>(ClassRegistry::make("CountingLabel"));
    ASSERT_TRUE(made);
    // The open "%" at the end writes nothing, which is why the texts below are a bare "20" and
    // "40".
    EXPECT_TRUE(made->setNibProperty("format", "%d%"));
    EXPECT_TRUE(made->setNibProperty("method", 3));
    made->countFrom(0, 40, 1.0);
    advance(0.5);
    EXPECT_EQ(made->text(), "20");
    advance(0.5);
    EXPECT_EQ(made->text(), "40");
}

} // namespace
