/*
 * Splits script lines into words and runs the command named by the first one. ScriptLine::parse
 * makes the command and its arguments, and ScriptCommands::run looks the command up and passes the
 * arguments to its handler. The built-in handlers check the arguments before they act, and answer
 * with an empty text or the problem.
 */
#include "platform/shell/ScriptCommands.h"

#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/ComposeViewController.h"

#include <charconv>
#include <cmath>

namespace shell {
namespace {

// The whole text must be a finite number: `1.5x` stops short of the end, and `inf` and `nan`,
// which from_chars accepts, fail isfinite. An empty text, a leading blank or a plus sign is
// refused too.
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

} // namespace

// Nothing is returned both for an empty line and for a bad one; the caller tells them apart by
// `error`, which is cleared first so that an earlier line's message cannot linger.
std::optional<ScriptLine> ScriptLine::parse(std::string_view text, int number, std::string& error)
{
    error.clear();
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        // `#` opens a comment only as the line's first character after blanks; in `find #2` it is
        // part of an argument.
        if (i >= text.size() || (words.empty() && text[i] == '#'))
            break;
        std::string word;
        // `say "a b" c` gives the words say, a b and c. The quotes are dropped, there is no escape
        // for one inside, and `""` makes an empty argument. A quote in the middle of an unquoted
        // word is kept as a plain character.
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
    line.command = std::move(words.front());
    line.arguments.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    return line;
}

ScriptCommands::ScriptCommands()
{
    add("pinch", pinch);
    add("double-tap", doubleTap);
    add("share", share);
}

void ScriptCommands::add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

std::string ScriptCommands::run(HeadlessDriver& driver, const ScriptLine& line) const
{
    auto found = handlers_.find(line.command);
    if (found == handlers_.end())
        return "unknown command \"" + line.command + "\"";
    return found->second(driver, line.arguments);
}

} // namespace shell
