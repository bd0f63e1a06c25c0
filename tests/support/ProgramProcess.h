#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A program run as its own process (the kolvane program, for the tests that
// kill it or watch it end), with its output appended to a log file.
class ProgramProcess {
public:
    // Starts `program` with `arguments`, in this process's environment less
    // the variables named in `dropped`, plus `added` ("NAME=value").
    ProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& log, const std::vector<std::string>& added = {},
                   const std::vector<std::string>& dropped = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Ends it with SIGKILL and waits for it.
    void kill();
    // How it ended: its exit status, 128 + the signal that ended it, or
    // nothing when it did not end within `millis` (it is killed then).
    std::optional<int> waitForEnd(int millis);

private:
    pid_t pid_ = -1;
};
