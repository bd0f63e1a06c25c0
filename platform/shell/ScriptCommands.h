#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class HeadlessDriver;

// One line of a script of player actions: the command word and its
// arguments, split at blanks ("double quotes" keep blanks inside).
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> arguments;

    // Empty for a blank line or a comment ("#"); `error` says what is wrong
    // with a line that cannot be read (an unclosed quote).
    static std::optional<ScriptLine> parse(std::string_view text, int number, std::string& error);
};

// The commands a script may use, by name, run on a driven window. A command
// returns an empty text when it did its work, else what went wrong (the
// player reports it with the line number and goes on). Built in:
//   pinch X Y SCALE     two fingers pinching about (X, Y) to SCALE
//   double-tap X Y      two taps in a row
//   share post|cancel   ends the share sheet on screen with Post or Cancel
// Main thread only.
class ScriptCommands {
public:
    using Handler = std::function<std::string(HeadlessDriver& driver, const std::vector<std::string>& arguments)>;

    // The built-in commands.
    ScriptCommands();

    // Adds or replaces a command.
    void add(const std::string& name, Handler handler);
    bool has(const std::string& name) const { return handlers_.contains(name); }
    // Runs the line; an unknown command is an error like any other.
    std::string run(HeadlessDriver& driver, const ScriptLine& line) const;

private:
    std::map<std::string, Handler> handlers_;
};

} // namespace shell
