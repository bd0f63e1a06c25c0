#include "platform/shell/script/ScriptLayoutCheck.h"

#include "platform/base/RunLoop.h"
#include "platform/device/Screen.h"
#include "platform/net/HttpClient.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/layout/LayoutCheck.h"
#include "platform/shell/layout/LayoutExceptions.h"
#include "platform/shell/script/ScriptCommands.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace shell {
namespace {

// The lists a run's check-layout lines named, each read once so that what
// its entries let stand adds up over the run's lines.
struct RunLists {
    struct List {
        LayoutExceptions exceptions;
        std::vector<std::string> problems;
        std::set<std::string> checked; // the "live:NAME" the run checked against it
    };
    std::map<std::string, List> byFile;
};

// A screen is judged as the player sees it once the pictures it is fetching
// have come: a header's ribbon still on its way hides the crest a name runs
// into. The program runs on until no request has been in flight for two
// slices of its clock (an answer is handed to the screen on the turn after
// its transfer ends), or a few seconds at most when one stays open.
void waitForPictures(HeadlessDriver& driver)
{
    constexpr double kSlice = 0.05, kLongest = 5.0;
    const double end = base::RunLoop::main().now() + kLongest;
    for (int quiet = 0; quiet < 2 && base::RunLoop::main().now() < end;) {
        driver.advance(kSlice);
        quiet = net::transfersInFlight() == 0 ? quiet + 1 : 0;
    }
}

std::string checkLayoutLine(RunLists& lists, HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    LayoutRules rules = LayoutRules::Text;
    if (!args.empty() && args.back() == "all") {
        rules = LayoutRules::All;
        args.pop_back();
    }
    if (args.empty() || args.size() > 2)
        return "check-layout needs NAME [LIST] [all]";
    const std::string where = "live:" + args[0];
    const std::string device = layoutDeviceName();
    RunLists::List none;
    RunLists::List* list = &none;
    if (args.size() == 2) {
        auto found = lists.byFile.find(args[1]);
        if (found == lists.byFile.end()) {
            std::vector<std::string> problems;
            auto read = LayoutExceptions::fromFile(args[1], problems);
            if (!read)
                return problems.front();
            found = lists.byFile.emplace(args[1], RunLists::List{std::move(*read), std::move(problems), {}}).first;
        }
        list = &found->second;
        list->checked.insert(where);
    }
    waitForPictures(driver);
    std::string failures;
    for (const auto& fault : checkLayout(*driver.window(), LayoutScope::Screen, rules))
        if (!list->exceptions.find(where, device, fault))
            failures += "\n  " + LayoutExceptions::line(where, device, fault);
    for (const auto& problem : list->problems)
        failures += "\n  list: " + problem;
    return failures.empty() ? std::string() : "layout faults:" + failures;
}

// An entry for a screen the run checked, on this device, that let no fault
// stand is stale: the fault is gone or the entry names it wrong. The entries
// for any screen ("live:*") are told by the runs of every script together:
// each one used is logged for the sweep to add up.
std::vector<std::string> staleEntries(const RunLists& lists)
{
    const std::string device = layoutDeviceName();
    std::vector<std::string> problems;
    for (const auto& [file, list] : lists.byFile) {
        const auto checked = [&checkedHere = list.checked](const std::string& where) {
            return checkedHere.contains(where);
        };
        for (const auto* entry : list.exceptions.stale(device, checked))
            problems.push_back(file + " " + LayoutExceptions::describe(*entry) + " let no fault stand in this run on " +
                               device + ": remove it");
        for (const auto* entry : list.exceptions.used("live:*"))
            std::fprintf(stderr, "[Layout] %s line %d let a fault stand\n", file.c_str(), entry->line);
    }
    return problems;
}

} // namespace

std::string layoutDeviceName()
{
    const auto screen = device::Screen::main();
    if (screen.width() >= 700)
        return "tablet";
    return screen.height() >= 560 ? "phone-wide" : "phone";
}

void addLayoutCheck(ScriptCommands& commands)
{
    auto lists = std::make_shared<RunLists>();
    commands.add("check-layout", [lists](HeadlessDriver& driver, const std::vector<std::string>& arguments) {
        return checkLayoutLine(*lists, driver, arguments);
    });
    commands.addFinish([lists] { return staleEntries(*lists); });
}

} // namespace shell
