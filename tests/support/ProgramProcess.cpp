/*
 * Spawns a child with an edited environment and its output sent to a log, then reaps it exactly
 * once. The constructor leaves either a live pid or -1 in pid_, and both kill() and waitForEnd()
 * put it back to -1 after reaping, so the destructor kills only a child still unreaped.
 */
#include "tests/support/ProgramProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace {

// The "=" keeps a dropped "HOME" from also matching "HOMEPAGE=x".
bool namesOneOf(const std::string& entry, const std::vector<std::string>& names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return entry.starts_with(name + "="); });
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::filesystem::path& log, const std::vector<std::string>& added,
                               const std::vector<std::string>& dropped)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!namesOneOf(*entry, dropped))
            environment.emplace_back(*entry);
    environment.insert(environment.end(), added.begin(), added.end());
    // These pointers lead into the strings of `environment`, which must not change until the spawn
    // is done.
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open: stderr copies the stdout that already points at the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ProgramProcess::~ProgramProcess()
{
    if (pid_ > 0)
        kill();
}

void ProgramProcess::kill()
{
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::optional<int> ProgramProcess::waitForEnd(int millis)
{
    // A pidfd turns readable when the process ends, giving a wait with a timeout that leaves the
    // status for waitpid.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    pollfd ready{pidfd, POLLIN, 0};
    const bool ended = pidfd >= 0 && ::poll(&ready, 1, millis) == 1;
    if (pidfd >= 0)
        ::close(pidfd);
    if (!ended) {
        kill();
        return std::nullopt;
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // Exit status 3 gives 3; SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
