#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace shell {

// A script's "relaunch": the player leaves the game and opens it again. The
// application ends as leaving it ends it (to the background, then ended if
// it would stay alive there), and the program starts again, the same
// process with the same arguments, its script going on after that line
// with the problems found so far still counted.

// Ends the application and starts the program again; returns only when that
// could not be done, saying why.
std::string relaunchProgram(int line, int problems, const std::filesystem::path& script);

// Leaves the program's next start (this process's, once it has started
// again) the script's resume: going on at the line after `line`.
bool leaveScriptResume(int line, int problems, const std::filesystem::path& script);

// Where a relaunched program's script goes on.
struct ScriptResume {
    std::size_t nextLine = 0; // index of the first line to run
    int problems = 0;         // found before the relaunch
};
// The resume left for this script by the run before; taken once (a second
// call, or another script, finds none).
std::optional<ScriptResume> takeScriptResume(const std::filesystem::path& script);

} // namespace shell
