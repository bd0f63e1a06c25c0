#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// An X display for window tests: a private Xvfb started once per test
// program on a display number it picks itself (-displayfd) and stopped at
// exit; failing that, the display the tests were started on.
class XvfbDisplay {
public:
    // Points DISPLAY at the display; false (with the reason) when there is none.
    static bool ensure(std::string& reason)
    {
        static XvfbDisplay display;
        reason = display.reason_;
        if (display.name_.empty())
            return false;
        ::setenv("DISPLAY", display.name_.c_str(), 1);
        return true;
    }

    ~XvfbDisplay()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

private:
    XvfbDisplay()
    {
        const std::string xvfb = findInPath("Xvfb");
        if (!xvfb.empty() && start(xvfb))
            return;
        if (const char* existing = std::getenv("DISPLAY"); existing && *existing) {
            name_ = existing;
            return;
        }
        if (reason_.empty())
            reason_ = "no DISPLAY and no Xvfb installed";
    }

    static std::string findInPath(std::string_view program)
    {
        const char* path = std::getenv("PATH");
        std::string_view dirs = path ? path : "/usr/bin:/bin";
        while (!dirs.empty()) {
            const auto colon = dirs.find(':');
            const auto dir = dirs.substr(0, colon);
            auto candidate = std::filesystem::path(dir) / program;
            if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
            dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        }
        return {};
    }

    bool start(const std::string& xvfb)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        // Everything the child needs is built before fork: only exec follows.
        const std::string fd = std::to_string(fds[1]);
        // -noreset: by default the server resets when its last client leaves,
        // and a window opened during that reset finds no display.
        const char* argv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            // The server goes with the test program, even one that crashed.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::execv(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            return false;
        }
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd readable{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && ::poll(&readable, 1, 10'000) > 0) {
            char buffer[16];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, size_t(n));
        }
        ::close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            reason_ = "Xvfb did not start";
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return false;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    pid_t pid_ = -1;
    std::string name_;
    std::string reason_;
};
