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
#include "tests/support/ProgramProcess.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kShields = "com.kolvane.local.escudos1"; // 50 shields
constexpr int kPackShields = 50;
// A hang check: a run lasts its script (a few seconds) or dies sooner.
constexpr int kRunEndsWithinMillis = 60000;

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

    // The kolvane program, headless, stopping at `crashPoint` when one is named.
    std::unique_ptr<ProgramProcess> run(const std::filesystem::path& scriptPath, const std::string& crashPoint = {})
    {
        const std::string address = "127.0.0.1:" + std::to_string(server().port());
        std::vector<std::string> added;
        if (!crashPoint.empty())
            added.push_back(std::string(base::kCrashPointVariable) + "=" + crashPoint);
        return std::make_unique<ProgramProcess>(
            build_paths::program(),
            std::vector<std::string>{"--headless", "--data-dir", data().string(), "--server", address, "--run-seconds",
                                     "0", "--script", scriptPath.string(), "--store", "approve"},
            folder_ / "runs.log", added, std::vector<std::string>{base::kCrashPointVariable});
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
    // The products are priced soon after the login, well before the home's
    // data comes. A check answered is handled at once; the short wait after
    // it lets the purchase be finished and the queue written.
    const auto buying = script("buy.txt", std::string("expect-request escritorio\nstore buy ") + kShields +
                                              "\nexpect-request verifying_receipt\nwait 2\n");
    // At the next start a purchase left unfinished is checked again.
    const bool leftUnfinished = std::string(c.crashPoint).empty() ? c.killWhileAnswerHeld : true;
    const auto idle = script("idle.txt", leftUnfinished ? "expect-request verifying_receipt\nwait 2\n"
                                                        : "expect-request escritorio\nwait 2\n");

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
