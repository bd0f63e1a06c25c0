#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class HeadlessDriver;

}
namespace ui {
class View;
}
namespace shell {

// The view and its subviews as JSON: "class", "frame" [x, y, w, h] in the
// superview, "text" when it shows one, "hidden" when hidden, "subviews".
Json viewTree(const ui::View& view);

// One line of a script of player actions: the command word and its
// arguments, split at blanks ("double quotes" keep blanks inside).
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> arguments;
    // The line after the command word as written, for commands that take
    // text with quotes of its own (a JSON payload).
    std::string rest;

    // Empty for a blank line or a comment ("#"); `error` says what is wrong
    // with a line that cannot be read (an unclosed quote).
    static std::optional<ScriptLine> parse(std::string_view text, int number, std::string& error);
};

// The commands a script may use, by name, run on a driven window. A command
// returns an empty text when it did its work, else what went wrong (the
// player reports it with the line number and goes on). Coordinates are in
// window points (a screenshot is in device pixels: twice as many at scale 2).
// Built in:
//   tap X Y             one finger at (X, Y)
//   tap-label "TEXT"    a tap at the centre of the topmost view showing TEXT
//                       that is shown, on screen and reached by a tap there
//                       (not covered by another view that takes touches)
//   tap-view CLASS [beside "TEXT"]   the same, for the topmost view of that
//                       class (beside: the one on that caption's row)
//   tap-image NAME      the same, for the topmost view showing that bundled
//                       picture (a button that shows only a close cross)
//   drag X1 Y1 X2 Y2 [SECONDS]   one finger moved from the first point to
//                       the second over SECONDS (0.3): lists and paged strips
//                       scroll, a sideways drag on a row offers its deletion
//   type "TEXT"         types into the view being edited
//   tab N               the user taps tab N of the window's tab bar
//   screenshot PATH     the window as a PNG
//   dump-views PATH     the window's view tree as JSON (see viewTree)
//   pinch X Y SCALE     two fingers pinching about (X, Y) to SCALE
//   double-tap X Y      two taps in a row
//   double-tap-label "TEXT"   two taps in a row where tap-label would tap
//   share post|cancel   ends the share sheet on screen with Post or Cancel
//   store approve|cancel|fail|defer|ask   how the store settles the next
//                       payments (ask: a Buy/Cancel question on screen)
//   store resolve approve|cancel|fail     settles the deferred payments
//   store buy PRODUCT   queues a payment for PRODUCT, as a store screen would
// The other families of commands each add themselves to a table from their
// own file (ScriptApplicationCommands.h, ScriptExpectations.h,
// ScriptLayoutCheck.h, ScriptDoubleTapCheck.h, ScriptKeyboardCheck.h); the
// player of a script (ScriptPlayer.h) plays with all of them.
// ("wait SECONDS", "on DEVICE...: LINE" and "relaunch" are the player's own).
// Main thread only.
class ScriptCommands {
public:
    using Handler = std::function<std::string(HeadlessDriver& driver, const std::vector<std::string>& arguments)>;

    // The built-in commands above.
    ScriptCommands();
    // The commands' handlers may hold on to the set they were added to.
    ScriptCommands(const ScriptCommands&) = delete;
    ScriptCommands& operator=(const ScriptCommands&) = delete;

    // Gets the line's text after the command word as written (ScriptLine::rest).
    using RawHandler = std::function<std::string(HeadlessDriver& driver, const std::string& rest)>;

    // Adds or replaces a command.
    void add(const std::string& name, Handler handler);
    void addRaw(const std::string& name, RawHandler handler);
    bool has(const std::string& name) const { return handlers_.contains(name) || rawHandlers_.contains(name); }
    // Runs the line; an unknown command is an error like any other.
    std::string run(HeadlessDriver& driver, const ScriptLine& line);
    // The lines run so far, in order: a check replays some of them to open
    // a screen again. Replayed lines are not added.
    const std::vector<ScriptLine>& linesRun() const { return linesRun_; }
    // A "wait SECONDS" the player ran on its clock: it joins the lines run,
    // so a screen opened again has the same time to come to rest (a strip
    // sliding in takes no drag) as it had the first time.
    void noteWait(const ScriptLine& line) { linesRun_.push_back(line); }
    std::string replay(HeadlessDriver& driver, const ScriptLine& line) const;

    // A check made after each line the script runs (not after replayed
    // ones) that did its work: what it returns fails the line.
    using LineCheck = std::function<std::string(HeadlessDriver& driver, const ScriptLine& line)>;
    void addLineCheck(LineCheck check) { lineChecks_.push_back(std::move(check)); }

    // A check over the whole run, made once its last line ran: what it
    // returns (each a problem) is reported like a line's.
    using FinishHandler = std::function<std::vector<std::string>()>;
    void addFinish(FinishHandler handler) { finishHandlers_.push_back(std::move(handler)); }
    std::vector<std::string> finish() const;

private:
    std::map<std::string, Handler> handlers_;
    std::map<std::string, RawHandler> rawHandlers_;
    std::vector<LineCheck> lineChecks_;
    std::vector<FinishHandler> finishHandlers_;
    std::vector<ScriptLine> linesRun_;
};

} // namespace shell
