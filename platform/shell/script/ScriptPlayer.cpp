/*
 * Keeps a script as lines with a cursor and runs them in order. Each line is parsed, narrowed to
 * this device, then handled here (relaunch, wait) or passed to the commands. A wait starts a timer
 * and returns to the run loop; the timer calls runLines again, which goes on from the cursor.
 * After the last line the commands' finishing checks run and the script counts as finished.
 */
#include "platform/shell/script/ScriptPlayer.h"

#include "platform/shell/script/ScriptApplicationCommands.h"
#include "platform/shell/script/ScriptDoubleTapCheck.h"
#include "platform/shell/script/ScriptExpectations.h"
#include "platform/shell/script/ScriptKeyboardCheck.h"
#include "platform/shell/script/ScriptLayoutCheck.h"
#include "platform/shell/script/ScriptRelaunch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace shell {
namespace {

constexpr std::array<std::string_view, 3> kScriptDeviceNames{"phone", "phone-wide", "tablet"};
constexpr const char* kDeviceLineForm = "on needs the devices, a colon, then the line (on tablet: drag ...)";

// "on DEVICE...: LINE" is LINE on the devices named and nothing on the others;
// any other line is itself. Null with `error` empty for a line this device
// skips, with `error` set for one that cannot be read.
std::optional<ScriptLine> lineForThisDevice(ScriptLine line, std::string& error)
{
    // Loops because the inner line may be another "on": on a tablet, "on phone tablet: on tablet:
    // tap" is peeled twice and leaves the tap.
    while (line.command == "on") {
        const auto colon = line.rest.find(':');
        if (colon == std::string::npos) {
            error = kDeviceLineForm;
            return std::nullopt;
        }
        bool named = false;
        bool forThisOne = false;
        std::istringstream devices(line.rest.substr(0, colon));
        for (std::string device; devices >> device;) {
            if (std::find(kScriptDeviceNames.begin(), kScriptDeviceNames.end(), device) == kScriptDeviceNames.end()) {
                error = "on knows the devices phone, phone-wide and tablet, not \"" + device + "\"";
                return std::nullopt;
            }
            named = true;
            forThisOne = forThisOne || device == layoutDeviceName();
        }
        // Parsed before the device is considered, so a malformed inner line is also reported on
        // devices that would skip it.
        auto inner = ScriptLine::parse(std::string_view(line.rest).substr(colon + 1), line.number, error);
        if (!named || !inner) {
            // An inner line that came back null without an error gets one here, or runLines would
            // skip it silently.
            if (error.empty())
                error = kDeviceLineForm;
            return std::nullopt;
        }
        if (!forThisOne)
            return std::nullopt;
        line = std::move(*inner);
    }
    return line;
}

// The seconds of "wait SECONDS", if they can be read.
std::optional<double> waitSeconds(const std::vector<std::string>& arguments)
{
    double seconds = -1;
    const std::string& text = arguments.empty() ? std::string() : arguments[0];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must fill the argument: "1.5" gives 1.5, while "2s" stops before the end and is
    // refused. from_chars also reads "inf" and "nan", hence the finite test; 0 is allowed.
    if (arguments.size() != 1 || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0)
        return std::nullopt;
    return seconds;
}

} // namespace

ScriptReader ScriptPlayer::fileReader()
{
    return [](const std::filesystem::path& file, std::shared_ptr<ui::Window> window,
              std::string& error) -> std::unique_ptr<ScriptRun> {
        return fromFile(file, std::move(window), error);
    };
}

ScriptPlayer::ScriptPlayer(std::string text, std::shared_ptr<ui::Window> window, Report report)
    : driver_(std::move(window)), report_(std::move(report))
{
    addApplicationCommands(commands_);
    addExpectations(commands_);
    addLayoutCheck(commands_);
    addDoubleTapCheck(commands_);
    addKeyboardCheck(commands_);
    // Blank lines are kept, so a line's index plus one is its number in the script.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines_.push_back(std::move(line));
}

std::unique_ptr<ScriptPlayer> ScriptPlayer::fromFile(const std::filesystem::path& file,
                                                     std::shared_ptr<ui::Window> window, std::string& error,
                                                     Report report)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto player = std::make_unique<ScriptPlayer>(text.str(), std::move(window), std::move(report));
    player->file_ = file;
    if (auto resume = takeScriptResume(file)) {
        player->first_ = std::min(resume->nextLine, player->lines_.size());
        player->problemsBefore_ = resume->problems;
        std::fprintf(stderr, "[Script] relaunched: going on at line %zu\n", player->first_ + 1);
    }
    return player;
}

void ScriptPlayer::start()
{
    // Begins from the resumed position and count, so problems() covers both sides of a relaunch.
    next_ = first_;
    problems_ = problemsBefore_;
    finished_ = false;
    runLines();
}

void ScriptPlayer::relaunch(int number)
{
    if (file_.empty()) {
        report(number, "relaunch needs a script read from a file");
        return;
    }
    report(number, relaunchProgram(number, problems_, file_)); // back only when it could not
}

void ScriptPlayer::report(int number, const std::string& problem)
{
    ++problems_;
    const std::string text = "line " + std::to_string(number) + ": " + problem;
    if (report_)
        report_(text);
    else
        std::fprintf(stderr, "[Script] %s\n", text.c_str());
}

void ScriptPlayer::runLines()
{
    while (next_ < lines_.size()) {
        const int number = static_cast<int>(next_) + 1;
        std::string error;
        // The cursor moves on before the line runs, so after a wait the next call takes the
        // following line, not the wait again.
        auto line = ScriptLine::parse(lines_[next_++], number, error);
        if (line)
            line = lineForThisDevice(std::move(*line), error);
        if (!line) {
            if (!error.empty())
                report(number, error);
            continue;
        }
        if (line->command == "relaunch") {
            if (line->arguments.empty())
                relaunch(number);
            else
                report(number, "relaunch takes nothing");
            continue;
        }
        if (line->command == "wait") {
            const auto seconds = waitSeconds(line->arguments);
            if (!seconds) {
                report(number, "wait needs a number of seconds");
                continue;
            }
            // A wait does not go through commands_.run, so the commands are told of it here.
            commands_.noteWait(*line);
            wait_.start(base::Duration(*seconds), [this] { runLines(); });
            return;
        }
        const std::string problem = commands_.run(driver_, *line);
        if (!problem.empty())
            report(number, problem);
    }
    // Reached only when no line is left; a wait on the last line returns first, and its timer
    // leads back to here. These problems are reported under the last line's number.
    for (const auto& problem : commands_.finish())
        report(static_cast<int>(lines_.size()), problem);
    finished_ = true;
}

} // namespace shell
