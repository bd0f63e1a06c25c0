// A program ending with a request in flight must end, at once: the answer is
// dropped, and neither the network nor the main loop (which no longer turns)
// holds the process.
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

extern char** environ;

namespace {

using standin::Answer;

// A hang check, not a timing: the program ends in milliseconds, or never.
constexpr int kEndWithinMillis = 10000;

// The helper program with its stdin and stdout on pipes.
class Child {
public:
    Child(const std::string& baseUrl, const std::string& mode)
    {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = build_paths::requestAtExit();
        char* argv[] = {program.data(), const_cast<char*>(baseUrl.c_str()), const_cast<char*>(mode.c_str()),
                        nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~Child()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeStdin();
        if (stdout_ >= 0)
            ::close(stdout_);
    }

    bool started() const { return pid_ > 0; }
    void sayEnd() { (void)!::write(stdin_, "\n", 1); }

    // The exit status, or nothing when the program did not end in time (it
    // is killed then).
    std::optional<int> waitForEnd(int millis)
    {
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        pollfd ready{pidfd, POLLIN, 0};
        const bool ended = pidfd >= 0 && ::poll(&ready, 1, millis) == 1;
        if (pidfd >= 0)
            ::close(pidfd);
        if (!ended)
            ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (!ended)
            return std::nullopt;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // What the program wrote; once it has ended.
    std::string output()
    {
        std::string text;
        char buffer[256];
        ssize_t got;
        while ((got = ::read(stdout_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    void closeStdin()
    {
        if (stdin_ >= 0)
            ::close(stdin_);
        stdin_ = -1;
    }

    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
};

class RequestManagerExitThreadsTest : public StandInServerTest {};

TEST_F(RequestManagerExitThreadsTest, EndsWhileTheAnswerIsOnItsWay)
{
    auto hold = server().holdAnswers();
    Child child(baseUrl(), "held");
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(server().waitForHeldAnswers(1, 30.0));

    child.sayEnd();
    EXPECT_EQ(child.waitForEnd(kEndWithinMillis), 0);
    EXPECT_EQ(child.output(), "");
}

TEST_F(RequestManagerExitThreadsTest, EndsWhenTheAnswerArrivedButTheMainLoopNoLongerTurns)
{
    server().enqueue("lento", Answer::json({{"status", 0}}));
    Child child(baseUrl(), "answered");
    ASSERT_TRUE(child.started());

    EXPECT_EQ(child.waitForEnd(kEndWithinMillis), 0);
    EXPECT_EQ(child.output(), "");
    EXPECT_EQ(server().requestsFor("lento").size(), 1u);
}

} // namespace
