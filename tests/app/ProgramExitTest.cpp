// The program ends cleanly whatever is on screen. Each case runs the kolvane
// program headless against the stand-in server, plays a script that reaches
// a screen or an overlay (a text field being edited, a panel open over a
// list, a newspaper action's screen), and lets the program end with the
// script's last line: it must exit with status 0, and the sanitizers it was
// built with (ASan, UBSan, LeakSanitizer in the dev preset) must have
// nothing to report.
#include "tests/support/ProgramProcess.h"
#include "tests/support/StandInServerFixture.h"

#include "platform/base/FileUtils.h"
#include "platform/base/Paths.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A hang check: a run lasts its script (a few seconds) or ends sooner.
constexpr int kRunEndsWithinMillis = 120000;

struct ExitCase {
    std::string name;
    // The link the program is opened by (a newspaper action's screen opens
    // once the loading ends), or none.
    std::string link;
    // The player's actions (script lines), each screen's first line waiting
    // for it to show.
    std::string actions;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << c.name; }

// The home's data has come: the loading has ended (each check waits for its
// event, up to 30 s, however loaded the machine).
constexpr const char* kHomeReached = "expect-request escritorio\n";
// The screen's own request has been answered (its loading veil is gone).
const std::string kAnswered = "expect-no-view LoadingOverlay\n";
// An overlay grows in from its centre over half a second of the program's
// clock; a tap at its field waits for it to stand still.
constexpr const char* kGrownIn = "wait 1\n";
// A link's screen opens once the loading ends; whichever it is, it has
// shown by then (the run ends cleanly wherever it stands).
constexpr const char* kLinkFollowed = "wait 8\n";

// What a sanitizer or the C library prints when the end went wrong.
const char* const kReports[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "corrupted",
                                "double free", "was made again"};

class ProgramExitTest : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-exit-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder_ = pattern;
        // The save-game prompt (once per account) would cover the screens.
        base::setDataDirectory(data());
        const auto defaults = base::preferencesDirectory() / "defaults.json";
        base::setDataDirectory({});
        std::filesystem::create_directories(defaults.parent_path());
        std::ofstream(defaults) << R"({"SAVE_GAME_SAFELY_SHOWED": true})";
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "the run's output is kept in " << folder_ << "\n";
        else
            std::filesystem::remove_all(folder_);
    }

    std::filesystem::path data() const { return folder_ / "data"; }

    std::filesystem::path folder_;
    TestServer server_;
};

TEST_P(ProgramExitTest, TheProgramEndsCleanlyFromHere)
{
    const ExitCase& c = GetParam();
    const auto script = folder_ / "script.txt";
    std::ofstream(script) << c.actions << "wait 1\n";
    std::vector<std::string> arguments{"--headless", "--data-dir", data().string(), "--server",
                                       "127.0.0.1:" + std::to_string(server_.server().port()),
                                       "--run-seconds", "0", "--script", script.string()};
    if (!c.link.empty()) {
        arguments.push_back("--open-url");
        arguments.push_back(c.link);
    }
    const auto log = folder_ / "run.log";
    ProgramProcess program(build_paths::program(), arguments, log);
    ASSERT_TRUE(program.started());
    const auto end = program.waitForEnd(kRunEndsWithinMillis);
    ASSERT_TRUE(end) << "the program did not end";
    EXPECT_EQ(*end, 0);
    const std::string output = base::readFile(log).value_or("");
    for (const char* report : kReports)
        EXPECT_EQ(output.find(report), std::string::npos) << report << " in\n" << output;
}

std::string newspaperLink(int action) { return "kolvane://periodico_" + std::to_string(action); }

std::vector<ExitCase> exitCases()
{
    std::vector<ExitCase> cases = {
        {"Home", "", kHomeReached},
        {"BidPanelOverTheMarket", newspaperLink(4),
         "expect-label \"Pujar\"\n" + kAnswered + "tap-label \"Pujar\"\nexpect-view AuctionBidOverlay\n"},
        {"BankDepositBeingEdited", newspaperLink(8), "expect-label \"Ingresar todo\"\n" + kAnswered + "tap 107 243\ntype 12\n"},
        {"BankWithdrawalBeingEdited", newspaperLink(8), "expect-label \"Ingresar todo\"\n" + kAnswered + "tap 107 383\ntype 5\n"},
        {"PromotionCodeBeingEdited", newspaperLink(19), "expect-view PromotionCodeOverlay\n" + kAnswered + kGrownIn + "tap 160 234\ntype KOLV\n"},
    };
    static const char* const tabs[] = {"HomeTab", "ClubTab", "FinancesTab", "ShopTab", "MoreTab"};
    for (int tab = 0; tab < 5; ++tab)
        cases.push_back({tabs[tab], "", std::string(kHomeReached) + "tab " + std::to_string(tab) + "\nwait 2\n"});
    for (int action = 1; action <= 25; ++action)
        cases.push_back({"NewspaperAction" + std::to_string(action), newspaperLink(action),
                         std::string(kLinkFollowed) + "wait 2\n"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramExitTest, ::testing::ValuesIn(exitCases()),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

} // namespace
