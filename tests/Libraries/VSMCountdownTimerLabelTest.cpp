/*
 * Tests countdown labels driven by one shared one-second timer. The formatting is checked first,
 * through a static function that needs no label or clock. The remaining tests start labels, which
 * register with the shared manager, and move time on tick by tick. On a tick each registered label
 * steps down, and one that reaches its end tells its delegate and leaves the list. The timer
 * exists only while a label is registered, so many tests end by checking that it is gone.
 */
#include "Libraries/VSMCountdownTimerLabel.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMCountdownManager.h"
#include "Libraries/VSMTimerLabel.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/NibLoader.h"
#include "tests/support/FixedVSMCoreProvider.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

// Supplies the unit words and phrases that the formats insert, so the expected strings do not
// depend on real translations.
void installTexts()
{
    FixedVSMCoreProvider::install({
        {{"comun", "p_dia"}, "d"},
        {{"comun", "p_hora"}, "h"},
        {{"comun", "p_min"}, "m"},
        {{"comun", "p_seg"}, "s"},
        {{"comun", "countdown_starts"}, "Empieza en"},
        {{"comun", "countdown_left"}, "restantes"},
        {{"liga", "se_juega_en"}, "Se juega en"},
    });
}

struct FormatCase {
    int format;
    int seconds;
    // Empty when the format draws nothing, which is different from drawing an empty text.
    std::optional<std::string> text;
};

class CountdownFormatTest : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override { installTexts(); }
    // The installed texts live in shared objects and would otherwise carry over into the next
    // test.
    void TearDown() override { resetSharedObjects(); }
};

TEST_P(CountdownFormatTest, WritesTheSecondsInTheFormat)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(VSMCountdownTimerLabel::textForTime(c.seconds, c.format), c.text);
}

constexpr int kDay = 86400;

// For example, 3 * kDay + 3723 is 3 days plus 3600 + 120 + 3 seconds, giving "03d 01:02:03" in
// format 0. In format 8, 2 * kDay + 3600 becomes 2 * 24 + 1 = 49 hours. In format 2 the two days
// of 2 * kDay + 30 * 60 vanish and only 30 minutes are shown.
INSTANTIATE_TEST_SUITE_P(
    AllFormats, CountdownFormatTest,
    ::testing::Values(
        // 0: the day word appears from a whole day on.
        FormatCase{0, 86399, "23:59:59"}, FormatCase{0, kDay, "01d 00:00:00"}, FormatCase{0, 0, "00:00:00"},
        FormatCase{0, 3 * kDay + 3723, "03d 01:02:03"},
        // 1: the unit form drops leading zero days and hours.
        FormatCase{1, kDay + 3661, "01d 01h 01m 01s"}, FormatCase{1, 3661, "01h 01m 01s"},
        FormatCase{1, 61, "01m 01s"}, FormatCase{1, 0, "00m 00s"},
        // 2: days are not shown; hours only from an hour within the day.
        FormatCase{2, 2 * kDay + 30 * 60, "- Se juega en 30m 00s -"},
        FormatCase{2, 3725, "- Se juega en 01h 02m 05s -"}, FormatCase{2, 59, "- Se juega en 00m 59s -"},
        FormatCase{3, 61, "Empieza en 01m 01s"}, FormatCase{3, kDay, "Empieza en 01d 00h 00m 00s"},
        FormatCase{4, 3600, "01h 00m 00s restantes"},
        FormatCase{5, kDay + 3661, "01d      01h      01m      01s"},
        FormatCase{6, kDay + 3661, "01   01   01   01"}, FormatCase{6, 5, "00   00   00   05"},
        // 7: hours are dropped.
        FormatCase{7, 3725, "02:05"}, FormatCase{7, 59, "00:59"},
        // 8: total hours over the days.
        FormatCase{8, 2 * kDay + 3600, "49h 00m 00s"}, FormatCase{8, 3599, "59m 59s"},
        FormatCase{8, 3600, "01h 00m 00s"},
        // 9: under a minute is a fixed text; days are not shown.
        FormatCase{9, 59, "< 60s"}, FormatCase{9, 60, "00:01:00"}, FormatCase{9, 0, "< 60s"},
        FormatCase{9, kDay + 60, "00:01:00"},
        // Outside 0 to 9 nothing is drawn.
        FormatCase{10, 5, std::nullopt}, FormatCase{-1, 5, std::nullopt}));

TEST(CountdownFormatWithoutTexts, UnitWordsAreEmptyWhileTheCoreHasNoTexts)
{
    FixedVSMCoreProvider::install();
    // 61 seconds still give one minute and one second with the space between them; only the
    // letters are lost.
    EXPECT_EQ(VSMCountdownTimerLabel::textForTime(61, 1), "01 01");
    resetSharedObjects();
}

// Records each finish with the tick it happened on.
class RecordingDelegate : public VSMCountdownTimerLabelDelegate {
public:
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override
    {
        // Recorded before the callback runs, so a callback that counts finishes already sees its
        // own. The restart test relies on this order.
        finished.emplace_back(&label, *tick);
        if (onFinished)
            onFinished(label);
    }

    // Points at the fixture's counter and is read on each finish, so it must be set before a label
    // using this delegate can finish.
    const int* tick = nullptr;
    // The label addresses serve only to tell labels apart and are not followed.
    std::vector<std::pair<VSMCountdownTimerLabel*, int>> finished;
    std::function<void(VSMCountdownTimerLabel&)> onFinished;
};

// Gives each test the texts, a delegate wired to the tick counter, and a clock that moves only
// through advance().
class CountdownTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        installTexts();
        delegate->tick = &tick;
    }
    static VSMCountdownManager& manager() { return VSMCountdownManager::sharedManager(); }

    // Advances to the next shared tick (the timer fires whole seconds after
    // the first label registered).
    void nextTick()
    {
        // Raised before time moves, because the finishes happen inside advance() and record the
        // current value.
        ++tick;
        advance(1.0);
    }

    int finishesOf(const VSMCountdownTimerLabel* label) const
    {
        return static_cast<int>(std::count_if(delegate->finished.begin(), delegate->finished.end(),
                                              [&](const auto& entry) { return entry.first == label; }));
    }

    int tick = 0;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(CountdownTest, TwoLabelsChangeOnTheSameTicksAndFinishOnceEach)
{
    auto five = VSMCountdownTimerLabel::make();
    auto three = VSMCountdownTimerLabel::make();
    // Format 7 shows minutes and seconds, so each step is visible in the text.
    five->startCountdownWithDelegate(delegate, 5, 7);
    advance(0.25); // the second starts later within the same second
    three->startCountdownWithDelegate(delegate, 3, 7);
    EXPECT_EQ(five->text(), "00:05");
    EXPECT_EQ(three->text(), "00:03");

    advance(0.5);
    EXPECT_EQ(five->text(), "00:05"); // no tick yet
    // This completes one second since the first label started: 0.25 + 0.5 + 0.25. The second label
    // is only 0.75 s old, but steps on the same tick and loses a whole second.
    advance(0.25);
    // This tick was reached by separate advances, so it is counted by hand to keep later records
    // right.
    ++tick;
    EXPECT_EQ(five->text(), "00:04");
    EXPECT_EQ(three->text(), "00:02");

    // Goes on to tick 7, two past the longer countdown, so that a repeated finish would show up in
    // the list.
    for (int i = 0; i < 6; ++i)
        nextTick();
    // Checks the order, the ticks and the number of finishes together.
    EXPECT_EQ(delegate->finished,
              (std::vector<std::pair<VSMCountdownTimerLabel*, int>>{{three.get(), 3}, {five.get(), 5}}));
    EXPECT_EQ(five->text(), "00:00");
    EXPECT_FALSE(five->isRunning());
    EXPECT_TRUE(manager().arrayCountdownTimers().empty());
    EXPECT_EQ(manager().timer(), nullptr);
}

TEST_F(CountdownTest, DelegateStoppingInsideTheCallbackIsNotToldAgain)
{
    auto label = VSMCountdownTimerLabel::make();
    // The label is stopped while its finish is still being handled, which must neither repeat the
    // finish nor keep the timer alive.
    delegate->onFinished = [](VSMCountdownTimerLabel& finished) { finished.stopTimer(); };
    label->startCountdownWithDelegate(delegate, 2, 7);
    for (int i = 0; i < 5; ++i)
        nextTick();
    EXPECT_EQ(finishesOf(label.get()), 1);
    EXPECT_EQ(manager().timer(), nullptr);
}

TEST_F(CountdownTest, LastLabelFinishingDropsTheTimerAndANewLabelMakesANewOne)
{
    auto first = VSMCountdownTimerLabel::make();
    first->startCountdownWithDelegate(delegate, 1, 9);
    ASSERT_NE(manager().timer(), nullptr);
    nextTick();
    EXPECT_EQ(finishesOf(first.get()), 1);
    EXPECT_EQ(manager().timer(), nullptr);

    // Time passes with no timer. The next countdown must not be charged for it.
    advance(10.0);
    auto second = VSMCountdownTimerLabel::make();
    second->startCountdownWithDelegate(delegate, 2, 9);
    ASSERT_NE(manager().timer(), nullptr);
    EXPECT_TRUE(manager().timer()->isRunning());
    // Started anew by the second label: its first tick is a second from now.
    EXPECT_EQ(manager().timer()->fireDate(), base::now() + 1.0);
    nextTick();
    nextTick();
    EXPECT_EQ(finishesOf(second.get()), 1);

    // A finished label started again registers again.
    first->startCountdownWithDelegate(delegate, 1, 9);
    // The second label has finished by now, so this start has to bring the timer back again.
    nextTick();
    EXPECT_EQ(finishesOf(first.get()), 2);
}

TEST_F(CountdownTest, LabelStartedWithZeroFinishesOnTheNextTick)
{
    auto label = VSMCountdownTimerLabel::make();
    label->setText("previous");
    label->startCountdownWithDelegate(delegate, 0, 9);
    // Starting redraws at once and replaces the earlier text, even though no time is left.
    EXPECT_EQ(label->text(), "< 60s");
    // Still before the first tick at one second: a start with zero does not report its finish from
    // within the call.
    advance(0.9);
    EXPECT_TRUE(delegate->finished.empty());
    // Time goes from 0.9 to 1.9 s, so exactly one tick falls in between.
    nextTick();
    EXPECT_EQ(finishesOf(label.get()), 1);
}

TEST_F(CountdownTest, StartingAndRestartingFromInsideACallbackIsSafe)
{
    auto a = VSMCountdownTimerLabel::make();
    auto b = VSMCountdownTimerLabel::make();
    auto c = VSMCountdownTimerLabel::make();
    delegate->onFinished = [&](VSMCountdownTimerLabel& finished) {
        // Only a's first finish gets past this. The finish is already recorded, so the count is 1
        // the first time and 2 the second, which ends the restarting.
        if (&finished != a.get() || finishesOf(a.get()) > 1)
            return;
        a->startCountdownWithDelegate(delegate, 3, 7); // again, from its own callback
        c->startCountdownWithDelegate(delegate, 0, 7); // a new one during the tick
    };
    a->startCountdownWithDelegate(delegate, 1, 7);
    b->startCountdownWithDelegate(delegate, 2, 7);

    nextTick(); // a finishes and restarts; c joins; b steps on
    EXPECT_EQ(b->text(), "00:01");
    // Still the full three: a label restarted during a tick is not stepped again by that same
    // tick.
    EXPECT_EQ(a->timeToEnd(), 3);
    EXPECT_TRUE(c->isRunning());
    // c started with zero, but it joined while the tick was under way and waits for the next one.
    EXPECT_EQ(finishesOf(c.get()), 0);

    nextTick(); // b and c finish
    EXPECT_EQ(finishesOf(b.get()), 1);
    EXPECT_EQ(finishesOf(c.get()), 1);
    // a restarted on tick 1 with three seconds, so it finishes on tick 4. This is tick 3.
    nextTick();
    nextTick(); // a's second countdown of three
    EXPECT_EQ(finishesOf(a.get()), 2);
    EXPECT_EQ(manager().timer(), nullptr);
}

TEST_F(CountdownTest, StoppedLabelLeavesOnTheNextTickWithoutBeingTold)
{
    auto label = VSMCountdownTimerLabel::make();
    label->startCountdownWithDelegate(delegate, 10, 7);
    nextTick();
    label->stopTimer();
    EXPECT_EQ(label->text(), "00:09"); // the text stays
    // Stopping does not take the label off the list; the following tick does. Until then the timer
    // still exists.
    EXPECT_EQ(manager().arrayCountdownTimers().size(), 1u);
    nextTick();
    EXPECT_TRUE(manager().arrayCountdownTimers().empty());
    EXPECT_EQ(manager().timer(), nullptr);
    EXPECT_TRUE(delegate->finished.empty());
}

TEST_F(CountdownTest, DestroyedLabelLeavesTheListAndGoneDelegateIsNotCalled)
{
    auto kept = VSMCountdownTimerLabel::make();
    auto dropped = VSMCountdownTimerLabel::make();
    auto shortLived = std::make_shared<RecordingDelegate>();
    shortLived->tick = &tick;
    kept->startCountdownWithDelegate(shortLived, 1, 7);
    dropped->startCountdownWithDelegate(delegate, 1, 7);
    // Unlike a stopped label, a destroyed one leaves the list at once, as the count of one shows
    // before any tick.
    dropped.reset();
    EXPECT_EQ(manager().arrayCountdownTimers().size(), 1u);
    // Releases the only owner the test has. The label it serves must cope with its delegate being
    // gone when it finishes.
    shortLived.reset();
    nextTick();
    EXPECT_TRUE(delegate->finished.empty());
    // The label without a delegate still finished and unregistered, otherwise the timer would be
    // running.
    EXPECT_EQ(manager().timer(), nullptr);
}

// A panel that owns a running countdown and is its delegate, and stops
// nothing when it goes: releasing it releases the label, which leaves the
// shared timer by itself.
class CountdownPanel : public ui::View, public VSMCountdownTimerLabelDelegate {
public:
    // Counts the label's redraws, which outlive the panel.
    class CountingLabel : public VSMCountdownTimerLabel {
    public:
        // The counter is shared with the test, so it can be read after both the panel and this
        // label are gone.
        explicit CountingLabel(std::shared_ptr<int> draws) : draws_(std::move(draws)) {}
        // Counts and then draws as usual, so the label under test behaves like a plain one.
        void drawTime() override
        {
            ++*draws_;
            VSMCountdownTimerLabel::drawTime();
        }

    private:
        std::shared_ptr<int> draws_;
    };

    explicit CountdownPanel(std::shared_ptr<int> draws) : label_(std::make_shared<CountingLabel>(std::move(draws))) {}
    // The panel must be owned before it can hold the label (a subview keeps
    // its superview weakly).
    void start(int seconds)
    {
        addSubview(label_);
        // The panel owns the label, so the delegate is handed over weakly. An owning reference
        // back would keep both alive for good.
        label_->startCountdownWithDelegate(base::weakSelf(this), seconds, 7);
    }
    // In the test the panel is gone before its three seconds are up, so any call here is an error.
    void coundtownTimerFinished(VSMCountdownTimerLabel&) override { ADD_FAILURE() << "a released panel was told"; }
    // Weak, so that asking for the label does not extend its life and hide a leak.
    std::weak_ptr<VSMCountdownTimerLabel> label() const { return label_; }

private:
    std::shared_ptr<CountingLabel> label_;
};

TEST_F(CountdownTest, ALabelReleasedWhileCountingIsNeverSteppedAgainAndLeavesNothingBehind)
{
    auto kept = VSMCountdownTimerLabel::make();
    // Keeps the timer ticking after the panel has gone. Without it, a released label that was
    // still registered might never be stepped and the test would prove nothing.
    kept->startCountdownWithDelegate(delegate, 10, 7);
    auto draws = std::make_shared<int>(0);
    auto panel = std::make_shared<CountdownPanel>(draws);
    panel->start(3);
    nextTick();
    ASSERT_EQ(*draws, 2) << "drawn when started and on the tick";
    ASSERT_EQ(manager().arrayCountdownTimers().size(), 2u);

    const std::weak_ptr<VSMCountdownTimerLabel> released = panel->label();
    // Drops the panel and, with it, the last owners of the label: its member and its subview list.
    panel.reset();
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(manager().arrayCountdownTimers(), (std::vector<std::shared_ptr<VSMCountdownTimerLabel>>{kept}));
    for (int i = 0; i < 5; ++i)
        nextTick();
    // Still the two from before the release, after five more ticks.
    EXPECT_EQ(*draws, 2);

    // Alone, it goes within the call too: the timer runs exactly while a
    // label is registered, so none is left to tick for nobody.
    kept.reset();
    EXPECT_EQ(manager().timer(), nullptr);
}

// Screens lay their countdowns out in interface files like any other label.
TEST_F(CountdownTest, CountdownLabelsComeFromAnInterfaceFile)
{
    // mkdtemp writes the generated name over the X's, so it needs this writable string rather than
    // a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-nibs-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::filesystem::path dir = pattern;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "CountdownPanel.json") << R"({ "objects": [
        { "class": "View", "frame": [0, 0, 320, 40], "subviews": [
            { "class": "VSMCountdownTimerLabel", "frame": [0, 0, 160, 20], "textAlignment": "center" },
            { "class": "VSMTimerLabel", "frame": [160, 0, 160, 20], "text": "--" } ] } ] })";
    ui::NibLoader::setExtraDirectories({dir});
    auto panel = Kolvane::makeViewWithNibName("CountdownPanel");
    // The search path is put back and the folder removed before any assertion, so a failing one
    // cannot leave them behind for later tests.
    ui::NibLoader::setExtraDirectories({});
    std::filesystem::remove_all(dir);

    ASSERT_EQ(panel->subviews().size(), 2u);
    // The casts show that the class names in the file produced the real types and not plain
    // labels.
    auto countdown = std::dynamic_pointer_cast<VSMCountdownTimerLabel>(panel->subviews()[0]);
    auto clock = std::dynamic_pointer_cast<VSMTimerLabel>(panel->subviews()[1]);
    ASSERT_TRUE(countdown);
    ASSERT_TRUE(clock);
    EXPECT_EQ(countdown->textAlignment(), gfx::TextAlignment::Center);
    EXPECT_EQ(countdown->frame(), gfx::Rect(0, 0, 160, 20));
    EXPECT_EQ(clock->text(), "--");

    // A label built from the file must also count like one made in code.
    countdown->startCountdownWithDelegate(delegate, 2, 7);
    nextTick();
    EXPECT_EQ(countdown->text(), "00:01");
    nextTick();
    EXPECT_EQ(finishesOf(countdown.get()), 1);
}

TEST_F(CountdownTest, DroppedManagerTicksNoMore)
{
    auto label = VSMCountdownTimerLabel::make();
    label->startCountdownWithDelegate(delegate, 3, 7);
    ASSERT_NE(manager().timer(), nullptr);
    // Drops the manager while a label is registered. Its timer must go with it, so the text stays
    // at the starting value and nobody is told.
    base::SharedRegistry::reset<VSMCountdownManager>();
    for (int i = 0; i < 5; ++i)
        nextTick();
    EXPECT_EQ(label->text(), "00:03");
    EXPECT_TRUE(delegate->finished.empty());
}

} // namespace
