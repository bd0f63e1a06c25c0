#include "platform/shell/script/ScriptDoubleTapCheck.h"

#include "platform/base/PercentEscaping.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/net/ExchangeLog.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/script/ScriptCommands.h"
#include "platform/shell/script/ScriptExpectations.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/shell/script/WatchedDoubleTap.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace shell {
namespace {

using ViewRef = std::shared_ptr<ui::View>;
using WeakView = std::weak_ptr<ui::View>;

void report(const std::string& line)
{
    std::fprintf(stderr, "[DoubleTapCheck] %s\n", line.c_str());
}

// ---- what a tap reaches

bool takesTapsItself(const ui::View& view)
{
    if (dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view))
        return false; // typing is another check's business
    if (auto control = dynamic_cast<const ui::Control*>(&view))
        return control->isEnabled();
    if (dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view))
        return true;
    for (const auto& recognizer : view.gestureRecognizers())
        if (recognizer->isEnabled() && dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get()))
            return true;
    return false;
}

bool interactive(const ui::View& view)
{
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (!v->isUserInteractionEnabled())
            return false;
    return true;
}

// Whether the control shows TEXT, or the bundled picture TEXT names (a
// close cross with no caption: "button_close.png").
bool shows(const ui::View& view, const std::vector<std::string>& names)
{
    const std::string text = viewText(view);
    for (const auto& name : names) {
        if (!text.empty() && text == name)
            return true;
        if (!name.ends_with(".png"))
            continue;
        if (const gfx::ImageRef picture = gfx::Image::named(name); picture && showsPicture(view, picture))
            return true;
    }
    return false;
}

struct Target {
    WeakView view;
    gfx::Point point;
    std::string what;

    // The same control on a screen opened again: what it is, where it lies.
    std::string key() const
    {
        return what + " @" + std::to_string(int(point.x)) + "," + std::to_string(int(point.y));
    }
};

// The tab bar the player sees: the game's own where it stands in for the
// standard one.
std::shared_ptr<ui::View> shownTabBarOf(const ui::Window& window)
{
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window.rootViewController());
    if (!tabs)
        return nullptr;
    if (const auto& custom = tabs->customTabBarView())
        return custom;
    return tabs->tabBar();
}

// On a screen pushed in its tab the tab bar's buttons do what they do on
// the tab's first screen, where they are double-tapped: each would only
// cost the screen's opening again (a tab tapped drops the screens pushed in
// the tab it leaves).
std::shared_ptr<ui::View> tabBarLeftOut(const ui::Window& window)
{
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window.rootViewController());
    auto navigation = tabs ? std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController())
                           : nullptr;
    if (!navigation || navigation->viewControllers().size() < 2)
        return nullptr;
    return shownTabBarOf(window);
}

std::vector<Target> reachableControls(ui::Window& window, const std::vector<std::string>& skipped)
{
    std::vector<Target> targets;
    const auto leftOut = tabBarLeftOut(window);
    const auto views = findViews(window, [&window, &leftOut](const ui::View& v) {
        return takesTapsItself(v) && isDrawn(v) && interactive(v) && centreIsOnScreen(v, window) &&
               !(leftOut && v.isDescendantOfView(leftOut.get()));
    });
    std::set<std::pair<int, int>> points; // one finger per place: a cell and its button share none
    for (const auto& view : views) {
        if (shows(*view, skipped))
            continue;
        const std::string text = viewText(*view);
        const TapReach reach = tapReach(*view, window);
        if (!reach.reaches || !points.insert({int(reach.point.x), int(reach.point.y)}).second)
            continue;
        targets.push_back({view, reach.point, describeWithAncestors(*view) + (text.empty() ? "" : " \"" + text + "\"")});
    }
    return targets;
}

std::set<std::string> keysOf(const std::vector<Target>& targets)
{
    std::set<std::string> keys;
    for (const auto& target : targets)
        keys.insert(target.key());
    return keys;
}

// Whether every control of `screen` is still there: one that came since
// (a goal's row while a match plays) leaves the screen the same.
bool shows(const std::vector<Target>& targets, const std::set<std::string>& screen)
{
    const auto keys = keysOf(targets);
    return std::includes(keys.begin(), keys.end(), screen.begin(), screen.end());
}

// The controls once the screen has stopped changing (cards sliding in, a
// spinner's cover leaving): the same ones at the same places a moment
// apart, or, given `expected`, at least those (for a while at most).
std::vector<Target> settledControls(HeadlessDriver& driver, const std::vector<std::string>& skipped,
                                    const std::set<std::string>* expected = nullptr)
{
    constexpr double kLook = 0.25;
    constexpr int kLooks = 20;
    auto targets = reachableControls(*driver.window(), skipped);
    for (int look = 0; look < kLooks; ++look) {
        if (expected && shows(targets, *expected))
            break;
        driver.advance(kLook);
        auto again = reachableControls(*driver.window(), skipped);
        const bool same = !again.empty() && keysOf(again) == keysOf(targets);
        targets = std::move(again);
        if (same && !expected)
            break;
    }
    return targets;
}

const Target* findTarget(const std::vector<Target>& targets, const std::string& key)
{
    for (const auto& target : targets)
        if (target.key() == key)
            return &target;
    return nullptr;
}

// ---- requests

// "SCRIPT" or "SCRIPT:OP" of each request since `from`, counted.
std::map<std::string, int> requestsSince(std::size_t from)
{
    std::map<std::string, int> counts;
    for (const auto& exchange : net::ExchangeLog::shared().since(from)) {
        const std::string op = opOf(exchange);
        ++counts[scriptOf(exchange.url) + (op.empty() ? "" : ":" + op)];
    }
    return counts;
}

bool allowedTwice(const std::string& request, const std::vector<std::string>& twice)
{
    const std::string script = request.substr(0, request.find(':'));
    return std::find(twice.begin(), twice.end(), request) != twice.end() ||
           std::find(twice.begin(), twice.end(), script) != twice.end();
}

// ---- the screen's state and its restoring

// Lets what the screen was doing end first (a spinner leaves half a second
// after its answer, then zooms out): nothing a tap reaches lies under it.
void settle(HeadlessDriver& driver)
{
    driver.advance(kSettleSeconds / 3);
}

std::map<std::string, int> windowClassCounts(const ui::Window& window)
{
    // Plain views are the root's and a presented screen's: an overlay, a
    // sheet or a card has a class of its own.
    std::map<std::string, int> counts;
    for (const auto& view : window.subviews())
        if (const std::string name = viewClassName(*view); name != "ui::View")
            ++counts[name];
    return counts;
}

void collectNavigations(const std::shared_ptr<ui::ViewController>& controller,
                        std::vector<std::shared_ptr<ui::NavigationController>>& into)
{
    if (!controller)
        return;
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller))
        into.push_back(navigation);
    for (const auto& child : controller->childViewControllers())
        collectNavigations(child, into);
}

std::vector<WeakView> marked(const ui::Window& window, bool (*is)(const ui::View&))
{
    std::vector<WeakView> views;
    for (const auto& view : findViews(const_cast<ui::Window&>(window), [is](const ui::View& v) { return is(v) && isDrawn(v); }))
        views.push_back(view);
    return views;
}

bool selectedOrHighlighted(const ui::View& view)
{
    if (auto cell = dynamic_cast<const ui::TableViewCell*>(&view))
        return cell->isSelected() || cell->isHighlighted();
    if (auto cell = dynamic_cast<const ui::CollectionViewCell*>(&view))
        return cell->isSelected() || cell->isHighlighted();
    return false;
}

bool contains(const std::vector<WeakView>& views, const ViewRef& view)
{
    return std::any_of(views.begin(), views.end(), [&](const WeakView& w) { return w.lock() == view; });
}

// Whether a tap on the middle of the tab bar the player sees reaches it.
bool tabBarTakesTaps(ui::Window& window)
{
    auto bar = shownTabBarOf(window);
    if (!bar || !isDrawn(*bar) || !bar->isDescendantOfView(&window))
        return false;
    window.layoutIfNeeded();
    const gfx::Point centre = bar->convertPointToView(bar->bounds().center(), &window);
    auto hit = window.hitTest(centre, nullptr);
    return hit && (hit == bar || hit->isDescendantOfView(bar.get()));
}

struct ScreenState {
    std::vector<WeakView> windowViews;
    std::map<std::string, int> classCounts;
    int tab = -1;
    std::vector<std::pair<std::weak_ptr<ui::NavigationController>, std::weak_ptr<ui::ViewController>>> stacks;
    bool presented = false;
    std::vector<WeakView> selectedCells;
    bool tabBarAlive = false;

    static ScreenState of(ui::Window& window)
    {
        ScreenState state;
        for (const auto& view : window.subviews())
            state.windowViews.push_back(view);
        state.classCounts = windowClassCounts(window);
        auto root = window.rootViewController();
        if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root))
            state.tab = tabs->selectedIndex();
        std::vector<std::shared_ptr<ui::NavigationController>> navigations;
        collectNavigations(root, navigations);
        for (const auto& navigation : navigations)
            state.stacks.emplace_back(navigation, navigation->viewControllers().empty()
                                                      ? nullptr
                                                      : navigation->viewControllers().back());
        state.presented = root && root->presentedViewController();
        state.selectedCells = marked(window, selectedOrHighlighted);
        state.tabBarAlive = tabBarTakesTaps(window);
        return state;
    }
};

void putBack(HeadlessDriver& driver, const ScreenState& state)
{
    auto& window = *driver.window();
    auto root = window.rootViewController();
    if (root && root->presentedViewController() && !state.presented)
        root->dismissViewController(false);
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root); tabs && state.tab >= 0 &&
                                                                         tabs->selectedIndex() != state.tab)
        tabs->setSelectedIndex(state.tab);
    for (const auto& [weakNavigation, weakTop] : state.stacks) {
        auto navigation = weakNavigation.lock();
        auto top = weakTop.lock();
        if (!navigation || !top || navigation->viewControllers().empty() || navigation->viewControllers().back() == top)
            continue;
        const auto& stack = navigation->viewControllers();
        if (std::find(stack.begin(), stack.end(), top) != stack.end())
            navigation->popToViewController(top, false);
    }
    const auto views = window.subviews(); // a copy: leaving changes the list
    for (const auto& view : views)
        if (!contains(state.windowViews, view))
            view->removeFromSuperview();
    settle(driver);
}

// ---- the double taps

struct DoubleTapOptions {
    std::vector<std::string> skipped;
    std::vector<std::string> twice;
    std::vector<std::string> last;
    std::vector<std::string> first;
};

std::optional<DoubleTapOptions> doubleTapOptions(const std::vector<std::string>& arguments)
{
    DoubleTapOptions options;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        if (arguments[i] == "skip")
            options.skipped.push_back(arguments[i + 1]);
        else if (arguments[i] == "twice")
            options.twice.push_back(arguments[i + 1]);
        else if (arguments[i] == "last")
            options.last.push_back(arguments[i + 1]);
        else if (arguments[i] == "first")
            options.first.push_back(arguments[i + 1]);
        else
            return std::nullopt;
    }
    return options;
}

// What went wrong after one double tap on `target`, if anything.
std::vector<std::string> faultsAfter(ui::Window& window, const ScreenState& before, std::size_t requestsFrom,
                                     const ViewRef& tapped, const DoubleTapOptions& options)
{
    std::vector<std::string> faults;
    for (const auto& [request, count] : requestsSince(requestsFrom))
        if (count > 1 && !allowedTwice(request, options.twice))
            faults.push_back(request + " sent " + std::to_string(count) + " times");
    for (const auto& [name, count] : windowClassCounts(window)) {
        auto had = before.classCounts.find(name);
        const int was = had == before.classCounts.end() ? 0 : had->second;
        if (count > 1 && count > was)
            faults.push_back(std::to_string(count) + " views of class " + name + " on the window");
    }
    for (const auto& weakCell : marked(window, selectedOrHighlighted)) {
        auto cell = weakCell.lock();
        if (!cell || contains(before.selectedCells, cell) || cell == tapped || tapped->isDescendantOfView(cell.get()))
            continue;
        faults.push_back("a row left selected: " + describeWithAncestors(*cell));
    }
    return faults;
}

// ---- opening the screen again

// Where a script starts opening the screen a check goes over
// ("reopen-from-here"): the screen then, and the first line after it.
struct Reopening {
    bool marked = false;
    std::size_t from = 0;
    ScreenState base;
};

// Lines that only look or check what was sent: replaying them opens
// nothing (and a screen opened again may rightly send nothing: a message
// already read). The waits for a view or a text stay, so the lines after
// them meet the screen they waited for.
bool opensNothing(const ScriptLine& line)
{
    static const std::set<std::string> kLooking = {
        "double-tap-every-control", "tap-every-gliding-list", "reopen-from-here", "check-layout", "screenshot",
        "dump-views", "expect-request", "expect-request-once", "expect-no-request", "expect-post", "expect-link",
        "expect-views", "expect-no-selected-row"};
    return kLooking.contains(line.command);
}

std::vector<ScriptLine> openingLines(const ScriptCommands& commands, const Reopening& reopening)
{
    std::vector<ScriptLine> lines;
    if (!reopening.marked)
        return lines;
    const auto& run = commands.linesRun();
    for (std::size_t i = reopening.from; i < run.size(); ++i)
        if (!opensNothing(run[i]))
            lines.push_back(run[i]);
    return lines;
}

// Puts the screen back as it was at the mark and plays the lines that
// opened it from there; what went wrong, if anything.
std::string reopen(HeadlessDriver& driver, const ScriptCommands& commands, const ScreenState& base,
                   const std::vector<ScriptLine>& lines)
{
    putBack(driver, base);
    for (const auto& line : lines)
        if (std::string problem = commands.replay(driver, line); !problem.empty())
            return "line " + std::to_string(line.number) + ": " + problem;
    return {};
}

std::string doubleTapEveryControl(HeadlessDriver& driver, const ScriptCommands& commands, const Reopening& reopening,
                                  const std::vector<std::string>& arguments)
{
    const auto options = doubleTapOptions(arguments);
    if (!options)
        return "double-tap-every-control takes only skip \"TEXT\", twice SCRIPT[:OP], first \"TEXT\" and last \"TEXT\" pairs";
    const auto started = std::chrono::steady_clock::now();
    auto& window = *driver.window();
    settle(driver);
    if (tabBarLeftOut(window))
        report("the tab bar's buttons left out: a screen pushed in its tab (its first screen has them)");
    auto targets = settledControls(driver, options->skipped);
    // Controls that end the screen for good (a message deleted) go last.
    auto goesLast = [&](const Target& target) {
        auto view = target.view.lock();
        return view && shows(*view, options->last);
    };
    // Controls that leave the screen as it was go first where one that
    // leads on for good has no caption to be named last by.
    std::stable_partition(targets.begin(), targets.end(), [&](const Target& t) {
        auto view = t.view.lock();
        return view && shows(*view, options->first);
    });
    std::stable_partition(targets.begin(), targets.end(), [&](const Target& t) { return !goesLast(t); });
    std::set<std::string> screen = keysOf(targets);
    std::set<std::string> listed = screen;
    const std::vector<ScriptLine> opening = openingLines(commands, reopening);
    bool canReopen = !opening.empty();
    int reopened = 0;
    ScreenState state = ScreenState::of(window);
    std::vector<std::string> problems;
    int tapped = 0;
    bool ledOn = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target wanted = targets[i]; // a copy: the list may grow
        auto now = reachableControls(window, options->skipped);
        const Target* target = findTarget(now, wanted.key());
        // A control's tap may have changed the screen in a way putting back
        // does not undo (a screen left, an overlay closed, edit mode): open
        // it again as the script did.
        if (canReopen && (!target || !shows(now, screen))) {
            if (std::string why = reopen(driver, commands, reopening.base, opening); !why.empty()) {
                report("could not open the screen again: " + why);
                canReopen = false;
            } else {
                ++reopened;
            }
            now = settledControls(driver, options->skipped, &screen);
            target = findTarget(now, wanted.key());
            state = ScreenState::of(window);
            if (canReopen) {
                // The screen as opened again is the one to keep: controls
                // it shows that were not there yet (cards whose line-up came
                // late) join the list, before those kept for last.
                screen = keysOf(now);
                auto at = std::find_if(targets.begin() + std::ptrdiff_t(i) + 1, targets.end(), goesLast);
                for (const auto& shown : now)
                    if (listed.insert(shown.key()).second)
                        at = targets.insert(at, shown) + 1;
            }
        }
        auto view = target ? target->view.lock() : nullptr;
        if (!view) {
            report("no longer reached: " + wanted.what);
            continue;
        }
        ++tapped;
        report("double-tapping " + wanted.what);
        // The control as shown now: the one listed may have left with a
        // screen opened again since.
        const bool final = i + 1 == targets.size() && shows(*view, options->last);
        const ScreenState before = ScreenState::of(window);
        const std::size_t requestsFrom = net::ExchangeLog::shared().count();
        const WatchedDoubleTap watched = watchedDoubleTap(driver, target->point);
        if (!watched.fault.empty())
            problems.push_back(wanted.what + ": " + watched.fault);
        driver.advance(kSettleSeconds);
        for (const auto& fault : faultsAfter(window, before, requestsFrom, view, *options))
            problems.push_back(wanted.what + ": " + fault);
        // The last of the `last` controls leads on for good (the next step
        // of a first start, a gift collected and left): the script goes on
        // from where its tap led.
        ledOn = final;
        if (ledOn)
            continue; // what it led to may rightly cover the tab bar
        putBack(driver, state);
        if (state.tabBarAlive && !tabBarTakesTaps(window))
            problems.push_back(wanted.what + ": the tab bar takes no taps afterwards");
    }
    // The script goes on from the screen it had: one the last taps left
    // (an overlay closed, a mode entered) is opened again once more.
    if (canReopen && !ledOn && !shows(reachableControls(window, options->skipped), screen)) {
        if (std::string why = reopen(driver, commands, reopening.base, opening); !why.empty())
            report("could not open the screen again at the end: " + why);
        else
            ++reopened;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report("double-tapped " + std::to_string(tapped) + " of " + std::to_string(targets.size()) + " controls in " +
           std::to_string(seconds) + " s");
    if (reopened > 0)
        report("opened the screen again " + std::to_string(reopened) + " times");
    if (problems.empty())
        return {};
    std::string joined;
    for (const auto& problem : problems) {
        report(problem);
        joined += (joined.empty() ? "" : "; ") + problem;
    }
    return joined;
}

// ---- the gliding lists

bool canScroll(const ui::View& view)
{
    auto scroll = dynamic_cast<const ui::ScrollView*>(&view);
    if (!scroll || !scroll->isScrollEnabled() || dynamic_cast<const ui::TextView*>(&view))
        return false;
    const auto size = scroll->contentSize();
    return size.height > scroll->bounds().height() + 1 || size.width > scroll->bounds().width() + 1;
}

std::string tapEveryGlidingList(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    const bool strict = arguments.size() == 1 && arguments[0] == "strict";
    if (!arguments.empty() && !strict)
        return "tap-every-gliding-list takes only strict";
    auto& window = *driver.window();
    settle(driver);
    const ScreenState state = ScreenState::of(window);
    std::vector<std::string> problems;
    const auto lists = findViews(window, [&window](const ui::View& v) {
        return canScroll(v) && isDrawn(v) && interactive(v) && centreIsOnScreen(v, window);
    });
    for (const auto& list : lists) {
        if (!list->isDescendantOfView(&window) || !tapReach(*list, window).reaches)
            continue;
        auto scroll = std::static_pointer_cast<ui::ScrollView>(list);
        const gfx::Rect frame = list->convertRectToView(list->bounds(), &window);
        const gfx::Point centre = frame.center();
        const bool vertical = scroll->contentSize().height > scroll->bounds().height() + 1;
        const double reach = (vertical ? frame.height() : frame.width()) / 3;
        const gfx::Point from = vertical ? gfx::Point{centre.x, centre.y + reach} : gfx::Point{centre.x + reach, centre.y};
        const gfx::Point to = vertical ? gfx::Point{centre.x, centre.y - reach} : gfx::Point{centre.x - reach, centre.y};
        const ScreenState before = ScreenState::of(window);
        driver.drag(from, to, 4, 0.08); // a flick: the list glides on
        const std::size_t requestsFrom = net::ExchangeLog::shared().count();
        const bool gliding = scroll->isDecelerating();
        driver.tap(centre);
        driver.advance(kSettleSeconds);
        const std::string what = describeWithAncestors(*list);
        if (!gliding)
            report("gliding: " + what + " did not glide after a flick");
        std::vector<std::string> faults;
        for (const auto& [request, count] : requestsSince(requestsFrom))
            faults.push_back(request + " sent by a tap that should only stop the list");
        for (const auto& view : window.subviews())
            if (!contains(before.windowViews, view))
                faults.push_back(viewClassName(*view) + " opened by a tap that should only stop the list");
        for (const auto& cell : marked(window, selectedOrHighlighted))
            if (!contains(before.selectedCells, cell.lock()))
                faults.push_back("a row selected by a tap that should only stop the list");
        putBack(driver, state);
        for (const auto& fault : faults) {
            report("gliding: " + what + ": " + fault);
            if (strict)
                problems.push_back(what + ": " + fault);
        }
    }
    std::string joined;
    for (const auto& problem : problems)
        joined += (joined.empty() ? "" : "; ") + problem;
    return joined;
}

} // namespace

void addDoubleTapCheck(ScriptCommands& commands)
{
    // The handlers live in `commands`, so they may hold on to it.
    auto reopening = std::make_shared<Reopening>();
    commands.add("reopen-from-here", [reopening, &commands](HeadlessDriver& driver,
                                                            const std::vector<std::string>& arguments) {
        if (!arguments.empty())
            return std::string("reopen-from-here takes nothing");
        reopening->marked = true;
        reopening->from = commands.linesRun().size();
        reopening->base = ScreenState::of(*driver.window());
        return std::string();
    });
    commands.add("double-tap-every-control", [reopening, &commands](HeadlessDriver& driver,
                                                                    const std::vector<std::string>& arguments) {
        return doubleTapEveryControl(driver, commands, *reopening, arguments);
    });
    commands.add("tap-every-gliding-list", tapEveryGlidingList);
}

} // namespace shell
