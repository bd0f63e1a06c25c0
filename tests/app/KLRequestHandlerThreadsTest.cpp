#include "tests/screens/framework/KLRequestHandlerTestSupport.h"

#include "Managers/AppConfigManager.h"
#include "Managers/AssistantCoach.h"
#include "Managers/EmployeeManager.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/LeagueManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/KLLocalNotificationsSon.h"
#include "platform/device/LocalNotificationCenter.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/support/StandInServerFixture.h"

#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

using standin::Answer;

// The status policy installed in the request manager, against the stand-in
// server over loopback.
class KLRequestHandlerThreadsTest : public RequestHandlerTest {
protected:
    void SetUp() override
    {
        RequestHandlerTest::SetUp();
        VSMRequestManager& manager = VSMRequestManager::sharedManager();
        manager.setURLBase(testServer_.baseUrl());
        manager.setShowLog(false);
        // One shared handler fills both roles, so judging an answer and driving the spinner share
        // the same state.
        manager.setErrorHandler(KLRequestHandler::sharedHandler());
        manager.setLoadingHandler(KLRequestHandler::sharedHandler());
    }

    standin::StandInServer& server() { return testServer_.server(); }

    // What the caller saw: nothing, or the answer together with what was
    // already on screen and in the user record when its callback ran.
    struct CallerView {
        bool called = false;
        std::string shownAtCallback;
        int budgetAtCallback = -1;
    };

    // Sends one request with default handling, which leaves it to the status policy whether the
    // callback runs. If it does not, the returned view keeps called false and the budget at -1.
    CallerView request(const std::string& script)
    {
        // Shared ownership keeps the view alive for a callback that would come after this method
        // has returned.
        auto view = std::make_shared<CallerView>();
        // Counted before sending, so that waiting for one more means this request and not an
        // earlier one in the same test.
        const std::size_t before = server().requestCount();
        VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
            script, std::nullopt, true, [this, view](const Json&) {
                view->called = true;
                view->shownAtCallback = shownMessage();
                view->budgetAtCallback = UserManager::sharedManager().budget();
            });
        EXPECT_TRUE(server().waitForRequests(before + 1, 5.0));
        // Has to come before the copy is returned; a callback still waiting on the main loop would
        // otherwise be missing from it.
        settle();
        return *view;
    }

    // Until every request has ended and what it posted to the main thread
    // has run.
    void settle()
    {
        // Reaching zero pending requests is not enough, since the last of them may have just
        // posted work to the main thread; the extra turn of the loop runs it. A timeout is
        // recorded as a failure but does not stop the test.
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }

    TestServer testServer_;
};

struct StatusCase {
    const char* name;
    Json answer;
    // Written as the message type, a colon and the text, so a message without text still shows as
    // 1 and a colon. Custom messages carry a prefix.
    std::string shown; // shownMessage() afterwards
    // Compared as an ordered list: the fakeView case needs its spinner call second.
    std::vector<std::string> appCalls;
    int regenerations;
    bool callerCalled;
};

const Json kFootballer = {{"id", 77}, {"nombre", "Ruiz"}, {"posicion", 3}, {"nivel", 4}};

// Shows which part of an answer decides. Statuses -2, 5 and 7 come without text and end in the
// general message of type 1, while -3 with the text Later shows 1:Later. Statuses 2, 3, 4, 22 and
// -4 get their wording without any from the server. Status 601 reaches the caller with nothing on
// screen, -1000 neither reaches it nor shows anything. A status sent as the text 2 counts as the
// number, a missing one counts as success, and an answer that is an array is withheld from the
// caller.
const std::vector<StatusCase>& statusCases()
{
    // Built once, on the first call, and returned by reference, so the loop works on the same
    // table without copying its JSON.
    static const std::vector<StatusCase> cases = {
        {"ok", {{"status", 0}}, "", {}, 0, true},
        {"ok100", {{"status", 100}}, "", {}, 0, true},
        {"info", {{"status", 99}, {"mensaje", "Saved"}}, "99:Saved", {}, 0, true},
        {"error", {{"status", 1}, {"mensaje", "Bad name"}}, "1:Bad name", {}, 0, false},
        {"errorWithoutText", {{"status", 1}}, "1:", {}, 0, false},
        {"infoWithoutText", {{"status", 99}}, "99:", {}, 0, true},
        {"cheater", {{"status", -4}}, "-4:Cheaters cannot leave", {}, 0, false},
        {"unknownMinus2", {{"status", -2}}, "1:Something went wrong", {}, 0, false},
        {"noCash", {{"status", 2}}, "2:Not enough cash", {}, 0, false},
        {"noShields", {{"status", 3}}, "3:Not enough shields", {}, 0, false},
        {"noEnergy", {{"status", 4}}, "4:No energy", {}, 0, false},
        {"status5", {{"status", 5}}, "1:Something went wrong", {}, 0, false},
        {"noCashAuction", {{"status", 22}}, "22:Not enough cash", {}, 0, false},
        {"maintenance", {{"status", -1}, {"titulo", "Paro"}}, "", {"maintenance:Paro"}, 0, false},
        {"regenerate", {{"status", -5}}, "", {}, 1, false},
        {"fakeView", {{"status", -6}}, "", {"fakeView", "stopFakeSpinner"}, 0, false},
        {"obsolete", {{"status", -7}}, "", {"obsolete"}, 0, false},
        {"callerMessage601", {{"status", 601}}, "", {}, 0, true},
        {"callerMessage607", {{"status", 607}}, "", {}, 0, true},
        {"footballer", {{"status", 605}, {"mensaje", "Improved"}, {"datos", {{"jugador", kFootballer}}}},
         "custom 605:Improved", {}, 0, true},
        {"loginPrize", {{"status", 604}, {"mensaje", "A gift"}}, "1:A gift", {}, 0, true},
        {"silent", {{"status", -1000}}, "", {}, 0, false},
        {"unknownWithoutText", {{"status", 7}}, "1:Something went wrong", {}, 0, false},
        {"unknownNegative", {{"status", -3}, {"mensaje", "Later"}}, "1:Later", {}, 0, false},
        {"statusAsText", {{"status", "2"}}, "2:Not enough cash", {}, 0, false},
        {"statusMissing", {{"datos", 1}}, "", {}, 0, true},
        {"notADictionary", Json::array({1, 2}), "", {}, 0, false},
    };
    return cases;
}

TEST_F(KLRequestHandlerThreadsTest, StatusTableEndToEnd)
{
    for (const auto& c : statusCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so messages, calls and counts left by the previous row have
        // to go before the next is judged.
        for (const auto& message : messages())
            message->removeFromSuperview();
        appCalls.clear();
        regenerations = 0;
        server().enqueue("liga", Answer::json(c.answer));

        const CallerView caller = request("liga");

        EXPECT_EQ(caller.called, c.callerCalled);
        EXPECT_EQ(shownMessage(), c.shown);
        EXPECT_EQ(appCalls, c.appCalls);
        EXPECT_EQ(regenerations, c.regenerations);
        if (caller.called) { // what the status shows is on screen before the callback
            // Equal to the final text, which means the message was up before the callback and
            // nothing else was shown after it.
            EXPECT_EQ(caller.shownAtCallback, c.shown);
        }
    }
}

TEST_F(KLRequestHandlerThreadsTest, UserRecordIsAppliedBeforeTheCallback)
{
    server().enqueue("escritorio", Answer::json({{"status", 0}, {"usuario", {{"id", "3"}, {"presupuesto", "2500"}}}}));
    const CallerView caller = request("escritorio");
    ASSERT_TRUE(caller.called);
    // The server sends the budget as text, and the callback already reads it as the number 2500.
    EXPECT_EQ(caller.budgetAtCallback, 2500);
}

// Without default handling the answer reaches its caller as it came: the
// caller decides, and hands it back to have it applied and judged.
TEST_F(KLRequestHandlerThreadsTest, AnAnswerWithoutDefaultHandlingIsAppliedOnlyWhenHandedBack)
{
    // A known starting value: still reading 100 in the callback proves that the 2500 in the answer
    // has not been applied.
    UserManager::sharedManager().setBudget(100);
    server().enqueue("escritorio", Answer::json({{"status", 3}, {"usuario", {{"id", "3"}, {"presupuesto", "2500"}}}}));
    std::optional<Json> received;
    int budgetAtCallback = -1;
    // Calls the manager directly because request() asks for default handling, while this test
    // needs it off.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs("escritorio", std::nullopt, false,
                                                                [&](const Json& answer) {
                                                                    received = answer;
                                                                    budgetAtCallback =
                                                                        UserManager::sharedManager().budget();
                                                                });
    ASSERT_TRUE(runUntil([&] { return received.has_value(); }, 10.0));
    EXPECT_EQ(budgetAtCallback, 100);
    EXPECT_EQ(shownMessage(), "");

    // True is returned even though status 3 puts up an error message, so the result must not be
    // read as the status being a success.
    EXPECT_TRUE(KLRequestHandler::checkAnswer(*received));
    EXPECT_EQ(UserManager::sharedManager().budget(), 2500);
    EXPECT_EQ(shownMessage(), "3:Not enough shields");
}

// The retry of a 449 runs on the main thread and is judged there: its answer
// is applied once, still before the callback.
TEST_F(KLRequestHandlerThreadsTest, ARetriedAnswerIsAppliedOnceBeforeTheCallback)
{
    // Queued answers for a script are used in order: the first attempt gets the 449 and the retry
    // gets the real answer.
    server().enqueue("escritorio", Answer::raw(449, "text/html", "<html>busy</html>"));
    server().enqueue("escritorio", Answer::json({{"status", 99},
                                                 {"mensaje", "Saved"},
                                                 {"usuario", {{"id", "3"}, {"presupuesto", "2500"}}}}));
    // Counts changes to the budget, because a record applied twice would end with the same value
    // and go unnoticed.
    int budgetSets = 0;
    auto counting = UserManager::sharedManager().observe("budget", [&](const std::string&) { budgetSets++; });
    const CallerView caller = request("escritorio");
    // Two arrivals confirm that the retry went out. The caller's view was copied before this line,
    // so its callback must already have run while request() was settling.
    ASSERT_TRUE(server().waitForRequests(2, 5.0));
    settle();

    ASSERT_TRUE(caller.called);
    EXPECT_EQ(caller.budgetAtCallback, 2500);
    EXPECT_EQ(caller.shownAtCallback, "99:Saved");
    // One message and one budget change together rule out the answer being judged a second time.
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(budgetSets, 1);
}

TEST_F(KLRequestHandlerThreadsTest, SessionRegenerationSwitchesBackgroundExecutionOffFirst)
{
    server().enqueue("liga", Answer::json({{"status", -5}}));
    request("liga");
    EXPECT_EQ(regenerations, 1);
    // Looks at the value recorded at the moment of regeneration; checking the setting afterwards
    // could not tell which of the two came first.
    EXPECT_FALSE(backgroundAllowedAtRegeneration);
}

// A failed request: one report to the server and one message per 10 s.
TEST_F(KLRequestHandlerThreadsTest, FailureReportsAreThrottledOnTheClock)
{
    UserManager::sharedManager().setUserId("501");
    UserManager::sharedManager().setLang("es");
    auto fail = [this] {
        server().enqueue("liga", Answer::html(500, "<html>down</html>"));
        // Taken before the request, since the report may already arrive while request() is
        // settling.
        const std::size_t reportsBefore = server().requestsFor(KLRequestHandler::kLogScript).size();
        EXPECT_FALSE(request("liga").called);
        // A report, when one is sent, is a request of its own.
        runUntil([&] { return server().requestsFor(KLRequestHandler::kLogScript).size() > reportsBefore; }, 1.0);
        settle();
    };

    fail();
    // Stops here if no report came, as the next lines read the first one.
    ASSERT_EQ(server().requestsFor(KLRequestHandler::kLogScript).size(), 1u);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(shownMessage(), "1:Something went wrong");
    const auto report = server().requestsFor(KLRequestHandler::kLogScript)[0];
    EXPECT_EQ(report.field("tipo_error"), "KL_ERROR_PHP");
    // For an HTTP failure the code is the response status, sent as text.
    EXPECT_EQ(report.field("codigo_error"), "500");
    EXPECT_NE(report.field("descripcion").find("liga.php"), std::string::npos);
    EXPECT_EQ(report.field("id_usuario"), "501");
    EXPECT_EQ(report.field("idioma"), "es");
    EXPECT_TRUE(report.form.count("deviceuid"));
    EXPECT_TRUE(report.form.count("llaveroUUID"));

    // Three seconds after the first failure is inside the ten second window, so neither count
    // rises.
    advance(3);
    fail();
    EXPECT_EQ(server().requestsFor(KLRequestHandler::kLogScript).size(), 1u);
    EXPECT_EQ(messages().size(), 1u);

    // This is only eight seconds after the throttled failure. A second report therefore shows that
    // the window runs from the last failure reported and that a suppressed one does not extend it.
    advance(8); // 11 s after the first
    fail();
    EXPECT_EQ(server().requestsFor(KLRequestHandler::kLogScript).size(), 2u);
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(KLRequestHandlerThreadsTest, TransportFailureIsReportedWithItsCode)
{
    server().enqueue("liga", Answer::dropConnection());
    EXPECT_FALSE(request("liga").called);
    // The report is a separate request and may arrive after request() has returned, so it is
    // waited for before it is read.
    ASSERT_TRUE(runUntil([&] { return !server().requestsFor(KLRequestHandler::kLogScript).empty(); }, 30.0));
    settle();
    const auto report = server().requestsFor(KLRequestHandler::kLogScript)[0];
    // Where no HTTP response exists, the same field carries the network error code; the user still
    // sees the general message.
    EXPECT_EQ(report.field("codigo_error"), std::to_string(net::ErrorCode::NetworkConnectionLost));
    EXPECT_EQ(shownMessage(), "1:Something went wrong");
}

TEST_F(KLRequestHandlerThreadsTest, SpinnerFollowsTheDownloadAndTheLastExchangeIsKept)
{
    handler().setShowLoadingOverlay(true);
    server().enqueue("liga", Answer::json({{"status", 0}, {"datos", 1}}));
    request("liga");
    auto spinner = handler().loadingOverlay();
    ASSERT_TRUE(spinner);
    // The request has ended but the fixture's clock has not moved, so the spinner is still up.
    // Half a second later it is gone.
    EXPECT_TRUE(spinner->isShowing());
    advance(0.5);
    EXPECT_FALSE(spinner->isShowing());

    ASSERT_TRUE(handler().lastRequest());
    EXPECT_NE(handler().lastRequest()->find("liga.php"), std::string::npos);
    // The keys come back in alphabetical order, not as written above, because the JSON library
    // sorts an object's keys.
    EXPECT_EQ(handler().lastResponse(), R"({"datos":1,"status":0})");
}

// The user record's own refresh asks for no spinner and bypasses the status
// messages, and its answer is applied.
TEST_F(KLRequestHandlerThreadsTest, RefreshOfTheUserRecordShowsNoSpinner)
{
    installCoreWiring();
    handler().setShowLoadingOverlay(true);
    // Under default handling status 1 puts up a message, as the status table shows. An empty
    // screen below therefore proves that the refresh went round the policy, and the 12 shields
    // that its record was still applied.
    server().enqueue("usuario_refresh", Answer::json({{"status", 1}, {"usuario", {{"escudos", 12}}}}));

    UserManager::sharedManager().refreshUserInfo();
    ASSERT_TRUE(server().waitForRequests(1, 5.0));
    settle();

    EXPECT_EQ(UserManager::sharedManager().shields(), 12);
    EXPECT_FALSE(handler().loadingOverlay());
    EXPECT_EQ(shownMessage(), "");
    // The refresh must take its entry off the exception list when it ends, or later requests could
    // find it there.
    EXPECT_TRUE(handler().arrayRequestsWithoutSpinner().empty());
}

// The refresh applies its own answer: one that comes while the
// configuration is being loaded again waits for it (never read against it
// before), and its employees are applied with or without a user record.
TEST_F(KLRequestHandlerThreadsTest, ARefreshLosesNothingAndWaitsForAConfigurationBeingLoaded)
{
    installCoreWiring();
    const Json coach = {{"1", {{"imagen", "coach_7.png"}, {"imagen_mini", "coach_7_mini.png"}, {"nombre", "Coach"}}}};
    const struct {
        const char* name;
        Json answer;
        // Shields expected once the configuration is loaded. The second case has no user record,
        // so they stay at 0 and the coach's picture alone shows that the answer was applied.
        int shields;
    } cases[] = {
        {"a record with employees", {{"status", 0}, {"usuario", {{"escudos", 12}}}, {"empleados", coach}}, 12},
        {"employees alone", {{"status", 0}, {"empleados", coach}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both managers are emptied for each case, otherwise the coach applied by the first would
        // satisfy the checks of the second.
        UserManager::sharedManager().resetValues();
        EmployeeManager::sharedManager().loadEmployeesWithDictionary(Json::object());
        // Marks the configuration as still loading before the refresh is sent, which is what makes
        // its answer wait.
        AppConfigManager::sharedManager().setIsLoaded(false);
        server().enqueue("usuario_refresh", Answer::json(c.answer));
        const std::size_t before = server().requestCount();
        UserManager::sharedManager().refreshUserInfo();
        ASSERT_TRUE(server().waitForRequests(before + 1, 5.0));
        settle();
        // The answer has arrived and the loop has settled, so a value of 0 means it is being held
        // back, not that it is late. With employees alone this holds either way, and the picture
        // check below decides.
        EXPECT_EQ(UserManager::sharedManager().shields(), 0) << "read before the configuration";
        EXPECT_NE(EmployeeManager::sharedManager().assistantCoach()->imageName(), "coach_7.png");

        // Releases the waiting answer within the call itself: the loop is not run again before the
        // results are read.
        AppConfigManager::sharedManager().setIsLoaded(true);
        EXPECT_EQ(UserManager::sharedManager().shields(), c.shields);
        EXPECT_EQ(EmployeeManager::sharedManager().assistantCoach()->imageName(), "coach_7.png");
    }
}

// A user record with a new league stamp, its squad and its league, through
// the status policy: the squad in place order, the reminders of its running
// countdowns on the device, the league state derived.
TEST_F(KLRequestHandlerThreadsTest, AUserRecordBringsTheSquadItsRemindersAndTheLeague)
{
    installCoreWiring();
    // The account screen's defaults: every notification switch on but energy's.
    for (const char* key : {"klocalNotificationImprovement", "klocalNotificationTraining", "klocalNotificationLeague"})
        base::UserDefaults::standard().setBool(true, key);
    // The texts have to be in place before the answer comes, because reminder bodies are filled
    // from them at scheduling. The first parameter becomes the footballer's name, the second the
    // level being reached: level 4 in the record gives level 5 in the text.
    I18nManager::sharedManager().textsDownloaded(
        {{"notif_push", {{"mejora_ok", "&PARAM1& is level &PARAM2&"}, {"entrenamiento_ok", "&PARAM1& trained"},
                         {"juega_ahora", "Play"}}},
         {"comun", {{"ver", "See"}}}},
        Json::array());
    // The order of the keys differs from the field places 7, 1 and 2, so the expected ids 2, 3, 1
    // can come only from sorting. Two footballers have a running countdown and the third has none.
    const Json squad = {
        {"a", {{"id", 1}, {"nombre", "Ruiz"}, {"posicion", 3}, {"id_pos_campo", 7}, {"nivel", 4}, {"convocado", 3},
               {"countdown_mejora", 600}}},
        {"b", {{"id", 2}, {"nombre", "Sanz"}, {"posicion", 1}, {"id_pos_campo", 1}, {"convocado", 4},
               {"countdown_entrenamiento", 120}}},
        {"c", {{"id", 3}, {"nombre", "Vera"}, {"posicion", 2}, {"id_pos_campo", 2}, {"convocado", "1"}}},
    };
    // The user's side of the last match, read as the own squad for its kits.
    const Json matchSquad = {{"x", {{"id", 11}, {"nombre", "Ruiz"}, {"countdown_mejora", 50}}},
                             {"y", {{"id", 12}, {"countdown_entrenamiento", 40}}}};
    // The league countdown of 3600 and the calendar's 3000 differ on purpose: the first belongs to
    // the next round, the second to the reminder for key j3.
    const Json league = {
        {"usuario_ligas", {{"division", 2}, {"grupo", 4}, {"posicion", 6}, {"premium", 0}}},
        {"datos",
         {{"estado", 2}, {"subestado", 2}, {"directo", 1}, {"jornada_actual", 3}, {"id_liga", "L77"},
          {"countdown", 3600}, {"clasificacion", Json::array({{{"id", 501}, {"ptos", 6}}})},
          {"calendario", {{{"contador", 3000}, {"texto", "Round 3"}, {"key", "j3"}}}},
          {"jornadas",
           {{"1", {{"p1", {{"local", {{"id", 501}}}}}}},
            {"2", {{"ultimo_partido",
                    {{"datos", {{"local", {{"id_equipo", 14}, {"nombre", "Mine"}, {"plantilla", matchSquad}}},
                                {"visitante", {{"id_equipo", 3}, {"nombre", "Theirs"}}}}}}}}},
            {"3", Json::object()}}}}}};
    server().enqueue("escritorio",
                     Answer::json({{"status", 0},
                                   {"usuario", {{"id", "501"}, {"id_equipo", 14}, {"plantilla", squad},
                                                {"ligas_last_update", 7}, {"ligas", league}}}}));
    // Taken before the request and compared exactly with the fire dates, which relies on the clock
    // standing still while the answer is handled.
    const double now = base::now();
    ASSERT_TRUE(request("escritorio").called);

    const auto& footballers = UserManager::sharedManager().footballersList();
    ASSERT_TRUE(footballers);
    std::vector<int> ids;
    for (const auto& f : footballers->allFootballers())
        ids.push_back(f->idUserFootballer());
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1})) << "keeper, defender, midfielder";

    std::map<std::string, std::pair<double, std::string>> pending;
    for (const auto& n : device::LocalNotificationCenter::shared().scheduledLocalNotifications())
        pending[n.userInfo.value("type", "?")] = {n.fireDate, n.alertBody};
    using Due = std::pair<double, std::string>;
    // Comparing the whole map also catches extra entries. Had the match squad been scheduled,
    // reminders for footballers 11 and 12 would appear here.
    EXPECT_EQ(pending, (std::map<std::string, Due>{{"improvement_notification_1", Due{now + 600, "Ruiz is level 5"}},
                                                   {"training_notification_2", Due{now + 120, "Sanz trained"}},
                                                   {"push_ligas_j3", Due{now + 3000, "Round 3"}}}))
        << "the match's squad schedules nothing";

    LeagueManager& leagues = LeagueManager::sharedManager();
    EXPECT_EQ(leagues.lastUpdateLeague(), 7);
    EXPECT_EQ(leagues.leagueStatus(), LeagueManager::kStatusRunning);
    EXPECT_EQ(leagues.leagueSubstatus(), LeagueManager::kSubstatusReady);
    EXPECT_EQ(leagues.currentRound(), 3);
    EXPECT_EQ(leagues.directo(), 1) << "not watched on this device";
    EXPECT_EQ(leagues.leagueSelected(), -1);
    EXPECT_EQ(leagues.countDownNextRound(), 3600);
    // Round 3 is an empty object in the answer and still counts as a round.
    EXPECT_EQ(leagues.dictRounds().size(), 3u);
    EXPECT_EQ(leagues.arrayRanking().size(), 1u);
    // The result comes from the last match stored under round 2; the check protects the reads
    // through it below.
    ASSERT_TRUE(leagues.matchResults());
    EXPECT_EQ(leagues.matchResults()->rivalLocal()->name(), "Mine");
    EXPECT_EQ(leagues.matchResults()->rivalLocal()->listFootballers()->allFootballers()[0]->type(),
              Footballer::kTypeOwnSquad);
    // Division, group and position travel in the league part of the answer but are kept on the
    // user record.
    EXPECT_EQ(UserManager::sharedManager().leagueDivision(), 2);
    EXPECT_EQ(UserManager::sharedManager().leagueGroup(), 4);
    EXPECT_EQ(UserManager::sharedManager().leaguePosition(), 6);

}

} // namespace
