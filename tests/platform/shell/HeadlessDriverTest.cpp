#include "platform/base/FileUtils.h"
#include "platform/base/RepeatingTimer.h"
#include "platform/gfx/Image.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/script/ScriptPlayer.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/shell/SampleScreenFixture.h"

#include <cmath>
#include <filesystem>
#include <string>

using shell::HeadlessDriver;

namespace {

::testing::AssertionResult near(const gfx::Color& actual, const gfx::Color& expected)
{
    constexpr double tolerance = 3 / 255.0;
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got rgba(" << actual.r * 255 << ", " << actual.g * 255 << ", "
                                         << actual.b * 255 << ", " << actual.a * 255 << ")";
}

gfx::Color hex(const char* text)
{
    return gfx::Color::fromHex(text).value();
}

// A file in a fresh folder of its own, removed afterwards.
class TempPng {
public:
    explicit TempPng(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("h8-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = dir_ / name;
    }
    ~TempPng() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& path() const { return path_; }
    gfx::ImageRef decode() const
    {
        auto bytes = base::readFile(path_);
        return bytes ? gfx::Image::decode(*bytes) : nullptr;
    }

private:
    std::filesystem::path dir_, path_;
};

class HeadlessDriverTest : public SampleScreenTest {
protected:
    void SetUp() override
    {
        SampleScreenTest::SetUp();
        driver = std::make_unique<HeadlessDriver>(window);
    }
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(HeadlessDriverTest, TappingTheButtonFiresItsAction)
{
    EXPECT_TRUE(driver->tap(buttonCentre()));
    EXPECT_EQ(owner.taps, 1);
    EXPECT_EQ(owner.lblMessage->text(), "Tapped");
    EXPECT_FALSE(owner.btnAction->isHighlighted());

    driver->tapView(*owner.btnAction);
    EXPECT_EQ(owner.taps, 2);
}

struct Gesture {
    const char* name;
    // From and to, as offsets from the button's centre.
    gfx::Point from, to;
    int expectedTaps;
};

void PrintTo(const Gesture& gesture, std::ostream* os)
{
    *os << gesture.name;
}

class HeadlessGestures : public HeadlessDriverTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(HeadlessGestures, FireTheButtonOnlyWhenReleasedOnIt)
{
    const gfx::Point c = buttonCentre();
    const Gesture& g = GetParam();
    driver->drag({c.x + g.from.x, c.y + g.from.y}, {c.x + g.to.x, c.y + g.to.y});
    EXPECT_EQ(owner.taps, g.expectedTaps);
    EXPECT_FALSE(owner.btnAction->isTracking());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessGestures,
                         ::testing::Values(Gesture{"a_tremble_on_the_button", {-3, 0}, {4, 5}, 1},
                                           // A button keeps a finger that stays near it.
                                           Gesture{"dragged_along_the_button", {-40, 0}, {40, 10}, 1},
                                           Gesture{"dragged_far_away", {0, 0}, {0, 200}, 0},
                                           Gesture{"began_on_the_background", {0, -150}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flick over a wide paged strip turns it by its speed, not its distance:
// on a busy machine the loop runs late, and the drag must still lift its
// finger while it moves rather than after a pause that ages the speed away.
TEST_F(HeadlessDriverTest, AFlickTurnsAPageOnALateRunningLoop)
{
    auto strip = ui::ScrollView::make({0, 100, 320, 200});
    strip->setPagingEnabled(true);
    strip->setContentSize({320 * 3, 200});
    window->addSubview(strip);
    // Every frame of the loop comes 40 ms late.
    base::RepeatingTimer late;
    late.start(base::Duration(1.0 / 60), [this] { clock().setNow(clock().now() + 0.04); });
    driver->drag({250, 200}, {130, 200}, 8, 0.3); // 120 pt: well short of half a page
    late.stop();
    advance(1);
    EXPECT_EQ(strip->contentOffset().x, 320);
}

TEST_F(HeadlessDriverTest, WritesAPngOfTheWindowsPixelSize)
{
    TempPng png("sample.png");
    ASSERT_TRUE(driver->renderToPng(png.path()));
    auto image = png.decode();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 960);
    // Pixels at scale 2: the header, the pitch-green background, the button.
    EXPECT_TRUE(near(image->pixelAt(10, 10), hex("#0e2f17")));
    EXPECT_TRUE(near(image->pixelAt(10, 200), hex("#1d5c2e")));
    EXPECT_TRUE(near(image->pixelAt(210, 490), hex("#f2b632")));
    EXPECT_TRUE(near(image->pixelAt(630, 950), hex("#1d5c2e")));
}

TEST_F(HeadlessDriverTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    TempPng png("missing-folder/sample.png");
    EXPECT_FALSE(driver->renderToPng(png.path()));
    EXPECT_FALSE(std::filesystem::exists(png.path()));
}

TEST_F(HeadlessDriverTest, RendersTheWindowAtALaterMomentOfTheClock)
{
    auto box = ui::View::make({0, 100, 20, 20});
    box->setBackgroundColor(gfx::Color::red());
    window->addSubview(box);
    bool finished = false;
    const double start = clock().now();
    ui::View::animate(
        1.0, [&] { box->setFrame({200, 100, 20, 20}); }, [&](bool) { finished = true; });

    // Half way: the box is drawn half way along, its completion still to come.
    auto half = driver->renderToImage(start + 0.5);
    EXPECT_DOUBLE_EQ(clock().now(), start + 0.5);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(near(half->pixelAt(2 * 110, 2 * 110), gfx::Color::red()));
    EXPECT_FALSE(near(half->pixelAt(2 * 10, 2 * 110), gfx::Color::red()));

    // Past the end: the clock moved there, so the completion ran.
    auto done = driver->renderToImage(start + 2.0);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(near(done->pixelAt(2 * 210, 2 * 110), gfx::Color::red()));

    // An earlier moment is only drawn: the clock never goes back.
    driver->renderToImage(start + 1.0);
    EXPECT_DOUBLE_EQ(clock().now(), start + 2.0);
}

TEST_F(HeadlessDriverTest, AdvanceFiresTimersOnTheManualClock)
{
    int fired = 0;
    base::dispatchAfter(3.0, [&] { ++fired; });
    driver->advance(2.9);
    EXPECT_EQ(fired, 0);
    driver->advance(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(HeadlessDriverTest, HeadlessRunShowsWhatTheLoopDidBeforeTheScreenshot)
{
    // A timer inside the run's moment turns the background red.
    base::dispatchAfter(0.25, [&] { window->rootView()->setBackgroundColor(gfx::Color::red()); });
    TempPng png("run.png");
    shell::ShellOptions options;
    options.headless = true;
    options.screenshotPath = png.path();
    options.headlessRunSeconds = 0.5;
    EXPECT_EQ(shell::run(window, options), 0);

    auto image = png.decode();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_TRUE(near(image->pixelAt(10, 200), gfx::Color::red()));
}

TEST_F(HeadlessDriverTest, AScriptThatCannotBeReadFailsTheRun)
{
    shell::ShellOptions options;
    options.headless = true;
    options.scriptPath = "no-such-folder/missing.play";
    EXPECT_EQ(shell::run(window, options, shell::ScriptPlayer::fileReader()), shell::kScriptFailedStatus);
}

TEST_F(HeadlessDriverTest, HeadlessRunReportsAScreenshotItCouldNotWrite)
{
    TempPng png("missing-folder/run.png");
    shell::ShellOptions options;
    options.headless = true;
    options.screenshotPath = png.path();
    EXPECT_EQ(shell::run(window, options), 1);
}

} // namespace
