/*
 * Plays a script line by line on a driven window until a wait hands the rest to a timer. start
 * resets the position and calls runLines, which runs commands at once, stops at a valid `wait` and
 * is called again by the timer. Problems are counted and reported without stopping the script.
 */
#include "platform/shell/ScriptPlayer.h"


#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace shell {

ScriptPlayer::ScriptPlayer(std::string text, std::shared_ptr<ui::Window> window, Report report)
    : driver_(std::move(window)), report_(std::move(report))
{
    // Blank and comment lines are stored too, so index + 1 stays the line number in the script.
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
    return std::make_unique<ScriptPlayer>(text.str(), std::move(window), std::move(report));
}

void ScriptPlayer::start()
{
    next_ = 0;
    finished_ = false;
    runLines();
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
        auto line = ScriptLine::parse(lines_[next_++], number, error);
        if (!line) {
            if (!error.empty())
                report(number, error);
            continue;
        }
        if (line->command == "wait") {
            double seconds = -1;
            // The reference extends the life of the temporary string, so from_chars' end pointer
            // stays comparable below.
            const std::string& text = line->arguments.empty() ? std::string() : line->arguments[0];
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (line->arguments.size() != 1 || ec != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(seconds) || seconds < 0) {
                report(number, "wait needs a number of seconds");
                continue;
            }
            // next_ already points past the wait, so the timer's call goes on with the following
            // line. finished_ stays false meanwhile.
            wait_.start(base::Duration(seconds), [this] { runLines(); });
            return;
        }
        const std::string problem = commands_.run(driver_, *line);
        if (!problem.empty())
            report(number, problem);
    }
    // What finish() returns is charged to the last line's number, and before finished_ is set, so
    // whoever waits for the end sees the full count.
    for (const auto& problem : commands_.finish())
        report(static_cast<int>(lines_.size()), problem);
    finished_ = true;
}

} // namespace shell
