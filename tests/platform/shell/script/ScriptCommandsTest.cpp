#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/script/ScriptCommands.h"
#include "platform/shell/script/ScriptExpectations.h"
#include "platform/shell/script/ScriptKeyboardCheck.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/StoreStandIn.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>

using shell::ScriptCommands;
using shell::ScriptLine;

namespace {

struct Zooming : ui::ScrollViewDelegate {
    std::shared_ptr<ui::View> content = ui::View::make({0, 0, 320, 480});
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
};

// A window whose screen zooms and counts double taps, and can present sheets.
class ScriptCommandsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
        screen = std::make_shared<ui::ViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        scroll = ui::ScrollView::make({0, 0, 320, 480});
        scroll->addSubview(zooming->content);
        scroll->setDelegate(zooming);
        scroll->setMinimumZoomScale(1);
        scroll->setMaximumZoomScale(3);
        auto tap = ui::TapGestureRecognizer::make([this](ui::GestureRecognizer&) { ++doubleTaps; });
        tap->setNumberOfTapsRequired(2);
        scroll->addGestureRecognizer(tap);
        screen->view()->addSubview(scroll);
        driver = std::make_unique<shell::HeadlessDriver>(window, 1);
        shell::addExpectations(commands);
        shell::addKeyboardCheck(commands);
    }
    void TearDown() override
    {
        MainLoopTest::TearDown();
    }

    std::string run(const std::string& text)
    {
        std::string error;
        auto line = ScriptLine::parse(text, 7, error);
        if (!line)
            return "unreadable: " + error;
        return commands.run(*driver, *line);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<Zooming> zooming = std::make_shared<Zooming>();
    std::unique_ptr<shell::HeadlessDriver> driver;
    ScriptCommands commands;
    int doubleTaps = 0;
};

TEST_F(ScriptCommandsTest, LinesSplitAtBlanksWithQuotesKeepingThemAndCommentsSayNothing)
{
    std::string error;
    auto line = ScriptLine::parse("  tap-label \"Jugar ahora\"  2 ", 3, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->number, 3);
    EXPECT_EQ(line->command, "tap-label");
    EXPECT_EQ(line->arguments, (std::vector<std::string>{"Jugar ahora", "2"}));
    EXPECT_FALSE(ScriptLine::parse("   ", 4, error));
    EXPECT_FALSE(ScriptLine::parse("# a comment", 5, error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(ScriptLine::parse("type \"unfinished", 6, error));
    EXPECT_EQ(error, "unclosed quote");
    auto commented = ScriptLine::parse("dump-views /tmp/home.json   # the view tree", 8, error);
    ASSERT_TRUE(commented);
    EXPECT_EQ(commented->arguments, (std::vector<std::string>{"/tmp/home.json"}));
    EXPECT_EQ(commented->rest, "/tmp/home.json");
    auto payload = ScriptLine::parse("push {\"aps\": {\"alert\": \"Puja ganada\"}}", 9, error);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->rest, "{\"aps\": {\"alert\": \"Puja ganada\"}}");
}

TEST_F(ScriptCommandsTest, PinchZoomsWhatIsUnderItAndBadArgumentsSayWhy)
{
    EXPECT_EQ(run("pinch 160 240 2"), "");
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(run("pinch 160 240 0"), "pinch scale must be above 0");
    EXPECT_EQ(run("pinch 160 240"), "pinch needs X Y SCALE");
    EXPECT_EQ(run("pinch a b c"), "pinch needs X Y SCALE");
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
}

TEST_F(ScriptCommandsTest, DoubleTapIsTwoTapsInARow)
{
    EXPECT_EQ(run("double-tap 100 100"), "");
    EXPECT_EQ(doubleTaps, 1);
    EXPECT_EQ(run("double-tap 100"), "double-tap needs X Y");
}

// Two taps on a button before anything but the touches runs: the button
// acts twice unless it guards itself.
TEST_F(ScriptCommandsTest, DoubleTapLabelTapsTheLabelledButtonTwiceInARow)
{
    int taps = 0;
    auto button = ui::Button::make({20, 20, 120, 40});
    button->setTitle("Recoger");
    button->addTarget(this, [&] { ++taps; }, ui::ControlEvent::TouchUpInside);
    screen->view()->addSubview(button);

    EXPECT_EQ(run("double-tap-label Recoger"), "");
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(run("double-tap-label"), "double-tap-label needs one text (in quotes when it has blanks)");
    button->setHidden(true);
    EXPECT_NE(run("double-tap-label Recoger"), "");
    EXPECT_EQ(taps, 2);
}

TEST_F(ScriptCommandsTest, ShareEndsTheSheetOnScreen)
{
    EXPECT_EQ(run("share post"), "no share sheet on screen");
    std::optional<ui::ComposeViewControllerResult> result;
    auto sheet = ui::ComposeViewController::composeViewControllerForServiceType(ui::ComposeServiceType::ShortMessage);
    sheet->setInitialText("#kolvane");
    sheet->setCompletionHandler([&](ui::ComposeViewControllerResult r) { result = r; });
    screen->presentViewController(sheet, false);
    EXPECT_EQ(run("share maybe"), "share needs post or cancel");
    EXPECT_EQ(run("share cancel"), "");
    EXPECT_EQ(result, ui::ComposeViewControllerResult::Cancelled);
    EXPECT_EQ(run("share cancel"), "no share sheet on screen");
}

TEST_F(ScriptCommandsTest, StoreSetsTheOutcomeBuysAndSettlesDeferredPayments)
{
    TempDataDir data;
    using device::StoreStandIn;
    EXPECT_EQ(run("store defer"), "");
    EXPECT_EQ(StoreStandIn::shared().outcome(), StoreStandIn::Outcome::Defer);
    EXPECT_EQ(run("store buy com.kolvane.local.escudos1"), "");
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    auto queued = device::PaymentQueue::defaultQueue().transactions();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].transactionState, device::TransactionState::Deferred);
    EXPECT_EQ(run("store resolve approve"), "");
    EXPECT_EQ(device::PaymentQueue::defaultQueue().transactions()[0].transactionState,
              device::TransactionState::Purchased);

    EXPECT_EQ(run("store maybe"), "store needs approve, cancel, fail, defer or ask");
    EXPECT_EQ(run("store resolve defer"), "store resolve needs approve, cancel or fail");
    EXPECT_EQ(run("store buy nothing.sold"), "the store does not sell nothing.sold");
    EXPECT_EQ(run("store"), "store needs an outcome, resolve OUTCOME or buy PRODUCT");
    base::SharedRegistry::reset<StoreStandIn>();
}

TEST_F(ScriptCommandsTest, DragScrollsAPagedStripPageByPage)
{
    auto strip = ui::ScrollView::make({0, 100, 320, 150});
    strip->setPagingEnabled(true);
    strip->setContentSize({960, 150});
    screen->view()->addSubview(strip);

    EXPECT_EQ(run("drag 300 170 40 170"), "");
    advance(1);
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 320);
    EXPECT_EQ(run("drag 300 170 200 170 0.1"), ""); // short but quick: a flick
    advance(1);
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 640);
    EXPECT_EQ(run("drag 40 170 300 170 2"), ""); // slowly back
    advance(1);
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 320);

    EXPECT_EQ(run("drag 1 2 3"), "drag needs X1 Y1 X2 Y2 [SECONDS]");
    EXPECT_EQ(run("drag 1 2 3 4 -1"), "drag seconds must not be below 0");
}

// Buttons titled alike: the tap goes to the one a player could tap.
TEST_F(ScriptCommandsTest, TapLabelTapsTheShownOnScreenViewATapThereReaches)
{
    std::map<std::string, int> taps;
    auto button = [&](const char* name, gfx::Rect frame, const char* title = "Pujar") {
        auto b = ui::Button::make(frame);
        b->setTitle(title);
        b->addTarget(this, [&taps, name] { ++taps[name]; }, ui::ControlEvent::TouchUpInside);
        screen->view()->addSubview(b);
        return b;
    };
    auto reachable = button("reachable", {20, 20, 100, 40});
    button("covered", {20, 100, 100, 40});
    button("cover", {0, 90, 320, 60}, "");
    button("off screen", {400, 20, 100, 40});
    button("hidden", {20, 200, 100, 40})->setHidden(true);
    button("disabled", {200, 20, 100, 40})->setEnabled(false); // greyed out, drawn above the first
    auto clipping = ui::View::make({20, 300, 50, 50});
    clipping->setClipsToBounds(true);
    screen->view()->addSubview(clipping);
    auto outside = ui::Button::make({60, 0, 100, 40}); // its centre beyond its container
    outside->setTitle("Pujar");
    clipping->addSubview(outside);

    EXPECT_EQ(run("tap-label Pujar"), "");
    EXPECT_EQ(taps, (std::map<std::string, int>{{"reachable", 1}}));

    // A caption laid over its button is tapped through to the button; one
    // under another button is not.
    button("under caption", {20, 380, 200, 40}, "");
    auto caption = ui::Label::make({40, 390, 160, 20});
    caption->setText("Pulsa para elegir");
    screen->view()->addSubview(caption);
    EXPECT_EQ(run("tap-label \"Pulsa para elegir\""), "");
    EXPECT_EQ(taps["under caption"], 1);
    button("over caption", {20, 380, 200, 40}, "");
    EXPECT_NE(run("tap-label \"Pulsa para elegir\""), "");
    EXPECT_EQ(taps["under caption"], 1);
    EXPECT_EQ(taps["over caption"], 0);
    taps.erase("under caption");
    taps.erase("over caption");

    reachable->removeFromSuperview();
    const std::string problem = run("tap-label Pujar");
    EXPECT_TRUE(problem.starts_with("\"Pujar\" cannot be tapped: ")) << problem;
    EXPECT_EQ(taps, (std::map<std::string, int>{{"reachable", 1}}));
}

// A caption that slides in over the view that takes its taps is not where a
// player would tap until it has arrived, also while its animation waits out
// its delay (drawn where it started, though its frame already says where it
// ends).
TEST_F(ScriptCommandsTest, TapLabelWaitsForACaptionOnItsWayToStop)
{
    std::optional<double> tappedAt;
    auto under = ui::Button::make({20, 20, 280, 40});
    under->addTarget(this, [&tappedAt] { tappedAt = base::now(); }, ui::ControlEvent::TouchUpInside);
    screen->view()->addSubview(under);
    auto caption = ui::Label::make({40, 30, 160, 20});
    caption->setText("Toca para entrar");
    caption->setTransform(gfx::AffineTransform::translation(-400, 0));
    screen->view()->addSubview(caption);

    const double start = base::now();
    constexpr double kDelay = 2.0, kSlide = 0.5;
    ui::View::animate(kSlide, kDelay, ui::AnimationOptions::CurveEaseInOut,
                      [&] { caption->setTransform(gfx::AffineTransform::identity()); });

    EXPECT_EQ(run("tap-label \"Toca para entrar\""), "");
    ASSERT_TRUE(tappedAt.has_value());
    EXPECT_GE(*tappedAt, start + kDelay + kSlide);
}

// A panel of the kind a check names: a choice wheel's, say.
class SlidingPanel : public ui::View {
public:
    using ui::View::View;
};

// A panel sliding down off the screen or fading out has left its place the
// moment its animation starts, yet a player sees it until the animation has
// run: the checks that it is gone wait until nothing of it is drawn, so the
// lines after them (a screenshot, the run's last picture) never show it on
// its way out. The panel leaves the window when its animation ends, as a
// choice wheel does once it has slid away.
TEST_F(ScriptCommandsTest, ExpectNoViewAndNoLabelWaitUntilNothingOfWhatLeavesIsDrawn)
{
    const gfx::Color stripColour = *gfx::Color::fromHex("#ff00ff");
    const struct {
        const char* name;
        std::function<void(ui::View&)> leave;
    } cases[] = {
        {"slides down", [](ui::View& panel) { panel.setFrame({0, 480, 320, 260}); }},
        {"fades out", [](ui::View& panel) { panel.setAlpha(0); }},
    };
    for (const auto& c : cases) {
        for (const char* line : {"expect-no-view SlidingPanel", "expect-no-label \"Idioma\""}) {
            SCOPED_TRACE(std::string(c.name) + ": " + line);
            // The strip on top of the panel is the last of it to leave the
            // screen as it slides down.
            auto panel = std::make_shared<SlidingPanel>(gfx::Rect{0, 220, 320, 260});
            auto strip = ui::Label::make({0, 0, 320, 44});
            strip->setBackgroundColor(stripColour);
            strip->setText("Idioma");
            panel->addSubview(strip);
            window->addSubview(panel);

            ui::View::animate(0.4, 0, ui::AnimationOptions::CurveEaseInOut, [&] { c.leave(*panel); },
                              [weak = std::weak_ptr<ui::View>(panel)](bool) {
                                  if (auto gone = weak.lock())
                                      gone->removeFromSuperview();
                              });
            EXPECT_EQ(run(line), "");
            const auto image = driver->renderToImage();
            ASSERT_TRUE(image);
            int stripRows = 0;
            for (int y = 0; y < image->pixelHeight(); ++y) {
                const gfx::Color seen = image->pixelAt(image->pixelWidth() / 2, y);
                if (std::fabs(seen.r - stripColour.r) < 0.1 && std::fabs(seen.g - stripColour.g) < 0.1 &&
                    std::fabs(seen.b - stripColour.b) < 0.1)
                    ++stripRows;
            }
            EXPECT_EQ(stripRows, 0) << "the strip is still drawn";
            panel->removeFromSuperview();
        }
    }
}

// A step the program may skip by itself: the caption is tapped when it comes,
// and not waited for once the view that follows the step is on screen.
TEST_F(ScriptCommandsTest, TapLabelUnlessViewSkipsAStepAlreadyPassed)
{
    EXPECT_EQ(run("tap-label \"Toca para entrar\" unless-view ui::ScrollView"), "") << "the screen is already there";
    EXPECT_NE(run("tap-label \"Toca para entrar\""), "");
    EXPECT_NE(run("tap-label \"Toca para entrar\" unless-view ZendeskView"), "") << "neither came";

    int taps = 0;
    auto enter = ui::Button::make({20, 20, 200, 40});
    enter->setTitle("Toca para entrar");
    enter->addTarget(this, [&taps] { ++taps; }, ui::ControlEvent::TouchUpInside);
    screen->view()->addSubview(enter);
    EXPECT_EQ(run("tap-label \"Toca para entrar\" unless-view ZendeskView"), "");
    EXPECT_EQ(taps, 1);
}

// Rows with the same button ("Cambiar" beside "País" and beside "Idioma"):
// "beside" taps the one on the caption's row, whichever is drawn on top.
TEST_F(ScriptCommandsTest, TapLabelBesideACaptionTapsTheButtonOnItsRow)
{
    std::vector<std::string> tapped;
    for (const auto& [caption, y] : std::vector<std::pair<std::string, double>>{{"País", 100}, {"Idioma", 130}}) {
        auto label = ui::Label::make({10, y, 100, 20});
        label->setText(caption);
        screen->view()->addSubview(label);
        auto change = ui::Button::make({220, y - 2, 66, 24});
        change->setTitle("Cambiar");
        change->addTarget(this, [&tapped, name = caption] { tapped.push_back(name); }, ui::ControlEvent::TouchUpInside);
        screen->view()->addSubview(change);
    }
    EXPECT_EQ(run("tap-label \"Cambiar\" beside \"País\""), "");
    EXPECT_EQ(run("tap-label \"Cambiar\" beside \"Idioma\""), "");
    EXPECT_EQ(run("tap-label \"Cambiar\" beside \"País\""), "");
    EXPECT_EQ(tapped, (std::vector<std::string>{"País", "Idioma", "País"}));
    EXPECT_EQ(run("tap-label \"Cambiar\" beside \"Correo\""), "no view shows \"Correo\"");
    EXPECT_EQ(tapped.size(), 3u);
}

// A view that shows no text (a field, a grid cell) is tapped by its class:
// the topmost one a tap reaches, not one covered by another view.
TEST_F(ScriptCommandsTest, TapViewTapsTheFirstViewOfThatClassATapReaches)
{
    auto covered = ui::TextField::make({20, 100, 200, 40});
    screen->view()->addSubview(covered);
    screen->view()->addSubview(ui::Button::make({0, 90, 320, 60}));
    auto open = ui::TextField::make({20, 300, 200, 40});
    screen->view()->addSubview(open);

    EXPECT_EQ(run("tap-view ui::TextField"), "");
    EXPECT_TRUE(open->isFirstResponder());
    EXPECT_FALSE(covered->isFirstResponder());
    EXPECT_EQ(run("type \"Rayo Local\""), "");
    EXPECT_EQ(open->text(), "Rayo Local");

    open->removeFromSuperview();
    EXPECT_EQ(run("tap-view ui::TextField").rfind("ui::TextField cannot be tapped: covered by", 0), 0u);
    EXPECT_EQ(run("tap-view NoSuchView"), "NoSuchView is not on screen");
}

// Fields on the rows of their buttons (the bank's deposit and withdrawal)
// are told apart by the caption beside them.
TEST_F(ScriptCommandsTest, TapViewBesideACaptionTapsTheViewOnItsRow)
{
    std::map<std::string, std::shared_ptr<ui::TextField>> fields;
    for (const auto& [caption, y] : std::vector<std::pair<std::string, double>>{{"Ingresar", 100}, {"Retirar", 200}}) {
        fields[caption] = ui::TextField::make({10, y, 180, 34});
        screen->view()->addSubview(fields[caption]);
        auto action = ui::Button::make({200, y, 100, 34});
        action->setTitle(caption);
        screen->view()->addSubview(action);
    }
    EXPECT_EQ(run("tap-view ui::TextField beside \"Ingresar\""), "");
    EXPECT_TRUE(fields["Ingresar"]->isFirstResponder());
    EXPECT_EQ(run("tap-view ui::TextField beside \"Retirar\""), "");
    EXPECT_TRUE(fields["Retirar"]->isFirstResponder());
    EXPECT_EQ(run("tap-view ui::TextField beside \"Pujar\""), "no view shows \"Pujar\"");
    EXPECT_EQ(run("tap-view ui::TextField beside"), "tap-view needs a class name, then maybe beside TEXT");
}

// While the keyboard stands, a control presented over the field being
// edited that lies under the keyboard's place cannot be answered: every tap
// and expect line fails, naming it. The edited screen's own controls under
// the keyboard, and presented ones clear of it, are no fault.
TEST_F(ScriptCommandsTest, AControlPresentedUnderTheKeyboardFailsTheTapAndExpectLines)
{
    // A field that will not give the keyboard up keeps it over what comes.
    struct Stubborn : ui::TextFieldDelegate {
        bool textFieldShouldEndEditing(ui::TextField&) override { return false; }
    };
    auto stubborn = std::make_shared<Stubborn>();
    auto field = ui::TextField::make({20, 40, 280, 40});
    field->setDelegate(stubborn);
    screen->view()->addSubview(field);
    auto own = ui::Button::make({20, 400, 280, 40});
    own->setTitle("Retirar");
    screen->view()->addSubview(own);
    EXPECT_EQ(run("tap-view ui::TextField"), "");
    EXPECT_EQ(run("expect-label \"Retirar\""), "");

    auto question = ui::View::make(window->bounds());
    for (const auto& [title, y] : std::vector<std::pair<std::string, double>>{{"Sí", 100}, {"No", 380}}) {
        auto answer = ui::Button::make({20, y, 120, 40});
        answer->setTitle(title);
        question->addSubview(answer);
    }
    window->addSubview(question);
    ASSERT_TRUE(field->isFirstResponder());
    const std::string failure = run("expect-label \"Sí\"");
    EXPECT_EQ(failure, "presented over the field being edited, under the keyboard: ui::Button \"No\" [20 380 120 40]");
    EXPECT_EQ(run("tap 300 20"), failure);
    EXPECT_EQ(run("type \"x\""), "") << "only taps and checks are held to it";

    field->setDelegate({});
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(run("expect-label \"No\""), "");
}

// A button that shows only a picture (a close cross) is tapped by the
// picture's name: the topmost one a tap reaches, whether the picture is the
// button's image or its background.
TEST_F(ScriptCommandsTest, TapImageTapsTheFirstViewShowingThatPictureATapReaches)
{
    TempDataDir resources;
    std::filesystem::create_directories(resources.path() / "images");
    for (const char* name : {"button_close.png", "button_other.png"})
        ASSERT_TRUE(gfx::Image::blank(30, 30)->writePNG(resources.path() / "images" / name));
    base::setResourcesDirectory(resources.path());
    std::map<std::string, int> taps;
    auto button = [&](const char* name, gfx::Rect frame, const char* picture, bool background = false) {
        auto b = ui::Button::make(frame);
        if (picture && background)
            b->setBackgroundImage(gfx::Image::named(picture));
        else if (picture)
            b->setImage(gfx::Image::named(picture));
        b->addTarget(this, [&taps, name] { ++taps[name]; }, ui::ControlEvent::TouchUpInside);
        screen->view()->addSubview(b);
        return b;
    };
    button("other", {20, 20, 30, 30}, "button_other.png");
    button("covered", {20, 100, 30, 30}, "button_close.png");
    button("cover", {0, 90, 320, 60}, nullptr);
    auto close = button("close", {270, 10, 30, 30}, "button_close.png");
    button("background", {270, 300, 30, 30}, "button_close.png", true);

    EXPECT_EQ(run("tap-image button_close.png"), "");
    EXPECT_EQ(taps, (std::map<std::string, int>{{"background", 1}}));
    screen->view()->subviews().back()->removeFromSuperview();
    EXPECT_EQ(run("tap-image button_close.png"), "");
    EXPECT_EQ(taps, (std::map<std::string, int>{{"background", 1}, {"close", 1}}));

    close->removeFromSuperview();
    EXPECT_EQ(run("tap-image button_close.png").rfind("button_close.png cannot be tapped: covered by", 0), 0u);
    EXPECT_EQ(run("tap-image no_such_picture.png"), "no bundled picture no_such_picture.png");
    base::setResourcesDirectory({});
}

TEST_F(ScriptCommandsTest, TheStoreQuestionIsAnsweredByItsButtonsLabels)
{
    struct Answers : ui::AlertViewDelegate {
        std::vector<int> clicked;
        void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { clicked.push_back(index); }
    };
    auto answers = std::make_shared<Answers>();
    for (const char* label : {"Buy", "Cancel"}) {
        ui::AlertView::make("Confirm your purchase", "Escudos (com.kolvane.local.escudos1)", answers, "Cancel", {"Buy"})
            ->show();
        EXPECT_EQ(run(std::string("tap-label ") + label), "");
        advance(1);
    }
    EXPECT_EQ(answers->clicked, (std::vector<int>{1, 0}));
}

TEST_F(ScriptCommandsTest, AnUnknownCommandIsAnErrorAndCommandsCanBeAdded)
{
    EXPECT_EQ(run("fly 1 2"), "unknown command \"fly\"");
    commands.add("fly", [](shell::HeadlessDriver&, const std::vector<std::string>& arguments) {
        return arguments.size() == 2 ? std::string() : std::string("fly needs two numbers");
    });
    EXPECT_TRUE(commands.has("fly"));
    EXPECT_EQ(run("fly 1 2"), "");
}

} // namespace
