#include "platform/shell/script/ScriptRelaunch.h"

#include "platform/ui/Application.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace shell {
namespace {

constexpr const char* kResumeVariable = "KOLVANE_SCRIPT_RESUME";

// The program's own command line, as it was started.
std::vector<std::string>& commandLine()
{
    static std::vector<std::string> arguments;
    return arguments;
}

int& relaunchLine()
{
    static int line = 0;
    return line;
}

// Set while the process's end is to start the program again.
bool& relaunchArmed()
{
    static bool armed = false;
    return armed;
}

std::vector<std::string> readCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}

// Run by the process's exit, once the application and the program have
// ended as they always do (their files written): the program starts again
// in this process.
void startAgain()
{
    if (!relaunchArmed())
        return;
    std::vector<char*> argv;
    for (auto& argument : commandLine())
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fprintf(stderr, "[Script] relaunching the program\n");
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "[Script] line %d: the program could not start again: %s\n", relaunchLine(),
                 std::strerror(errno));
    std::fflush(nullptr);
    std::_Exit(1);
}

std::string canonicalText(const std::filesystem::path& script)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(script, error);
    return (error ? script : canonical).string();
}

} // namespace

bool leaveScriptResume(int line, int problems, const std::filesystem::path& script)
{
    const std::string resume = std::to_string(line) + "\t" + std::to_string(problems) + "\t" + canonicalText(script);
    return ::setenv(kResumeVariable, resume.c_str(), 1) == 0;
}

std::string relaunchProgram(int line, int problems, const std::filesystem::path& script)
{
    commandLine() = readCommandLine();
    if (commandLine().empty())
        return "relaunch cannot read the program's command line";
    relaunchLine() = line;
    static const bool registered = std::atexit(startAgain) == 0;
    if (!registered || !leaveScriptResume(line, problems, script))
        return "relaunch cannot start the program again";
    relaunchArmed() = true;
    auto& application = ui::Application::shared();
    application.enterBackground();
    application.terminate();
    // The application ends the process through its exit handler; without one
    // (a test's application) it goes on, and so does the script.
    relaunchArmed() = false;
    ::unsetenv(kResumeVariable);
    return "the application did not end, so it cannot start again";
}

std::optional<ScriptResume> takeScriptResume(const std::filesystem::path& script)
{
    const char* value = std::getenv(kResumeVariable);
    if (!value)
        return std::nullopt;
    std::istringstream fields{std::string(value)};
    std::string line, problems, path;
    std::getline(fields, line, '\t');
    std::getline(fields, problems, '\t');
    std::getline(fields, path);
    ::unsetenv(kResumeVariable);
    if (path != canonicalText(script))
        return std::nullopt;
    try {
        const long next = std::stol(line);
        const int found = std::stoi(problems);
        if (next < 1 || found < 0)
            return std::nullopt;
        return ScriptResume{static_cast<std::size_t>(next), found};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace shell
