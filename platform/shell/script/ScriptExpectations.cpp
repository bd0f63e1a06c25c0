#include "platform/shell/script/ScriptExpectations.h"

#include "platform/base/PercentEscaping.h"
#include "platform/base/RunLoop.h"
#include "platform/net/ExchangeLog.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/script/ScriptCommands.h"
#include "platform/shell/script/ScriptWaits.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// "escritorio" of "http://host:port/escritorio.php?x=1".
std::string scriptOf(std::string_view url)
{
    if (auto query = url.find('?'); query != std::string_view::npos)
        url = url.substr(0, query);
    if (auto slash = url.rfind('/'); slash != std::string_view::npos)
        url = url.substr(slash + 1);
    if (url.ends_with(".php"))
        url.remove_suffix(4);
    return std::string(url);
}

namespace {



// The value of `name` in form text ("a=1&op=lista"), if there.
std::optional<std::string> formField(std::string_view form, std::string_view name)
{
    while (!form.empty()) {
        const auto amp = form.find('&');
        const std::string_view pair = form.substr(0, amp);
        const auto equals = pair.find('=');
        if (base::percentDecode(pair.substr(0, equals), true) == name)
            return equals == std::string_view::npos ? std::string() : base::percentDecode(pair.substr(equals + 1), true);
        if (amp == std::string_view::npos)
            break;
        form.remove_prefix(amp + 1);
    }
    return std::nullopt;
}


std::string describe(const net::Exchange& exchange)
{
    std::string text = scriptOf(exchange.url);
    if (const std::string op = opOf(exchange); !op.empty())
        text += " op " + op;
    return text + " (" + std::to_string(exchange.status) + ")";
}

// Where the checks of requests stand in the log: `position` past the last
// request that passed expect-request, `checked` past the last one that
// expect-no-request looked at.
struct RequestCursor {
    std::size_t position = 0;
    std::size_t checked = 0;
};

// What a request check asks for: SCRIPT, maybe with its OP.
struct RequestPattern {
    std::string script;
    std::optional<std::string> op;

    // Sent as SCRIPT (with OP), answered or not.
    bool names(const net::Exchange& exchange) const
    {
        return scriptOf(exchange.url) == script && (!op || opOf(exchange) == *op);
    }
    bool matches(const net::Exchange& exchange) const { return exchange.status != 0 && names(exchange); }
    std::string describe() const { return script + (op ? " op " + *op : std::string()); }
};

std::optional<RequestPattern> requestPattern(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.size() > 2)
        return std::nullopt;
    return RequestPattern{scriptOf(arguments[0]), arguments.size() == 2 ? std::optional(arguments[1]) : std::nullopt};
}

std::string expectRequest(HeadlessDriver& driver, const std::vector<std::string>& arguments, RequestCursor& cursor)
{
    const auto pattern = requestPattern(arguments);
    if (!pattern)
        return "expect-request needs SCRIPT [OP]";
    auto& log = net::ExchangeLog::shared();
    const bool found = waitFor(driver, [&] {
        std::size_t position = cursor.position;
        for (const auto& exchange : log.since(cursor.position)) {
            ++position;
            if (!pattern->matches(exchange))
                continue;
            cursor.position = position;
            cursor.checked = std::max(cursor.checked, position);
            return true;
        }
        return false;
    });
    if (found)
        return {};
    std::string sent;
    for (const auto& exchange : log.since(cursor.position))
        sent += (sent.empty() ? "" : ", ") + describe(exchange);
    return "the game server was not sent " + pattern->describe() + " within " +
           std::to_string(int(kExpectationSeconds)) + " s (sent since the last check: " +
           (sent.empty() ? "nothing" : sent) + ")";
}

// What a touch sets off comes after it (a card acts 0.2 s after its
// touch-down, then its request waits for its answer): the program runs this
// long before a request is taken as not sent.
constexpr double kNoRequestSettleSeconds = 2.0;

std::string expectNoRequest(HeadlessDriver& driver, const std::vector<std::string>& arguments, RequestCursor& cursor)
{
    const auto pattern = requestPattern(arguments);
    if (!pattern)
        return "expect-no-request needs SCRIPT [OP]";
    driver.advance(kNoRequestSettleSeconds);
    auto& log = net::ExchangeLog::shared();
    const std::size_t from = std::max(cursor.position, cursor.checked);
    const auto answered = log.since(from);
    cursor.checked = from + answered.size();
    for (const auto& exchange : answered)
        if (pattern->matches(exchange))
            return "the game server was sent " + describe(exchange) + " since the last check of requests";
    return {};
}

// As expect-request, then the program runs on for kSettleSeconds: a second
// one sent meanwhile (a double tap acting twice) fails the line.
std::string expectRequestOnce(HeadlessDriver& driver, const std::vector<std::string>& arguments, RequestCursor& cursor)
{
    const auto pattern = requestPattern(arguments);
    if (!pattern)
        return "expect-request-once needs SCRIPT [OP]";
    if (std::string problem = expectRequest(driver, arguments, cursor); !problem.empty())
        return problem;
    const double end = base::RunLoop::main().now() + kSettleSeconds;
    while (base::RunLoop::main().now() < end)
        driver.advance(kPollSlice);
    std::size_t again = 0;
    for (const auto& exchange : net::ExchangeLog::shared().since(cursor.position))
        again += pattern->names(exchange) ? 1 : 0;
    if (again == 0)
        return {};
    return "the game server was sent " + pattern->describe() + " " + std::to_string(again + 1) + " times, not once";
}

// Where the checks of posts stand among the social network's graph requests.
struct PostCursor {
    std::size_t position = 0;
};

std::vector<services::RecordedCall> graphRequests()
{
    auto* local = dynamic_cast<services::LocalSocialNetworkKit*>(&services::SocialNetworkKit::shared());
    return local ? local->recorder().callsNamed("startGraphRequest") : std::vector<services::RecordedCall>{};
}

// Whether a graph request is a post to `path` with `text` among its values.
bool isPost(const Json& request, const std::string& path, const std::optional<std::string>& text)
{
    if (request.value("method", "") != "POST" || request.value("graphPath", "") != path)
        return false;
    if (!text)
        return true;
    for (const auto& parameter : request.value("parameters", Json::array()))
        if (parameter.is_array() && parameter.size() == 2 && parameter[1].is_string() &&
            parameter[1].get<std::string>() == *text)
            return true;
    return false;
}

std::string expectPost(HeadlessDriver& driver, const std::vector<std::string>& arguments, PostCursor& cursor)
{
    if (arguments.empty() || arguments.size() > 2)
        return "expect-post needs GRAPH-PATH [\"TEXT\"]";
    const std::string& path = arguments[0];
    const std::optional<std::string> text = arguments.size() == 2 ? std::optional(arguments[1]) : std::nullopt;
    const bool found = waitFor(driver, [&] {
        const auto requests = graphRequests();
        for (std::size_t i = cursor.position; i < requests.size(); ++i)
            if (isPost(requests[i].arguments, path, text)) {
                cursor.position = i + 1;
                return true;
            }
        return false;
    });
    if (found)
        return {};
    return "the social network was not asked to post to " + path + (text ? " \"" + *text + "\"" : std::string()) +
           " within " + std::to_string(int(kExpectationSeconds)) + " s";
}

// Where the checks of links stand among those the program sent outside.
struct LinkCursor {
    std::size_t position = 0;
};

// A link the program handed to the system (the store, a browser) holding `text`.
std::string expectLink(HeadlessDriver& driver, const std::vector<std::string>& arguments, LinkCursor& cursor)
{
    if (arguments.size() != 1)
        return "expect-link needs one text (part of the link)";
    const std::string& text = arguments[0];
    const auto& links = ui::Application::shared().openedExternalURLs();
    const bool found = waitFor(driver, [&] {
        for (std::size_t i = cursor.position; i < links.size(); ++i)
            if (links[i].find(text) != std::string::npos) {
                cursor.position = i + 1;
                return true;
            }
        return false;
    });
    if (found)
        return {};
    return "no link holding \"" + text + "\" was opened outside within " +
           std::to_string(int(kExpectationSeconds)) + " s";
}



std::function<bool()> labelShown(HeadlessDriver& driver, const std::string& text)
{
    return [&driver, text] {
        auto& window = *driver.window();
        return !findViews(window, [&](const ui::View& v) {
                    return viewText(v) == text && isDrawn(v) && centreIsOnScreen(v, window);
                }).empty();
    };
}

// Whether a view of the class, or one showing the text, is still seen where
// the clock draws it: placed off screen or made transparent, a view that
// slides or fades away stays in sight until its animation has run.
std::function<bool()> stillDrawn(HeadlessDriver& driver, const std::string& name, bool label)
{
    return [&driver, name, label] {
        auto& window = *driver.window();
        const double now = base::RunLoop::main().now();
        return !findViews(window, [&](const ui::View& v) {
                    return (label ? viewText(v) == name : classIs(v, name)) && isDrawnOnScreenAt(v, window, now);
                }).empty();
    };
}

std::string expectShown(HeadlessDriver& driver, const std::vector<std::string>& arguments, bool label, bool wanted)
{
    const std::string verb = std::string(wanted ? "expect-" : "expect-no-") + (label ? "label" : "view");
    if (arguments.size() != 1)
        return verb + (label ? " needs one text (in quotes when it has blanks)" : " needs a class name");
    auto placed = label ? labelShown(driver, arguments[0]) : viewShown(driver, arguments[0]);
    // Gone means out of sight too, so the lines after it (a screenshot, the
    // run's last picture) never meet what is still on its way out.
    auto drawn = stillDrawn(driver, arguments[0], label);
    std::function<bool()> shown = placed;
    if (!wanted)
        shown = [placed, drawn] { return placed() || drawn(); };
    if (waitFor(driver, [&] { return shown() == wanted; }))
        return {};
    const std::string what = label ? "\"" + arguments[0] + "\"" : arguments[0];
    return wanted ? what + " is not on screen" : what + " is still on screen";
}

// expect-views CLASS N: exactly N views of that class on screen once the
// program has run on kSettleSeconds (a second sheet comes late).
std::string expectViewCount(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    int wanted = -1;
    if (arguments.size() == 2) {
        try {
            wanted = std::stoi(arguments[1]);
        } catch (const std::exception&) {
        }
    }
    if (wanted < 0)
        return "expect-views needs a class name and a count";
    driver.advance(kSettleSeconds);
    auto& window = *driver.window();
    const auto views = findViews(window, [&](const ui::View& v) { return classIs(v, arguments[0]) && onScreen(v, window); });
    if (int(views.size()) == wanted)
        return {};
    return std::to_string(views.size()) + " views of class " + arguments[0] + " on screen, not " +
           std::to_string(wanted);
}

// expect-no-selected-row: once the program has run on kSettleSeconds, no
// row or grid cell on screen is selected or highlighted (a stray second tap
// leaves the row under it blue).
std::string expectNoSelectedRow(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        return "expect-no-selected-row takes no arguments";
    driver.advance(kSettleSeconds);
    auto& window = *driver.window();
    const auto rows = findViews(window, [&window](const ui::View& v) {
        bool marked = false;
        if (auto cell = dynamic_cast<const ui::TableViewCell*>(&v))
            marked = cell->isSelected() || cell->isHighlighted();
        else if (auto cell = dynamic_cast<const ui::CollectionViewCell*>(&v))
            marked = cell->isSelected() || cell->isHighlighted();
        return marked && onScreen(v, window);
    });
    if (rows.empty())
        return {};
    return "a row left selected: " + describeWithAncestors(*rows.front());
}

} // namespace

std::string opOf(const net::Exchange& exchange)
{
    if (auto op = formField(exchange.body, "op"))
        return *op;
    if (auto query = exchange.url.find('?'); query != std::string::npos)
        if (auto op = formField(std::string_view(exchange.url).substr(query + 1), "op"))
            return *op;
    return {};
}



void addExpectations(ScriptCommands& commands)
{
    auto& log = net::ExchangeLog::shared();
    log.setRecording(true);
    auto cursor = std::make_shared<RequestCursor>(RequestCursor{log.count(), log.count()});
    commands.add("expect-request", [cursor](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
        return expectRequest(driver, arguments, *cursor);
    });
    commands.add("expect-no-request", [cursor](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
        return expectNoRequest(driver, arguments, *cursor);
    });
    commands.add("expect-request-once", [cursor](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
        return expectRequestOnce(driver, arguments, *cursor);
    });
    commands.add("expect-views", expectViewCount);
    commands.add("expect-no-selected-row", expectNoSelectedRow);
    auto posts = std::make_shared<PostCursor>();
    commands.add("expect-post", [posts](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
        return expectPost(driver, arguments, *posts);
    });
    auto links = std::make_shared<LinkCursor>(LinkCursor{ui::Application::shared().openedExternalURLs().size()});
    commands.add("expect-link", [links](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
        return expectLink(driver, arguments, *links);
    });
    for (bool label : {false, true})
        for (bool wanted : {true, false}) {
            const std::string name = std::string(wanted ? "expect-" : "expect-no-") + (label ? "label" : "view");
            commands.add(name, [label, wanted](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
                return expectShown(driver, arguments, label, wanted);
            });
        }
}

} // namespace shell
