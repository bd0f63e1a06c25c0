#include "platform/shell/script/WatchedDoubleTap.h"

#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <memory>

namespace shell {
namespace {

// What a finger meets on a view: the texts it and what it holds show (but a
// countdown's), and a control's actions.
struct Look {
    std::string texts;
    unsigned actions = 0;

    static Look of(const ui::View& view)
    {
        Look look;
        addTexts(view, look.texts);
        if (auto control = dynamic_cast<const ui::Control*>(&view))
            look.actions = control->targetChanges();
        return look;
    }

private:
    static void addTexts(const ui::View& view, std::string& into)
    {
        if (!isShown(view))
            return;
        // A countdown ticking between the taps changes nothing they meet.
        if (auto label = dynamic_cast<const ui::Label*>(&view); label && label->textFollowsTheClock())
            return;
        // A button's title is its title label's text: said once.
        if (const std::string text = viewText(view); !text.empty()) {
            into += (into.empty() ? "\"" : " \"") + text + "\"";
            return;
        }
        for (const auto& sub : view.subviews())
            addTexts(*sub, into);
    }
};

std::string readAs(const std::string& texts) { return texts.empty() ? "no text" : texts; }

// A view for the log, with what it shows: two buttons in one place differ
// by their titles.
std::string named(const ui::View& view, const Look& look)
{
    return describeWithAncestors(view) + (look.texts.empty() ? "" : " " + look.texts);
}

} // namespace

WatchedDoubleTap watchedDoubleTap(HeadlessDriver& driver, gfx::Point point)
{
    auto& window = *driver.window();
    std::weak_ptr<ui::View> first, second;
    Look firstLook, secondLook;
    WatchedDoubleTap result;
    // Touch 1 is the first finger down, touch 3 the second: each has just
    // been handed to the view it began on (none when nobody took it).
    result.taken = driver.doubleTap(point, [&](int delivered) {
        if (delivered != 1 && delivered != 3)
            return;
        auto view = window.touchedView();
        (delivered == 1 ? first : second) = view;
        if (view)
            (delivered == 1 ? firstLook : secondLook) = Look::of(*view);
    });
    auto met = first.lock(), acted = second.lock();
    if (!met || !acted)
        return result;
    if (acted != met) {
        result.fault = "the second tap acted on " + named(*acted, secondLook) +
                       ", which was not under the finger when the first tap landed (that met " +
                       named(*met, firstLook) + ")";
        return result;
    }
    if (secondLook.texts != firstLook.texts)
        result.fault = "the second tap acted on " + describeWithAncestors(*acted) + ", which showed " +
                       readAs(firstLook.texts) + " when the first tap landed and " + readAs(secondLook.texts) +
                       " when the second did";
    else if (secondLook.actions != firstLook.actions)
        result.fault = "the second tap acted on " + describeWithAncestors(*acted) +
                       ", which took another action after the first tap";
    return result;
}

} // namespace shell
