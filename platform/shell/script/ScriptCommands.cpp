#include "platform/shell/script/ScriptCommands.h"

#include "platform/device/PaymentQueue.h"
#include "platform/device/StoreStandIn.h"
#include "platform/gfx/Image.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/shell/script/ScriptWaits.h"
#include "platform/shell/script/WatchedDoubleTap.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <typeinfo>

namespace shell {
namespace {

constexpr double kDefaultDragSeconds = 0.3;
constexpr int kDragSteps = 8;

std::optional<double> number(const std::string& text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The numbers of a command that takes exactly `count` of them.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& arguments, std::size_t count)
{
    if (arguments.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (const auto& a : arguments) {
        auto v = number(a);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

std::string pinch(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    auto v = numbers(arguments, 3);
    if (!v)
        return "pinch needs X Y SCALE";
    if ((*v)[2] <= 0)
        return "pinch scale must be above 0";
    if (!driver.pinch({(*v)[0], (*v)[1]}, (*v)[2]))
        return "nothing there takes a pinch";
    return {};
}

std::string doubleTap(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    auto v = numbers(arguments, 2);
    if (!v)
        return "double-tap needs X Y";
    if (!driver.doubleTap({(*v)[0], (*v)[1]}))
        return "nothing there takes a tap";
    return {};
}

std::string share(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1 || (arguments[0] != "post" && arguments[0] != "cancel"))
        return "share needs post or cancel";
    const auto result = arguments[0] == "post" ? ui::ComposeViewControllerResult::Done
                                               : ui::ComposeViewControllerResult::Cancelled;
    if (!ui::ComposeViewController::finishCurrent(result))
        return "no share sheet on screen";
    driver.runOnce();
    return {};
}

// store OUTCOME | store resolve OUTCOME | store buy PRODUCT
std::string store(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    using device::StoreStandIn;
    auto& stand = StoreStandIn::shared();
    if (arguments.size() == 1) {
        const auto outcome = StoreStandIn::outcomeNamed(arguments[0]);
        if (!outcome)
            return "store needs approve, cancel, fail, defer or ask";
        stand.setOutcome(*outcome);
        return {};
    }
    if (arguments.size() == 2 && arguments[0] == "resolve") {
        const auto outcome = StoreStandIn::outcomeNamed(arguments[1]);
        if (!outcome || (*outcome != StoreStandIn::Outcome::Approve && *outcome != StoreStandIn::Outcome::Cancel &&
                         *outcome != StoreStandIn::Outcome::Fail))
            return "store resolve needs approve, cancel or fail";
        stand.resolveDeferred(*outcome);
        driver.runOnce();
        return {};
    }
    if (arguments.size() == 2 && arguments[0] == "buy") {
        if (!stand.product(arguments[1]))
            return "the store does not sell " + arguments[1];
        device::PaymentQueue::defaultQueue().addPayment({arguments[1], 1});
        driver.runOnce();
        return {};
    }
    return "store needs an outcome, resolve OUTCOME or buy PRODUCT";
}

// Taps at `point` and logs what the finger met, and whether that view left
// the window or moved before the finger lifted: a tap that changed nothing
// can then be read from the log of the run.
bool tapAndLog(HeadlessDriver& driver, gfx::Point point)
{
    auto& window = *driver.window();
    window.layoutIfNeeded();
    const auto hit = window.hitTest(point, nullptr);
    const auto where = [&window](const ui::View& v) { return v.convertRectToView(v.bounds(), &window); };
    const gfx::Rect before = hit ? where(*hit) : gfx::Rect();
    const bool taken = driver.touch(ui::TouchPhase::Began, point);
    std::string met = hit ? describeWithAncestors(*hit) : std::string("nothing that takes touches");
    if (hit && !hit->isDescendantOfView(&window))
        met += "; it left the window before the finger lifted";
    else if (hit && where(*hit) != before)
        met += "; it moved before the finger lifted";
    driver.touch(ui::TouchPhase::Ended, point);
    std::fprintf(stderr, "[Script] tapped (%g, %g): %s\n", point.x, point.y, met.c_str());
    return taken;
}

// Two taps at `point` queued at once (HeadlessDriver::doubleTap), logged as
// tapAndLog logs one: what the first finger met, and what the second did.
// The answer is how the second tap acted on what the first brought on
// screen or changed (WatchedDoubleTap), if it did.
std::string doubleTapAndLog(HeadlessDriver& driver, gfx::Point point)
{
    auto& window = *driver.window();
    window.layoutIfNeeded();
    const auto first = window.hitTest(point, nullptr);
    const std::string met = first ? describeWithAncestors(*first) : std::string("nothing that takes touches");
    const WatchedDoubleTap watched = watchedDoubleTap(driver, point);
    window.layoutIfNeeded();
    const auto second = window.hitTest(point, nullptr);
    const std::string then = second ? describeWithAncestors(*second) : std::string("nothing that takes touches");
    std::fprintf(stderr, "[Script] double-tapped (%g, %g): %s; the second tap's place now holds %s\n", point.x,
                 point.y, met.c_str(), then.c_str());
    return watched.fault;
}

// drag X1 Y1 X2 Y2 [SECONDS]: one finger from the first point to the second,
// moving evenly over SECONDS of the program's clock (0.3 by default).
std::string drag(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    auto v = numbers(arguments, arguments.size() == 5 ? 5 : 4);
    if (!v)
        return "drag needs X1 Y1 X2 Y2 [SECONDS]";
    const double seconds = v->size() == 5 ? (*v)[4] : kDefaultDragSeconds;
    if (seconds < 0)
        return "drag seconds must not be below 0";
    if (!driver.drag({(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}, kDragSteps, seconds))
        return "nothing there takes a touch";
    return {};
}

std::string tap(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    auto v = numbers(arguments, 2);
    if (!v)
        return "tap needs X Y";
    if (!tapAndLog(driver, {(*v)[0], (*v)[1]}))
        return "nothing there takes a tap";
    return {};
}

// The vertical centre, in window points, of the first drawn view showing
// `text` (a row's caption a control stands beside).
std::optional<double> rowOfLabel(ui::Window& window, const std::string& text)
{
    const auto views = findViews(window, [&text](const ui::View& v) { return viewText(v) == text && isDrawn(v); });
    if (views.empty())
        return std::nullopt;
    const auto& view = *views.front();
    const gfx::Rect frame = view.superview() ? view.superview()->convertRectToView(view.frame(), &window) : view.frame();
    return frame.y() + frame.height() / 2;
}

// Among the views showing `text`, topmost first, the point where a player's
// tap reaches the first one it can (with `beside`, the one whose row lies
// nearest that caption's: the "Cambiar" of the country rather than of the
// language); otherwise why the topmost one cannot be tapped.
std::string tapReachableLabel(HeadlessDriver& driver, const std::string& text, std::optional<gfx::Point>& point,
                              const std::optional<std::string>& beside = std::nullopt)
{
    auto& window = *driver.window();
    const auto views = findViews(window, [&text](const ui::View& v) { return viewText(v) == text; });
    if (views.empty())
        return "no view shows \"" + text + "\"";
    std::optional<double> row;
    if (beside) {
        row = rowOfLabel(window, *beside);
        if (!row)
            return "no view shows \"" + *beside + "\"";
    }
    std::string firstProblem;
    std::optional<gfx::Point> best;
    for (const auto& view : views) {
        const TapReach reach = tapReach(*view, window);
        if (!reach.reaches) {
            if (firstProblem.empty())
                firstProblem = reach.why;
            continue;
        }
        if (!row) {
            point = reach.point;
            return {};
        }
        if (!best || std::abs(reach.point.y - *row) < std::abs(best->y - *row))
            best = reach.point;
    }
    if (best) {
        point = best;
        return {};
    }
    return "\"" + text + "\" cannot be tapped: " + firstProblem;
}

// Taps the view showing `text` once a tap reaches it: a screen still sliding
// in or an answer still to come is waited for, as a player waits, up to the
// checks' ceiling.
std::string tapLabel(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    const bool conditional = arguments.size() == 3 && arguments[1] == "unless-view";
    const bool besideLabel = arguments.size() == 3 && arguments[1] == "beside";
    if (arguments.size() != 1 && !conditional && !besideLabel)
        return "tap-label needs one text (in quotes when it has blanks), then maybe unless-view CLASS or beside TEXT";
    // With "unless-view CLASS", a step the program may skip by itself (an
    // intro that asks for a tap only when it ends before the texts are
    // there): the tap is not needed once that view is on screen.
    const std::function<bool()> skipped = conditional ? viewShown(driver, arguments[2]) : [] { return false; };
    const std::optional<std::string> beside = besideLabel ? std::optional(arguments[2]) : std::nullopt;
    std::optional<gfx::Point> point;
    std::string problem;
    waitFor(driver, [&] {
        problem = tapReachableLabel(driver, arguments[0], point, beside);
        return point.has_value() || skipped();
    });
    if (!point)
        return skipped() ? std::string() : problem;
    tapAndLog(driver, *point);
    return {};
}

// A player's impatient double tap on the view showing `text`: once a tap
// reaches it, two taps there queued as the device queues them, so nothing
// runs between them but what each touch posts, and an answer to the first
// cannot have come before the second.
std::string doubleTapLabel(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return "double-tap-label needs one text (in quotes when it has blanks)";
    std::optional<gfx::Point> point;
    std::string problem;
    waitFor(driver, [&] {
        problem = tapReachableLabel(driver, arguments[0], point);
        return point.has_value();
    });
    if (!point)
        return problem;
    return doubleTapAndLog(driver, *point);
}

// Taps the first view `accept` takes (topmost first) that a tap reaches,
// once one does (with `beside`, the one whose row lies nearest that
// caption's); `what` names it in the answer when none does.
std::string tapFirstReachable(HeadlessDriver& driver, const std::function<bool(const ui::View&)>& accept,
                              const std::string& what, const std::optional<std::string>& beside = std::nullopt)
{
    std::optional<gfx::Point> point;
    std::string problem;
    waitFor(driver, [&] {
        auto& window = *driver.window();
        const auto views = findViews(window, accept);
        problem = views.empty() ? what + " is not on screen" : std::string();
        const std::optional<double> row = beside ? rowOfLabel(window, *beside) : std::nullopt;
        if (beside && !row) {
            problem = "no view shows \"" + *beside + "\"";
            return false;
        }
        for (const auto& view : views) {
            const TapReach reach = tapReach(*view, window);
            if (reach.reaches) {
                if (!row) {
                    point = reach.point;
                    return true;
                }
                // Beside a text: the reachable one nearest its row.
                const double rowY = *row;
                if (!point || std::abs(reach.point.y - rowY) < std::abs(point->y - rowY))
                    point = reach.point;
                continue;
            }
            if (problem.empty())
                problem = what + " cannot be tapped: " + reach.why;
        }
        return point.has_value();
    });
    if (!point)
        return problem;
    tapAndLog(driver, *point);
    return {};
}

// Taps the first view of that class (topmost first) that a tap reaches, once
// one does: a text field or a grid cell that shows no text of its own, found
// the same way on every device; with beside "TEXT", the one on that
// caption's row (the deposit's field rather than the withdrawal's).
std::string tapView(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    const bool besideLabel = arguments.size() == 3 && arguments[1] == "beside";
    if (arguments.size() != 1 && !besideLabel)
        return "tap-view needs a class name, then maybe beside TEXT";
    const std::string& name = arguments[0];
    return tapFirstReachable(driver, [&name](const ui::View& v) { return viewClassName(v) == name; }, name,
                             besideLabel ? std::optional(arguments[2]) : std::nullopt);
}

// Taps the first view showing that bundled picture that a tap reaches: a
// button that shows only a picture (a close cross), found the same way on
// every device (a tablet's own version of the picture included).
std::string tapImage(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return "tap-image needs a picture's name";
    const gfx::ImageRef picture = gfx::Image::named(arguments[0]);
    if (!picture)
        return "no bundled picture " + arguments[0];
    return tapFirstReachable(driver, [&picture](const ui::View& v) { return showsPicture(v, picture); },
                             arguments[0]);
}

std::string type(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return "type needs one text (in quotes when it has blanks)";
    auto input = std::dynamic_pointer_cast<ui::KeyInput>(ui::Keyboard::firstResponder());
    if (!input)
        return "nothing is being edited";
    input->insertText(arguments[0]);
    driver.runOnce();
    return {};
}

std::string tab(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    auto v = numbers(arguments, 1);
    if (!v || (*v)[0] != std::floor((*v)[0]))
        return "tab needs the number of a tab";
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(driver.window()->rootViewController());
    if (!tabs)
        return "the window shows no tabs";
    const int index = static_cast<int>((*v)[0]);
    if (index < 0 || index >= static_cast<int>(tabs->viewControllers().size()))
        return "there is no tab " + arguments[0];
    tabs->tabTapped(index);
    driver.runOnce();
    return {};
}

std::string screenshot(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return "screenshot needs a file";
    if (!driver.renderToPng(arguments[0]))
        return "cannot write " + arguments[0];
    return {};
}

std::string dumpViews(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return "dump-views needs a file";
    std::ofstream out(arguments[0], std::ios::binary | std::ios::trunc);
    out << viewTree(*driver.window()).dump(2) << "\n";
    out.close();
    if (!out)
        return "cannot write " + arguments[0];
    return {};
}

} // namespace

Json viewTree(const ui::View& view)
{
    const gfx::Rect frame = view.frame();
    Json node{{"class", viewClassName(view)},
              {"frame", {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height}}};
    if (const std::string text = viewText(view); !text.empty())
        node["text"] = text;
    if (view.isHidden())
        node["hidden"] = true;
    if (!view.subviews().empty()) {
        Json children = Json::array();
        for (const auto& child : view.subviews())
            children.push_back(viewTree(*child));
        node["subviews"] = std::move(children);
    }
    return node;
}

std::optional<ScriptLine> ScriptLine::parse(std::string_view text, int number, std::string& error)
{
    error.clear();
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (i >= text.size())
            break;
        if (text[i] == '#') { // a comment, at the start or after the words
            text = text.substr(0, i);
            break;
        }
        std::string word;
        if (text[i] == '"') {
            auto close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unclosed quote";
                return std::nullopt;
            }
            word = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                word += text[i++];
        }
        words.push_back(std::move(word));
    }
    if (words.empty())
        return std::nullopt;
    ScriptLine line;
    line.number = number;
    {
        std::string_view rest = text;
        const auto start = rest.find(words.front());
        rest.remove_prefix(start + words.front().size());
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        line.rest = std::string(rest);
    }
    line.command = std::move(words.front());
    line.arguments.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    return line;
}

ScriptCommands::ScriptCommands()
{
    add("pinch", pinch);
    add("double-tap", doubleTap);
    add("double-tap-label", doubleTapLabel);
    add("share", share);
    add("store", store);
    add("tap", tap);
    add("drag", drag);
    add("tap-label", tapLabel);
    add("tap-view", tapView);
    add("tap-image", tapImage);
    add("type", type);
    add("tab", tab);
    add("screenshot", screenshot);
    add("dump-views", dumpViews);
}

void ScriptCommands::add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void ScriptCommands::addRaw(const std::string& name, RawHandler handler)
{
    rawHandlers_[name] = std::move(handler);
}

std::vector<std::string> ScriptCommands::finish() const
{
    std::vector<std::string> problems;
    for (const auto& handler : finishHandlers_)
        for (auto& problem : handler())
            problems.push_back(std::move(problem));
    return problems;
}

std::string ScriptCommands::run(HeadlessDriver& driver, const ScriptLine& line)
{
    linesRun_.push_back(line);
    std::string problem = replay(driver, line);
    for (const auto& check : lineChecks_)
        if (problem.empty())
            problem = check(driver, line);
    return problem;
}

std::string ScriptCommands::replay(HeadlessDriver& driver, const ScriptLine& line) const
{
    if (line.command == "wait") { // noted by the player, which checked its seconds
        driver.advance(std::stod(line.arguments.at(0)));
        return {};
    }
    if (auto raw = rawHandlers_.find(line.command); raw != rawHandlers_.end())
        return raw->second(driver, line.rest);
    auto found = handlers_.find(line.command);
    if (found == handlers_.end())
        return "unknown command \"" + line.command + "\"";
    return found->second(driver, line.arguments);
}

} // namespace shell
