/*
 * Matches views by class and waits for a condition, advancing the program's clock in slices until
 * it holds or kExpectationSeconds have passed.
 */
#include "platform/shell/script/ScriptWaits.h"

#include "platform/base/RunLoop.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <vector>

namespace shell {

bool classIs(const ui::View& view, const std::string& name)
{
    const std::string full = viewClassName(view);
    if (full == name)
        return true;
    // The last part of the name is enough: "AlertView" matches "ui::AlertView".
    const auto colons = full.rfind("::");
    return colons != std::string::npos && full.substr(colons + 2) == name;
}

bool onScreen(const ui::View& view, ui::Window& window)
{
    if (!isDrawn(view))
        return false;
    const gfx::Rect inWindow = view.convertRectToView(view.bounds(), &window);
    return inWindow.intersects(window.bounds());
}

std::function<bool()> viewShown(HeadlessDriver& driver, const std::string& name)
{
    // Holds the driver by reference, so the returned test must not outlive it; the name is copied.
    return [&driver, name] {
        auto& window = *driver.window();
        return !findViews(window, [&](const ui::View& v) { return classIs(v, name) && onScreen(v, window); }).empty();
    };
}

bool waitFor(HeadlessDriver& driver, const std::function<bool()>& met)
{
    const double end = base::RunLoop::main().now() + kExpectationSeconds;
    while (!met()) {
        // The deadline is looked at after the condition, so the state after the last slice is
        // still tested.
        if (base::RunLoop::main().now() >= end)
            return false;
        driver.advance(kPollSlice);
    }
    return true;
}

} // namespace shell
