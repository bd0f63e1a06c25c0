/*
 * Adds a script command that checks the layout of the driven window and fails with the faults its
 * exception list does not cover. The screen's size gives the device name that the list's entries
 * are matched against.
 */
#include "platform/shell/ScriptLayoutCheck.h"

#include "platform/device/Screen.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/LayoutCheck.h"
#include "platform/shell/LayoutExceptions.h"
#include "platform/shell/ScriptCommands.h"
#include "platform/ui/Window.h"

namespace shell {
namespace {

std::string checkLayoutLine(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    // `home list.txt all` loses its last word here, leaving a name and a list; `all` alone leaves
    // no name and gets the usage text.
    const bool all = !args.empty() && args.back() == "all";
    if (all)
        args.pop_back();
    if (args.empty() || args.size() > 2)
        return "check-layout needs NAME [LIST] [all]";
    const std::string where = "live:" + args[0];
    const std::string device = layoutDeviceName();
    std::vector<std::string> problems;
    LayoutExceptions exceptions;
    if (args.size() == 2) {
        auto read = LayoutExceptions::fromFile(args[1], problems);
        // fromFile adds its problem before returning nothing, so front() exists.
        if (!read)
            return problems.front();
        exceptions = std::move(*read);
    }
    std::string failures;
    for (const auto& fault : checkLayout(*driver.window(), LayoutScope::Screen, all ? LayoutRules::All : LayoutRules::First))
        if (!exceptions.find(where, device, fault))
            failures += "\n  " + LayoutExceptions::line(where, device, fault);
    // A malformed list line fails the command even when no fault is left.
    for (const auto& problem : problems)
        failures += "\n  list: " + problem;
    return failures.empty() ? std::string() : "layout faults:" + failures;
}

} // namespace

std::string layoutDeviceName()
{
    // Width is tested first: 700 by 560 is a tablet, 400 by 560 phone-wide and 400 by 559 a phone.
    const auto screen = device::Screen::main();
    if (screen.width() >= 700)
        return "tablet";
    return screen.height() >= 560 ? "phone-wide" : "phone";
}

void addLayoutCheck(ScriptCommands& commands) { commands.add("check-layout", checkLayoutLine); }

} // namespace shell
