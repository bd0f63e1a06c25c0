/*
 * Turns the life-cycle calls of view controllers into text lines, so that a test can compare a
 * whole sequence at once. Controllers made through the fixture share its log, which keeps the
 * order of calls between them. The window is built once the main loop is set up and released
 * before the loop is torn down.
 */
#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <memory>
#include <string>
#include <vector>

// One log of the life-cycle calls of several controllers, each line
// "<name>.<event>", e.g. "a.willDisappear".
struct LifecycleLog {
    std::vector<std::string> lines;
    std::vector<std::string> take()
    {
        // A moved-from vector holds an unspecified state, so the clear makes sure that the next
        // take starts empty.
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
};

class RecordingController : public ui::ViewController {
public:
    RecordingController(std::string name, std::shared_ptr<LifecycleLog> log)
        : name_(std::move(name)), log_(std::move(log))
    {
        // The title equals the name, so a delegate that logs titles can be matched with these
        // lines.
        setTitle(name_);
    }
    static std::shared_ptr<RecordingController> make(const std::string& name, const std::shared_ptr<LifecycleLog>& log)
    {
        return std::make_shared<RecordingController>(name, log);
    }

    void viewDidLoad() override { add("didLoad"); }
    // The star marks an animated call: "a.willAppear*" against "a.willAppear".
    void viewWillAppear(bool animated) override { add(animated ? "willAppear*" : "willAppear"); }
    void viewDidAppear(bool animated) override { add(animated ? "didAppear*" : "didAppear"); }
    void viewWillDisappear(bool animated) override { add(animated ? "willDisappear*" : "willDisappear"); }
    void viewDidDisappear(bool animated) override { add(animated ? "didDisappear*" : "didDisappear"); }

private:
    void add(const std::string& event) { log_->lines.push_back(name_ + "." + event); }

    std::string name_;
    std::shared_ptr<LifecycleLog> log_;
};

// A visible key window on the manual clock, and a shared log.
class ControllerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window = ui::Window::make();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        MainLoopTest::TearDown();
    }
    std::shared_ptr<RecordingController> controller(const std::string& name)
    {
        return RecordingController::make(name, log);
    }

    std::shared_ptr<LifecycleLog> log = std::make_shared<LifecycleLog>();
    std::shared_ptr<ui::Window> window;
};

using Lines = std::vector<std::string>;
