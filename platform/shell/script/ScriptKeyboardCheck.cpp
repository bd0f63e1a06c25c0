/*
 * After a tap or expect line, fails that line when an enabled control lies under the keyboard in a
 * view stacked above the one being edited. The line check asks controlsUnderTheKeyboard, which
 * takes the window's subviews that come after the edited one and has collectCovered walk down
 * each, adding what it finds to one text. An empty text lets the line pass.
 */
#include "platform/shell/script/ScriptKeyboardCheck.h"

#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/script/ScriptCommands.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace shell {
namespace {

// The controls under `keyboard` among `view` and its subviews.
void collectCovered(const ui::View& view, const gfx::Rect& keyboard, const ui::Window& window, std::string& found)
{
    // Cuts off the whole branch: a control inside a view that is hidden or takes no touches is not
    // reported.
    if (!isShown(view) || !view.isUserInteractionEnabled())
        return;
    if (const auto* control = dynamic_cast<const ui::Control*>(&view); control && control->isEnabled()) {
        // Compared in the window's coordinates; a partial overlap with the panel is enough.
        const gfx::Rect r = view.convertRectToView(view.bounds(), &window);
        if (r.intersects(keyboard)) {
            const std::string text = viewText(view);
            found += (found.empty() ? "" : ", ") + viewClassName(view) + (text.empty() ? "" : " \"" + text + "\"") +
                     " [" + std::to_string(int(r.x())) + " " + std::to_string(int(r.y())) + " " +
                     std::to_string(int(r.width())) + " " + std::to_string(int(r.height())) + "]";
        }
    }
    for (const auto& child : view.subviews())
        collectCovered(*child, keyboard, window, found);
}

} // namespace

std::string controlsUnderTheKeyboard(ui::Window& window)
{
    const auto panel = window.keyboardPanel();
    auto edited = window.firstResponder();
    if (!panel || !edited)
        return {};
    // Climbs to the window's own subview that holds the field. A field outside the window ends in
    // null, which the search below does not find.
    while (edited && edited->superview().get() != &window)
        edited = edited->superview();
    const auto& views = window.subviews();
    auto above = std::find(views.begin(), views.end(), edited);
    if (above == views.end())
        return {};
    window.layoutIfNeeded();
    std::string found;
    for (++above; above != views.end(); ++above)
        if (*above != panel)
            collectCovered(**above, panel->frame(), window, found);
    if (found.empty())
        return {};
    return "presented over the field being edited, under the keyboard: " + found;
}

void addKeyboardCheck(ScriptCommands& commands)
{
    commands.addLineCheck([](HeadlessDriver& driver, const ScriptLine& line) -> std::string {
        // "double-tap-label" is named apart because it does not begin with "tap".
        const bool checked = line.command.starts_with("tap") || line.command.starts_with("expect") ||
                             line.command == "double-tap-label";
        return checked ? controlsUnderTheKeyboard(*driver.window()) : std::string();
    });
}

} // namespace shell
