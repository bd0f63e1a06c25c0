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
    if (arguments.empty() || arguments.size() > 2)
        return "check-layout needs NAME [LIST]";
    const std::string where = "live:" + arguments[0];
    const std::string device = layoutDeviceName();
    std::vector<std::string> problems;
    LayoutExceptions exceptions;
    if (arguments.size() == 2) {
        auto read = LayoutExceptions::fromFile(arguments[1], problems);
        if (!read)
            return problems.front();
        exceptions = std::move(*read);
    }
    std::string failures;
    for (const auto& fault : checkLayout(*driver.window(), LayoutScope::Screen))
        if (!exceptions.find(where, device, fault))
            failures += "\n  " + LayoutExceptions::line(where, device, fault);
    for (const auto& problem : problems)
        failures += "\n  list: " + problem;
    return failures.empty() ? std::string() : "layout faults:" + failures;
}

} // namespace

std::string layoutDeviceName()
{
    const auto screen = device::Screen::main();
    if (screen.width() >= 700)
        return "tablet";
    return screen.height() >= 560 ? "phone-wide" : "phone";
}

void addLayoutCheck(ScriptCommands& commands) { commands.add("check-layout", checkLayoutLine); }

} // namespace shell
