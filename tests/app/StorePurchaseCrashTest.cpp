// A purchase survives the program dying at its worst moments. The program
// runs headless against one stand-in server kept across its runs, buys
// shields, is killed (SIGKILL) at a point of the table and started again:
// each purchase is credited exactly once, the queue ends empty and the
// receipt keeps every purchase.
#include "Managers/StoreKitManager.h"
#include "platform/base/Base64.h"
#include "platform/base/CrashPoint.h"
#include "platform/base/FileUtils.h"
#include "platform/base/Json.h"
#include "platform/device/StoreStandIn.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kShields = "com.kolvane.local.escudos1"; // 50 shields
constexpr int kPackShields = 50;
// A hang check: a run lasts its script (a few seconds) or dies sooner.
constexpr int kRunEndsWithinMillis = 60000;

// The kolvane program, headless, with its output in a log file.
class Program {
public:
    Program(const std::vector<std::string>& arguments, const std::string& crashPoint, const std::filesystem::path& log)
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            if (!std::string(*entry).starts_with(std::string(base::kCrashPointVariable) + "="))
                environment.emplace_back(*entry);
        if (!crashPoint.empty())
            environment.push_back(std::string(base::kCrashPointVariable) + "=" + crashPoint);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        std::vector<std::string> all{KOLVANE_PROGRAM};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program()
    {
        if (pid_ > 0)
            kill();
    }

    bool started() const { return pid_ > 0; }
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // How it ended: its exit status, 128 + the signal that ended it, or
    // nothing when it did not end in time (it is killed then).
    std::optional<int> waitForEnd(int millis)
    {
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
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
};

struct CrashCase {
    const char* name;
    // The crash point the program stops at; empty: killed from here.
    const char* crashPoint;
    // Killed from here once the server has credited the purchase and while
    // its answer is held back.
    bool killWhileAnswerHeld;
};

std::ostream& operator<<(std::ostream& out, const CrashCase& c) { return out << c.name; }

class StorePurchaseCrashTest : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-crash-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder_ = pattern;
        std::filesystem::create_directories(data());
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "runs' output kept in " << folder_ << "\n";
        else
            std::filesystem::remove_all(folder_);
    }

    std::filesystem::path data() const { return folder_ / "data"; }

    std::filesystem::path script(const std::string& name, const std::string& text)
    {
        const auto path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    std::unique_ptr<Program> run(const std::filesystem::path& scriptPath, const std::string& crashPoint = {})
    {
        const std::string address = "127.0.0.1:" + std::to_string(server().port());
        return std::make_unique<Program>(std::vector<std::string>{"--headless", "--data-dir", data().string(), "--server",
                                                                  address, "--run-seconds", "0", "--script",
                                                                  scriptPath.string(), "--store", "approve"},
                                         crashPoint, folder_ / "runs.log");
    }

    Json queuedTransactions() const
    {
        const auto text = base::readFile(data() / "store" / "queue.json");
        return text ? base::tryParseJson(*text).value("transactions", Json::array()) : Json::array();
    }

    Json receiptPurchases() const
    {
        const auto text = base::readFile(data() / "store" / "receipt.json");
        if (!text)
            return Json::array();
        const auto payload = base::base64Decode(base::tryParseJson(*text).value("payload", ""));
        return payload ? base::tryParseJson(*payload).value("purchases", Json::array()) : Json::array();
    }

    standin::StandInServer& server() { return server_.server(); }

    std::filesystem::path folder_;
    TestServer server_;
};

TEST_P(StorePurchaseCrashTest, APurchaseKilledAtThisPointIsCreditedOnceAfterTheNextStart)
{
    const CrashCase& c = GetParam();
    // The products are priced about half a second after the login.
    const auto buying = script("buy.txt", std::string("wait 3\nstore buy ") + kShields + "\nwait 4\n");
    const auto idle = script("idle.txt", "wait 9\n");

    if (c.killWhileAnswerHeld)
        server().purchases().setAnswerDelay(60);
    {
        auto program = run(buying, c.crashPoint);
        ASSERT_TRUE(program->started());
        if (c.killWhileAnswerHeld) {
            for (int i = 0; i < 600 && server().purchases().credits().empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ASSERT_EQ(server().purchases().credits().size(), 1u);
            program->kill();
        } else {
            const auto end = program->waitForEnd(kRunEndsWithinMillis);
            ASSERT_TRUE(end);
            EXPECT_EQ(*end, std::string(c.crashPoint).empty() ? 0 : 128 + SIGKILL) << "the crash point was not reached";
        }
    }
    const Json bought = receiptPurchases();
    ASSERT_EQ(bought.size(), 1u) << "the store approved the purchase";

    server().purchases().setAnswerDelay(0);
    {
        auto program = run(idle);
        ASSERT_TRUE(program->started());
        EXPECT_EQ(program->waitForEnd(kRunEndsWithinMillis), 0);
    }

    const auto credits = server().purchases().credits();
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].transactionId, bought[0]["transaction_id"]);
    EXPECT_EQ(server().purchases().creditedShields(), kPackShields);
    EXPECT_TRUE(queuedTransactions().empty()) << queuedTransactions().dump();
    EXPECT_EQ(receiptPurchases(), bought);
}

INSTANTIATE_TEST_SUITE_P(
    Points, StorePurchaseCrashTest,
    ::testing::Values(CrashCase{"NoCrash", "", false},
                      CrashCase{"ApprovedCheckNotSent", device::StoreStandIn::kCrashBeforePurchasedReported, false},
                      CrashCase{"QueueWrittenNotRenamed", "store-queue-rename-purchased", false},
                      CrashCase{"CreditedAnswerHeldBack", "", true},
                      CrashCase{"AnsweredNotFinished", StoreKitManager::kCrashBeforeFinish, false},
                      CrashCase{"FinishWrittenNotRenamed", "store-queue-rename-finished", false}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

} // namespace
