#include "platform/base/FileUtils.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/net/ExchangeLog.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/shell/layout/LayoutCheck.h"
#include "platform/shell/script/ScriptLayoutCheck.h"
#include "platform/shell/script/ScriptPlayer.h"
#include "platform/shell/script/ScriptRelaunch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/EachDevice.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LinkTaker : ui::ApplicationDelegate {
    std::vector<std::string> links;
    std::vector<std::string> lifeCycle;
    std::vector<Json> pushes;
    bool openURL(const std::string& url, const std::string&) override
    {
        links.push_back(url);
        lifeCycle.push_back("openURL");
        return url.starts_with("kolvane:");
    }
    void didEnterBackground() override { lifeCycle.push_back("didEnterBackground"); }
    void willEnterForeground() override { lifeCycle.push_back("willEnterForeground"); }
    void didBecomeActive() override { lifeCycle.push_back("didBecomeActive"); }
    void didReceiveRemoteNotification(const Json& payload) override { pushes.push_back(payload); }
};

// Two tabs; the first has a "Jugar" button and a name field.
class ScriptPlayerTest : public MainLoopTest {
protected:
    // A button showing TITLE (a bundled picture's name shows that picture)
    // that runs ACTION when tapped; held only by the view it is put on.
    std::shared_ptr<ui::Button> actionButton(const std::string& title, gfx::Rect frame, std::function<void()> action)
    {
        auto made = ui::Button::make(frame);
        if (title.ends_with(".png"))
            made->setImage(gfx::Image::named(title));
        else
            made->setTitle(title);
        made->addTarget(this, std::move(action), ui::ControlEvent::TouchUpInside);
        return made;
    }

    void SetUp() override
    {
        MainLoopTest::SetUp();
        auto home = std::make_shared<ui::ViewController>();
        auto club = std::make_shared<ui::ViewController>();
        tabs = ui::TabBarController::make({ui::NavigationController::make(home), ui::NavigationController::make(club)});
        window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();

        play = ui::Button::make({20, 100, 120, 40});
        play->setTitle("Jugar");
        play->addTarget(this, [this] { ++plays; }, ui::ControlEvent::TouchUpInside);
        home->view()->addSubview(play);
        name = ui::TextField::make({20, 200, 200, 30});
        home->view()->addSubview(name);
        caption = ui::Label::make({20, 300, 200, 20});
        caption->setText("Kolvane");
        home->view()->addSubview(caption);

        ui::Application::shared().setDelegate(links);
        ui::Application::shared().launch();
    }

    void TearDown() override
    {
        resetSharedObjects();
        MainLoopTest::TearDown();
    }

    std::unique_ptr<shell::ScriptPlayer> player(const std::string& text)
    {
        return std::make_unique<shell::ScriptPlayer>(text, window,
                                                     [this](const std::string& line) { reports.push_back(line); });
    }

    // "X Y" of the view's centre in the window.
    std::string centre(const ui::View& view) const
    {
        const gfx::Rect frame = view.convertRectToView(view.bounds(), window.get());
        return std::to_string(frame.origin.x + frame.size.width / 2) + " " +
               std::to_string(frame.origin.y + frame.size.height / 2);
    }

    TempDataDir data;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Button> play;
    std::shared_ptr<ui::TextField> name;
    std::shared_ptr<ui::Label> caption;
    std::shared_ptr<LinkTaker> links = std::make_shared<LinkTaker>();
    int plays = 0;
    std::vector<std::string> reports;
};

TEST_F(ScriptPlayerTest, LinesRunInOrderAndWaitsFollowTheClock)
{
    auto script = player("tap " + centre(*play) + "\n"
                         "wait 2.5\n"
                         "tap-label \"Jugar\"\n"
                         "tap " + centre(*name) + "\n"
                         "type \"Kolvane FC\"\n"
                         "# the second tab\n"
                         "tab 1\n");
    script->start();
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(script->isFinished());
    advance(2.4);
    EXPECT_EQ(plays, 1);
    advance(0.1);
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(name->text(), "Kolvane FC");
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(script->isFinished());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(ScriptPlayerTest, ProblemsAreReportedWithTheirLineAndTheRunGoesOn)
{
    auto script = player("jump 3\n"
                         "tap-label \"Nadie\"\n"
                         "type \"sin foco\"\n"
                         "tab 9\n"
                         "wait soon\n"
                         "open-url http://elsewhere\n"
                         "tap \"unclosed\n"
                         "tap-label Jugar\n");
    script->start();
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"line 1: unknown command \"jump\"",
                                                 "line 2: no view shows \"Nadie\"", "line 3: nothing is being edited",
                                                 "line 4: there is no tab 9", "line 5: wait needs a number of seconds",
                                                 "line 6: the application did not take http://elsewhere",
                                                 "line 7: unclosed quote"}));
}

TEST_F(ScriptPlayerTest, ATapOnNothingIsReported)
{
    auto bare = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
    shell::ScriptPlayer script("tap 10 10\n", bare, [this](const std::string& line) { reports.push_back(line); });
    script.start();
    EXPECT_EQ(reports, (std::vector<std::string>{"line 1: nothing there takes a tap"}));
}

TEST_F(ScriptPlayerTest, LinksScreenshotsAndTheViewTree)
{
    const auto png = data.path() / "home.png";
    const auto tree = data.path() / "views.json";
    auto script = player("open-url kolvane:periodico_3\nscreenshot " + png.string() + "\ndump-views " +
                         tree.string() + "\n");
    script->start();
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(links->links, (std::vector<std::string>{"kolvane:periodico_3"}));
    EXPECT_TRUE(std::filesystem::file_size(png) > 0);

    const auto read = base::readFile(tree);
    ASSERT_TRUE(read);
    const std::string& text = *read;
    const Json views = Json::parse(text);
    EXPECT_EQ(views["class"], "ui::Window");
    EXPECT_EQ(views["frame"], Json::array({0, 0, 320, 480}));
    EXPECT_NE(text.find("\"text\": \"Jugar\""), std::string::npos);
    EXPECT_NE(text.find("\"class\": \"ui::Button\""), std::string::npos);
    EXPECT_NE(text.find("\"text\": \"Kolvane\""), std::string::npos);
}

TEST_F(ScriptPlayerTest, TheApplicationLeavesAndComesBackAndTakesLinksAndPushesFromOutside)
{
    links->lifeCycle.clear();
    auto script = player("background\n"
                         "background\n"
                         "foreground\n"
                         "foreground\n"
                         "open-url kolvane://periodico_3\n"
                         "push {\"aps\": {\"alert\": \"Has ganado la puja\"}, \"estado\": \"OK\"}\n"
                         "push [1, 2\n");
    script->start();
    EXPECT_EQ(links->lifeCycle,
              (std::vector<std::string>{"didEnterBackground", "willEnterForeground", "didBecomeActive",
                                        "didEnterBackground", "willEnterForeground", "openURL", "didBecomeActive"}));
    ASSERT_EQ(links->pushes.size(), 1u);
    EXPECT_EQ(links->pushes[0]["aps"]["alert"], "Has ganado la puja");
    EXPECT_EQ(links->pushes[0]["estado"], "OK");
    EXPECT_EQ(reports, (std::vector<std::string>{"line 2: the application is in the background already",
                                                 "line 4: the application is not in the background",
                                                 "line 7: push needs a JSON object"}));
}

TEST_F(ScriptPlayerTest, ExpectationsWaitForWhatTheyExpectAndFailTheirLineWhenItDoesNotCome)
{
    auto script = player("expect-label Kolvane\n"
                         "expect-no-label Kolvane\n" // waits for it to go, 3 s
                         "expect-request mercado pujar\n"
                         "expect-request escritorio.php\n"
                         "expect-request mercado pujar\n" // passed already: not seen again
                         "expect-view Button\n"
                         "expect-view ui::Label\n"
                         "expect-view ZendeskView\n"
                         "expect-no-view ZendeskView\n");
    auto& log = net::ExchangeLog::shared();
    log.add({"POST", "http://127.0.0.1:9/mercado.php", "id=4&op=pujar", 200});
    log.add({"POST", "http://127.0.0.1:9/escritorio.php", "", 200});
    base::dispatchAfter(3, [this] { caption->setHidden(true); });
    script->start();
    EXPECT_TRUE(script->isFinished());
    ASSERT_EQ(reports.size(), 2u) << ::testing::PrintToString(reports);
    EXPECT_EQ(reports[0], "line 5: the game server was not sent mercado op pujar within 30 s (sent since the last "
                          "check: nothing)");
    EXPECT_EQ(reports[1], "line 8: ZendeskView is not on screen");
    EXPECT_EQ(script->problems(), 2);

    auto again = player("expect-label Kolvane\nexpect-no-view Button\n");
    again->start();
    EXPECT_EQ(reports.back(), "line 2: Button is still on screen");
    EXPECT_EQ(reports[2], "line 1: \"Kolvane\" is not on screen");
}

// A drag or a tap that must not reach the game server: the check lets the
// program run a moment (what a touch sets off comes after it), then fails
// its line for a matching request answered since the last check of
// requests, each request looked at once.
TEST_F(ScriptPlayerTest, ExpectNoRequestFailsForARequestSentSinceTheLastCheck)
{
    auto script = player("expect-no-request mercado pujar\n" // the bid answered a second in
                         "expect-no-request mercado pujar\n" // looked at already: not seen again
                         "expect-no-request mercado\n"       // the desk answered meanwhile: another script
                         "expect-request escritorio\n"
                         "expect-no-request escritorio\n"    // the one expected above
                         "expect-no-request mercado lista\n" // the list, answered while it waits
                         "expect-no-request\n");
    auto& log = net::ExchangeLog::shared();
    base::dispatchAfter(1, [&log] { log.add({"POST", "http://127.0.0.1:9/mercado.php", "id=4&op=pujar", 200}); });
    base::dispatchAfter(5, [&log] { log.add({"POST", "http://127.0.0.1:9/escritorio.php", "", 200}); });
    base::dispatchAfter(9, [&log] { log.add({"POST", "http://127.0.0.1:9/mercado.php", "op=lista", 200}); });
    script->start();
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "line 1: the game server was sent mercado op pujar (200) since the last check of requests",
                           "line 6: the game server was sent mercado op lista (200) since the last check of requests",
                           "line 7: expect-no-request needs SCRIPT [OP]"}));
}

// A control that sends a request acts once until its answer: a script
// checks that the request it expects was the only one of its kind, also one
// sent a moment after.
TEST_F(ScriptPlayerTest, ExpectRequestOnceFailsWhenASecondOneFollows)
{
    auto script = player("expect-request-once mercado pujar\n"
                         "expect-request-once escritorio\n"
                         "expect-request-once retos lanzar_reto\n"
                         "expect-request-once entrenar entrena\n"
                         "expect-request-once\n");
    auto& log = net::ExchangeLog::shared();
    log.add({"POST", "http://127.0.0.1:9/mercado.php", "id=4&op=pujar", 200});
    log.add({"POST", "http://127.0.0.1:9/mercado.php", "id=4&op=lista", 200});
    log.add({"POST", "http://127.0.0.1:9/escritorio.php", "", 200});
    log.add({"POST", "http://127.0.0.1:9/retos.php", "op=lanzar_reto&rival=2", 200});
    base::dispatchAfter(2, [&log] { log.add({"POST", "http://127.0.0.1:9/retos.php", "op=lanzar_reto&rival=2", 200}); });
    base::dispatchAfter(4, [&log] {
        log.add({"POST", "http://127.0.0.1:9/entrenar.php", "op=entrena&jugador=5", 200});
        log.add({"POST", "http://127.0.0.1:9/entrenar.php", "op=entrena&jugador=5", 0});
    });
    script->start();
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(reports, (std::vector<std::string>{"line 3: the game server was sent retos op lanzar_reto 2 times, not once",
                                                 "line 4: the game server was sent entrenar op entrena 2 times, not once",
                                                 "line 5: expect-request-once needs SCRIPT [OP]"}));
}

// A post reaches only the social network's stand-in: a script waits for it
// there, by graph path and a value of its parameters, each post passing one
// check.
TEST_F(ScriptPlayerTest, ExpectPostWaitsForThePostToReachTheSocialNetwork)
{
    auto kit = std::make_shared<services::LocalSocialNetworkKit>();
    base::Installed<services::SocialNetworkKit>::replace(kit);
    auto script = player("expect-post feed \"Nivel 4\"\n"
                         "expect-post feed \"Nivel 4\"\n" // passed already: not seen again
                         "expect-post me/photos\n"
                         "expect-post feed\n");
    kit->startGraphRequest("GET", "feed", {{"message", "Nivel 4"}}, nullptr);
    base::dispatchAfter(3, [kit] { kit->startGraphRequest("POST", "feed", {{"message", "Nivel 4"}}, nullptr); });
    base::dispatchAfter(70, [kit] { kit->startGraphRequest("POST", "feed", {{"message", "Victoria"}}, nullptr); });
    script->start();
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "line 2: the social network was not asked to post to feed \"Nivel 4\" within 30 s",
                           "line 3: the social network was not asked to post to me/photos within 30 s"}));
    base::Installed<services::SocialNetworkKit>::replace(nullptr);
}

TEST_F(ScriptPlayerTest, ExpectLinkWaitsForALinkHandedOutsideSinceTheLastCheck)
{
    ui::Application::shared().openExternalURL("itms-apps://before-the-script");
    auto script = player("expect-link itms-apps://\n"
                         "expect-link itms-apps://\n" // passed already: not seen again
                         "expect-link\n");
    base::dispatchAfter(3, [] { ui::Application::shared().openExternalURL("itms-apps://itunes.apple.com/app/id7"); });
    script->start();
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "line 2: no link holding \"itms-apps://\" was opened outside within 30 s",
                           "line 3: expect-link needs one text (part of the link)"}));
}

// A play script's screens are held to the list's entries for them: one that
// lets a fault stand passes, one that lets none stand over the whole run
// (the fault is gone, or it names no view) fails the run, naming the entry.
// Entries for screens the run did not check, and those for any screen, wait
// for the runs that do.
TEST_F(ScriptPlayerTest, ALiveEntryThatLetsNoFaultStandInTheRunFailsIt)
{
    auto cover = ui::Button::make({10, 90, 200, 60}); // over the "Jugar" button
    play->superview()->addSubview(cover);
    const auto faults = shell::checkLayout(*window, shell::LayoutScope::Screen, shell::LayoutRules::Text);
    ASSERT_FALSE(faults.empty());
    const std::string device = shell::layoutDeviceName();
    std::string text = "# the screen as the fixture builds it\n";
    for (const auto& fault : faults)
        text += "live:home * " + fault.check + " " + fault.path + " -- met\n";
    const int staleLine = static_cast<int>(faults.size()) + 2;
    text += "live:home " + device + " covered **/Button[ghost] -- names no view\n";
    text += "live:home tablet-nowhere covered **/Button[ghost] -- another device\n";
    text += "live:club * covered **/Button[ghost] -- a screen the run does not check\n";
    text += "live:* * covered **/Button[ghost] -- any screen: the sweep tells\n";
    const auto list = data.path() / "exceptions.txt";
    std::error_code error;
    ASSERT_TRUE(base::writeFileAtomically(list, text, error));

    auto script = player("check-layout home " + list.string() + "\n" + "check-layout home " + list.string() + "\n");
    script->start();
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(reports, (std::vector<std::string>{"line 2: " + list.string() + " line " + std::to_string(staleLine) +
                                                 " (live:home " + device +
                                                 " covered **/Button[ghost]) let no fault stand in this run on " +
                                                 device + ": remove it"}));

    // Without the stale entry the run passes.
    reports.clear();
    ASSERT_TRUE(base::writeFileAtomically(list, text.substr(0, text.find("live:home " + device)), error));
    auto clean = player("check-layout home " + list.string() + "\n");
    clean->start();
    EXPECT_TRUE(clean->isFinished());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// One script serves the three devices where only a drag or a tap differs:
// a line for some devices runs on those, waits included, and on no other.
TEST_F(ScriptPlayerTest, ALineForSomeDevicesRunsOnThoseAndNoOther)
{
    struct Expected {
        int playsAtOnce;
        int playsAfterTheWait;
    };
    const Expected expected[] = {{0, 1}, {2, 2}, {3, 3}};
    const auto devices = everyDevice();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(devices[i].name);
        becomeDevice(devices[i], *window);
        plays = 0;
        auto script = player("on tablet: tap-label \"Jugar\"   # the tablet's own\n"
                             "on phone-wide tablet: tap-label Jugar\n"
                             "on phone: wait 2\n"
                             "tap-label Jugar\n");
        script->start();
        EXPECT_EQ(plays, expected[i].playsAtOnce);
        advance(2);
        EXPECT_EQ(plays, expected[i].playsAfterTheWait);
        EXPECT_TRUE(script->isFinished());
        EXPECT_TRUE(reports.empty()) << reports.front();
        reports.clear();
    }
    becomeDevice(devices[0], *window);
}

TEST_F(ScriptPlayerTest, ADeviceLineThatCannotBeReadIsReportedAndNotRun)
{
    auto script = player("on tablet tap-label Jugar\n"
                         "on tv: tap-label Jugar\n"
                         "on phone:\n"
                         "on : tap-label Jugar\n"
                         "on phone: tap \"unclosed\n");
    script->start();
    EXPECT_EQ(plays, 0);
    const std::string form = "on needs the devices, a colon, then the line (on tablet: drag ...)";
    EXPECT_EQ(reports, (std::vector<std::string>{"line 1: " + form,
                                                 "line 2: on knows the devices phone, phone-wide and tablet, not \"tv\"",
                                                 "line 3: " + form, "line 4: " + form, "line 5: unclosed quote"}));
}

// The double-tap check on a panel whose "Cerrar" closes it: opened again
// with the lines after reopen-from-here, every control of the panel is
// double-tapped; with "Cerrar" last, the panel is never opened again.
TEST_F(ScriptPlayerTest, TheDoubleTapCheckOpensAClosedScreenAgainTheWayTheScriptDid)
{
    struct Case {
        const char* options;
        int opened;
    };
    for (const Case& test : {Case{"", 2}, Case{" last Cerrar", 1}}) {
        SCOPED_TRACE(test.options);
        int opened = 0, closed = 0, uno = 0, dos = 0;
        std::vector<std::shared_ptr<ui::Button>> buttons;
        auto button = [&](const char* title, gfx::Rect frame, std::function<void()> action) {
            buttons.push_back(actionButton(title, frame, std::move(action)));
            return buttons.back();
        };
        auto open = button("Abrir", {160, 100, 120, 40}, [&] {
            ++opened;
            auto panel = ui::View::make(window->bounds());
            panel->setBackgroundColor(gfx::Color::whiteColor());
            std::weak_ptr<ui::View> weakPanel = panel;
            panel->addSubview(button("Uno", {20, 100, 100, 40}, [&] { ++uno; }));
            panel->addSubview(button("Dos", {20, 200, 100, 40}, [&] { ++dos; }));
            panel->addSubview(button("Cerrar", {200, 20, 100, 40}, [&closed, weakPanel] {
                ++closed;
                if (auto shown = weakPanel.lock())
                    shown->removeFromSuperview();
            }));
            window->addSubview(panel);
        });
        play->superview()->addSubview(open);

        auto script = player(std::string("reopen-from-here\n"
                                         "tap-label \"Abrir\"\n"
                                         "expect-label \"Uno\"\n"
                                         "double-tap-every-control") + test.options + "\n");
        script->start();
        ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_EQ(opened, test.opened);
        EXPECT_GT(closed, 0);
        EXPECT_GT(uno, 0) << "the panel's controls were not all reached";
        EXPECT_GT(dos, 0) << "the panel's controls were not all reached";
        open->removeFromSuperview();
        for (const auto& view : window->subviews())
            if (view != tabs->view())
                view->removeFromSuperview();
    }
}

// A panel whose way on acts only once the panel has come to rest (a strip
// sliding in takes no drag): the script waits for it, and so does each
// opening again, so every control behind it is double-tapped.
TEST_F(ScriptPlayerTest, TheDoubleTapCheckOpensAScreenAgainWithTheScriptsWaits)
{
    int opened = 0, uno = 0;
    auto atRest = std::make_shared<bool>(false);
    base::OneShotTimer settling;
    auto open = actionButton("Abrir", {160, 100, 120, 40}, [&] {
        ++opened;
        auto panel = ui::View::make(window->bounds());
        panel->setBackgroundColor(gfx::Color::whiteColor());
        std::weak_ptr<ui::View> weakPanel = panel;
        *atRest = false;
        settling.start(base::Duration(1.0), [atRest] { *atRest = true; });
        panel->addSubview(actionButton("Seguir", {20, 100, 100, 40}, [this, &uno, atRest, weakPanel] {
            auto shown = weakPanel.lock();
            if (!shown || !*atRest)
                return;
            for (const auto& view : shown->subviews())
                view->setHidden(true);
            shown->addSubview(actionButton("Uno", {20, 100, 100, 40}, [&uno] { ++uno; }));
            shown->addSubview(actionButton("Cerrar", {200, 20, 100, 40}, [weakPanel] {
                if (auto closing = weakPanel.lock())
                    closing->removeFromSuperview();
            }));
        }));
        window->addSubview(panel);
    });
    play->superview()->addSubview(open);
    auto script = player("reopen-from-here\n"
                         "tap-label \"Abrir\"\n"
                         "wait 1\n"
                         "tap-label \"Seguir\"\n"
                         "expect-label \"Uno\"\n"
                         "double-tap-every-control\n");
    script->start();
    advance(1.0); // the script's wait: the check runs the clock on itself
    ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(opened, 2) << "the panel was not opened again after its \"Cerrar\"";
    EXPECT_GT(uno, 0) << "\"Uno\" was not reached";
}

// A caption-less control that leads on for good cannot be named last: the
// controls given as first are double-tapped before it, while it is there.
TEST_F(ScriptPlayerTest, TheDoubleTapCheckDoubleTapsTheControlsGivenAsFirstBeforeTheOthers)
{
    std::vector<std::string> tapped;
    auto panel = ui::View::make(window->bounds());
    panel->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<ui::View> weakPanel = panel;
    auto share = ui::Button::make({20, 100, 140, 40});
    share->setTitle("Compartir");
    share->addTarget(this, [&tapped] { tapped.push_back("Compartir"); }, ui::ControlEvent::TouchUpInside);
    panel->addSubview(share);
    auto onward = ui::Button::make({20, 200, 140, 40}); // no caption, no picture
    onward->addTarget(this, [&tapped, weakPanel] {
        tapped.push_back("onward");
        if (auto shown = weakPanel.lock())
            shown->removeFromSuperview();
    }, ui::ControlEvent::TouchUpInside);
    panel->addSubview(onward);
    window->addSubview(panel);

    auto script = player("double-tap-every-control first Compartir\n");
    script->start();
    ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
    EXPECT_TRUE(reports.empty()) << reports.front();
    ASSERT_FALSE(tapped.empty());
    EXPECT_EQ(tapped.front(), "Compartir");
    EXPECT_EQ(tapped.back(), "onward");
    panel->removeFromSuperview();
}

// After the double-tap check the script goes on from the screen it had: a
// panel the check's last tap closed is opened again; a control given as
// `last`, by its text or by the picture it shows, leads on for good (the
// step it opens or the panel it closes stays for the script's next line);
// and a control that only comes onto the panel (a new row) costs no
// opening again.
TEST_F(ScriptPlayerTest, TheScriptGoesOnFromTheScreenTheDoubleTapCheckLeaves)
{
    struct Case {
        const char* what;
        std::vector<const char*> buttons; // the last one is met first
        const char* options;
        const char* then;
        int opened;
    };
    const Case cases[] = {
        {"closed by the last tap", {"Cerrar", "Uno", "Dos"}, "", "tap-label \"Uno\"\n", 2},
        {"led on by the last control", {"Siguiente", "Uno", "Dos"}, " last Siguiente", "expect-label \"Paso dos\"\n", 1},
        {"a row come since", {"Uno", "Fila nueva"}, "", "expect-label \"Fila\"\n", 1},
        {"closed by a cross given as last", {"Uno", "Dos", "button_close.png", "Cerrar"}, " last button_close.png",
         "expect-no-label \"Uno\"\n", 2},
    };
    TempDataDir resources;
    std::filesystem::create_directories(resources.path() / "images");
    ASSERT_TRUE(gfx::Image::blank(30, 30)->writePNG(resources.path() / "images" / "button_close.png"));
    base::setResourcesDirectory(resources.path());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        int opened = 0;
        // Held by the views they are on only: a control leaves with its panel.
        auto open = actionButton("Abrir", {160, 100, 120, 40}, [&] {
            ++opened;
            auto panel = ui::View::make(window->bounds());
            panel->setBackgroundColor(gfx::Color::whiteColor());
            std::weak_ptr<ui::View> weakPanel = panel;
            double y = 100;
            for (const std::string title : test.buttons) {
                std::function<void()> action = [] {};
                if (title == "Cerrar" || title == "button_close.png")
                    action = [weakPanel] {
                        if (auto shown = weakPanel.lock())
                            shown->removeFromSuperview();
                    };
                else if (title == "Siguiente")
                    action = [this] {
                        auto next = ui::View::make(window->bounds());
                        next->setBackgroundColor(gfx::Color::whiteColor());
                        next->addSubview(actionButton("Paso dos", {20, 100, 100, 40}, [] {}));
                        window->addSubview(next);
                    };
                else if (title == "Fila nueva")
                    action = [this, weakPanel] {
                        if (auto shown = weakPanel.lock())
                            shown->addSubview(actionButton("Fila", {180, 300, 100, 40}, [] {}));
                    };
                panel->addSubview(actionButton(title, {20, y, 140, 40}, std::move(action)));
                y += 60;
            }
            window->addSubview(panel);
        });
        play->superview()->addSubview(open);

        auto script = player(std::string("reopen-from-here\n"
                                         "tap-label \"Abrir\"\n"
                                         "expect-label \"Uno\"\n"
                                         "double-tap-every-control") +
                             test.options + "\n" + test.then);
        script->start();
        ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_EQ(opened, test.opened);
        reports.clear();
        open->removeFromSuperview();
        const auto views = window->subviews(); // a copy: leaving changes the list
        for (const auto& view : views)
            if (view != tabs->view())
                view->removeFromSuperview();
    }
    base::setResourcesDirectory({});
}

// The tab bar's buttons are double-tapped on a tab's first screen; on a
// screen pushed in the tab they do the same and are left out, the pushed
// screen's own controls still double-tapped.
TEST_F(ScriptPlayerTest, TheDoubleTapCheckLeavesTheTabBarToATabsFirstScreen)
{
    struct Counter : ui::TabBarControllerDelegate {
        int selections = 0;
        void didSelectViewController(ui::TabBarController&, const std::shared_ptr<ui::ViewController>&) override
        {
            ++selections;
        }
    };
    auto counter = std::make_shared<Counter>();
    tabs->setDelegate(counter);
    auto home = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().front());
    ASSERT_TRUE(home);
    for (const bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "a screen pushed in the tab" : "the tab's first screen");
        counter->selections = 0;
        int deeper = 0;
        auto screen = std::make_shared<ui::ViewController>();
        auto button = ui::Button::make({20, 100, 120, 40});
        button->setTitle("Más");
        button->addTarget(this, [&deeper] { ++deeper; }, ui::ControlEvent::TouchUpInside);
        screen->view()->addSubview(button);
        if (pushed)
            home->pushViewController(screen, false);
        plays = 0;

        auto script = player("double-tap-every-control skip Jugar last Back\n");
        script->start();
        ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
        EXPECT_TRUE(reports.empty()) << reports.front();
        if (pushed) {
            EXPECT_EQ(counter->selections, 0) << "the tab bar was double-tapped on a pushed screen";
            EXPECT_GT(deeper, 0) << "the pushed screen's own control was left out";
        } else {
            EXPECT_GT(counter->selections, 0) << "the tab bar was left out on the tab's first screen";
        }
        if (pushed)
            home->popToRootViewController(false);
        tabs->setSelectedIndex(0);
    }
}

// The game shows its own tab bar in place of the standard one: a control
// whose tap leaves that bar covered for good fails the check.
TEST_F(ScriptPlayerTest, TheDoubleTapCheckFailsWhenTheShownTabBarTakesNoTapsAfterwards)
{
    auto bar = ui::View::make({0, 0, 320, 49});
    tabs->setCustomTabBarView(bar);
    auto cover = ui::Button::make({160, 100, 120, 40});
    cover->setTitle("Tapar");
    cover->addTarget(this, [this, bar] {
        tabs->view()->addSubview(ui::View::make(bar->frame()));
    }, ui::ControlEvent::TouchUpInside);
    play->superview()->addSubview(cover);

    auto script = player("double-tap-every-control skip Jugar\n");
    script->start();
    ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.front().find("\"Tapar\": the tab bar takes no taps afterwards"), std::string::npos)
        << reports.front();
}

// The last control leads on for good: what it brings up over the tab bar
// (a message over the whole window) stays for the script's next line, and
// is no dead tab bar.
TEST_F(ScriptPlayerTest, TheDoubleTapCheckLetsTheLastControlCoverTheTabBar)
{
    auto bar = ui::View::make({0, 0, 320, 49});
    tabs->setCustomTabBarView(bar);
    auto cover = ui::Button::make({160, 100, 120, 40});
    cover->setTitle("Sorteo");
    cover->addTarget(this, [this] { window->addSubview(ui::View::make(window->bounds())); },
                     ui::ControlEvent::TouchUpInside);
    play->superview()->addSubview(cover);

    auto script = player("double-tap-every-control skip Jugar last Sorteo\n");
    script->start();
    ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The program started again by a script's relaunch goes on after that line,
// still counting what failed before it; another script starts at its top.
TEST_F(ScriptPlayerTest, ARelaunchedScriptGoesOnAfterItsRelaunchWithTheProblemsFoundBefore)
{
    const auto file = data.path() / "relaunch.play";
    std::error_code written;
    ASSERT_TRUE(base::writeFileAtomically(file, "tap-label \"Nadie\"\nrelaunch\ntap-label \"Jugar\"\n", written));
    const auto other = data.path() / "other.play";
    ASSERT_TRUE(base::writeFileAtomically(other, "tap-label \"Jugar\"\n", written));
    const auto report = [this](const std::string& line) { reports.push_back(line); };
    std::string error;

    ASSERT_TRUE(shell::leaveScriptResume(2, 1, file));
    auto resumed = shell::ScriptPlayer::fromFile(file, window, error, report);
    ASSERT_TRUE(resumed) << error;
    resumed->start();
    EXPECT_TRUE(resumed->isFinished());
    EXPECT_EQ(plays, 1) << "only the line after the relaunch";
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(resumed->problems(), 1) << "the line that failed before it still fails the run";

    ASSERT_TRUE(shell::leaveScriptResume(2, 1, file));
    auto fresh = shell::ScriptPlayer::fromFile(other, window, error, report);
    ASSERT_TRUE(fresh) << error;
    fresh->start();
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(fresh->problems(), 0);
}

// The double tap's second finger must act, if at all, on what the first
// met as it met it. A tappable view whose tap retitles it ("Saltar"
// becoming "Continuar") fails double-tap-label and the check. The window
// keeps the second tap from a button the first retitled or rewired, from a
// confirmation brought over it, and from the spinner's cover that a slow
// first tap put up (the row is told by when the finger came): those pass.
// So does a countdown the tappable view holds ticking between the taps.
TEST_F(ScriptPlayerTest, ADoubleTapFailsWhenItsSecondTapActsOnWhatTheFirstChanged)
{
    struct Countdown : ui::Label {
        bool textFollowsTheClock() const override { return true; }
    };
    struct Case {
        const char* name;
        bool button; // else a view with a tap recognizer and a caption
        std::function<void(ui::View&)> firstTap;
        std::string fault;
    };
    auto retitle = [this](ui::View& tapped) {
        if (auto button = dynamic_cast<ui::Button*>(&tapped)) {
            button->setTitle("Continuar");
            button->removeTarget(this);
            button->addTarget(this, [] {}, ui::ControlEvent::TouchUpInside);
        } else if (auto caption = std::dynamic_pointer_cast<ui::Label>(tapped.subviews().front())) {
            caption->setText("Continuar");
        }
    };
    auto rewire = [this](ui::View& tapped) {
        auto& button = dynamic_cast<ui::Button&>(tapped);
        button.removeTarget(this);
        button.addTarget(this, [] {}, ui::ControlEvent::TouchUpInside);
    };
    auto confirm = [this](ui::View& tapped) {
        auto ok = ui::Button::make(tapped.convertRectToView(tapped.bounds(), window.get()));
        ok->setTitle("Aceptar");
        std::weak_ptr<ui::Button> weakOk = ok;
        ok->addTarget(this, [weakOk] {
            if (auto shown = weakOk.lock())
                shown->removeFromSuperview();
        }, ui::ControlEvent::TouchUpInside);
        window->addSubview(ok);
    };
    auto tick = [](ui::View& tapped) {
        dynamic_cast<ui::Label&>(*tapped.subviews().back()).setText("00:08");
    };
    auto slowCover = [this](ui::View&) {
        advance(0.5); // the tap's work holds the program half a second
        window->addSubview(ui::View::make(window->bounds()));
    };
    const Case cases[] = {
        {"tappable view retitled", false, retitle,
         "which showed \"Saltar\" when the first tap landed and \"Continuar\" when the second did"},
        {"button retitled", true, retitle, ""},
        {"button rewired", true, rewire, ""},
        {"confirmation over it", true, confirm, ""},
        {"cover put up after a slow turn", true, slowCover, ""},
        {"tappable view's countdown ticked", false, tick, ""},
    };
    for (const Case& test : cases) {
        for (const char* line : {"double-tap-label \"Saltar\"", "double-tap-every-control"}) {
            SCOPED_TRACE(std::string(test.name) + ": " + line);
            reports.clear();
            const gfx::Rect frame{160, 100, 120, 40};
            std::shared_ptr<ui::View> tapped;
            std::function<void()> onTap;
            if (test.button) {
                auto button = ui::Button::make(frame);
                button->setTitle("Saltar");
                button->addTarget(this, [&onTap] { onTap(); }, ui::ControlEvent::TouchUpInside);
                tapped = button;
            } else {
                tapped = ui::View::make(frame);
                auto caption = ui::Label::make({0, 0, 120, 40});
                caption->setText("Saltar");
                tapped->addSubview(caption);
                auto countdown = std::make_shared<Countdown>();
                countdown->setFrame({80, 0, 40, 40});
                countdown->setText("00:09");
                tapped->addSubview(countdown);
                tapped->addGestureRecognizer(ui::TapGestureRecognizer::make([&onTap](ui::GestureRecognizer&) { onTap(); }));
            }
            std::weak_ptr<ui::View> weakTapped = tapped;
            onTap = [&test, weakTapped] {
                if (auto shown = weakTapped.lock())
                    test.firstTap(*shown);
            };
            play->superview()->addSubview(tapped);

            auto script = player(std::string(line) + "\n");
            script->start();
            ASSERT_TRUE(runUntil([&] { return script->isFinished(); }, 30.0));
            if (test.fault.empty()) {
                EXPECT_TRUE(reports.empty()) << reports.front();
            } else {
                ASSERT_EQ(reports.size(), 1u);
                EXPECT_NE(reports[0].find("the second tap acted on ui::View"), std::string::npos) << reports[0];
                EXPECT_NE(reports[0].find(test.fault), std::string::npos) << reports[0];
            }
            tapped->removeFromSuperview();
            const auto views = window->subviews(); // a copy: leaving changes the list
            for (const auto& view : views)
                if (view != tabs->view())
                    view->removeFromSuperview();
        }
    }
}

TEST_F(ScriptPlayerTest, AMissingFileSaysSo)
{
    std::string error;
    EXPECT_FALSE(shell::ScriptPlayer::fromFile(data.path() / "none.txt", window, error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
}

} // namespace
