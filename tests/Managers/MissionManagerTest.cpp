#include "Managers/MissionManager.h"

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserAnswerApplier.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Random.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/LocalGameAnalytics.h"
#include "tests/support/DesignEvents.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/RecordingManagerStatusPolicy.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The type also sets the id (type * 10) and the title, so a test can tell the mission type from
// the record id: type 4 has id 40. The default progress of 1 out of 5 keeps the mission running;
// progress at or above the total makes it read as complete.
Json running(int type, int secondsLeft, int progress = 1, int total = 5)
{
    return {{"id", type * 10},     {"id_mision", type}, {"estado", 2},        {"titulo", "Run " + std::to_string(type)},
            {"texto", "Do it"},    {"progreso", progress}, {"total", total}, {"tiempo_restante", secondsLeft},
            {"recompensa", Json::array({{{"tipo", 1}, {"cantidad", 5}}})}};
}

// Takes the record by value, so the caller's own record keeps its state.
Json withState(Json record, int state)
{
    record["estado"] = state;
    return record;
}

// Counts the notifications of one name while it lives.
class Counter {
public:
    // The handler holds this object's address, so a Counter has to stay where it was built. A log
    // passed in must outlive it; two counters on one log show the order of their notifications.
    explicit Counter(const char* name, std::vector<std::string>* log = nullptr)
        : subscription_(base::NotificationCenter::defaultCenter().observe(name, [this, name, log](const auto&) {
              ++count;
              if (log)
                  log->push_back(name);
          }))
    {
    }
    // Declared before the subscription, so it is ready before the handler can run and is destroyed
    // only after the subscription has ended.
    int count = 0;

private:
    base::Subscription subscription_;
};

// Gives each test fresh shared objects, local analytics whose queue can be read, recorders for
// screens and policy, and a server of its own.
class MissionManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Comes before the installs and settings below, so that they apply to the objects the test
        // will use.
        resetSharedObjects();
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        // Screens and policy get the same log, which is what lets a test check that "spinner-off"
        // comes before "policy:0".
        RecordingManagerScreens::install(&log);
        policy = RecordingManagerStatusPolicy::install(&log);
        // Answers handed back reach the user record as in the program.
        UserAnswerApplier::install();
        VSMRequestManager::sharedManager().setURLBase(server.baseUrl());
    }

    void TearDown() override
    {
        // The shared objects go while the server, the log and the policy, all members of this
        // fixture, still exist.
        resetSharedObjects();
        base::Installed<services::GameAnalytics>::replace(nullptr);
        MainLoopTest::TearDown();
    }

    static MissionManager& missions() { return MissionManager::sharedManager(); }
    static UserManager& user() { return UserManager::sharedManager(); }

    // Room for three missions from level 2, the third asked 10 to 20 s after.
    static void configureDynamicMissions(const Json& times = {{"3", {{"min", 10}, {"max", 20}}}})
    {
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setMissionMaxNum(3);
        config.setMissionMinLevel(2);
        // The key counts the mission to be asked for, not those held: with two missions held,
        // entry "3" gives the delay.
        config.setMissionTimes(times);
        user().setNivel(5);
        user().setUserId(std::string("77"));
    }

    // The leading :: reaches the support function; without it the name would find this method
    // itself.
    std::vector<std::string> designEvents() const { return ::designEvents(analytics->queuedEvents()); }

    // Counts only requests with the given "op", as assigning and collecting both go to "misiones".
    std::size_t requestsOf(const std::string& op)
    {
        std::size_t count = 0;
        // The presence of "op" is tested first because at() throws on a missing key. The result is
        // a bool and adds 0 or 1.
        for (const auto& request : server.server().requestsFor("misiones"))
            count += request.form.count("op") && request.form.at("op") == op;
        return count;
    }

    TestServer server;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    std::vector<std::string> log;
    std::shared_ptr<RecordingManagerStatusPolicy> policy;
};

// ---- records

TEST_F(MissionManagerTest, ARecordReadsSafelyAndIsCompleteOnceItReachesItsTotal)
{
    auto m = Mission::missionWithDictionary(running(4, 60, 5, 5));
    EXPECT_EQ(m->state(), Mission::kStateComplete) << "progress at its total, whatever the state said";
    EXPECT_EQ(m->title(), "Run 4");
    ASSERT_EQ(m->arrayAwards().size(), 1u);
    EXPECT_EQ(m->arrayAwards()[0]->amount(), 5);

    Json tutorial = running(4, 60, 5, 5);
    tutorial["tutorial"] = "yes";
    m = Mission::missionWithDictionary(tutorial);
    // The text "yes" counts as true here, just as the number 1 does in a later test.
    EXPECT_TRUE(m->isTutorial());
    EXPECT_EQ(m->state(), Mission::kStateRunning) << "a tutorial is never completed on the device";
    EXPECT_EQ(m->missionTime(), 0);
    advance(1'000'000);
    EXPECT_EQ(m->missionTime(), 0) << "tutorials never run out";

    // A single reward record counts as one; a record without a total reads 0.
    m = Mission::missionWithDictionary({{"recompensa", {{"tipo", 2}, {"cantidad", 300}}}, {"estado", 1}});
    // The reward came as a bare record instead of a list and must still give one award.
    ASSERT_EQ(m->arrayAwards().size(), 1u);
    EXPECT_EQ(m->arrayAwards()[0]->type(), MissionAward::kTypeCash);
    EXPECT_EQ(m->totalProgress(), 0);

    const Mission blank;
    EXPECT_EQ(blank.state(), 0);
    // A mission built without a record starts with a total of 1, whereas a record that lacks the
    // total gives 0.
    EXPECT_EQ(blank.totalProgress(), 1);
    EXPECT_EQ(blank.missionTime(), 0);
}

TEST_F(MissionManagerTest, TimeLeftCountsWholeSecondsSinceTheReading)
{
    auto m = Mission::missionWithDictionary(running(4, 60));
    advance(0.9);
    // 0.9 s is not yet a whole second, so nothing is taken off. After 61 s in all the time left is
    // 60 - 61 = -1: it goes below zero rather than stopping there.
    EXPECT_EQ(m->missionTime(), 60);
    advance(60.1);
    EXPECT_EQ(m->missionTime(), -1);

    // The lowest time the server can send stays the lowest as time passes.
    auto lowest = Mission::missionWithDictionary(running(4, INT_MIN));
    advance(5);
    // Taking 5 from INT_MIN would overflow an int, so the subtraction has to stop at the lowest
    // value.
    EXPECT_EQ(lowest->missionTime(), INT_MIN);
}

TEST_F(MissionManagerTest, RewardPicturesByType)
{
    // The club id is part of the shield's network name, ico_shield_12, so it has to be set before
    // the awards are asked for it.
    user().setIdTeam(12);
    struct Case {
        int type;
        std::string resource;
        std::optional<std::string> network;
    };
    // Type 3 has no picture: its resource name is empty, its network name is absent and its image
    // is null. For the shield the two names differ, for cash and experience they are the same.
    for (const Case& c : std::vector<Case>{{1, "ico_shield.png", "personalizada.ico_shield_12.png"},
                                           {2, "cash_task.png", "cash_task.png"},
                                           {5, "exp_task.png", "exp_task.png"},
                                           {3, "", std::nullopt}}) {
        SCOPED_TRACE(c.type);
        auto award = MissionAward::missionAwardWithDictionary({{"tipo", c.type}, {"cantidad", 1}});
        EXPECT_EQ(MissionAward::imageNameForType(c.type), c.resource);
        EXPECT_EQ(award->imageAwardStr(), c.network);
        if (c.resource.empty()) {
            EXPECT_EQ(award->imageAward(), nullptr);
        }
    }
}

// ---- loads

TEST_F(MissionManagerTest, AnEmptyRecordEmptiesTheListAndAListOrNothingKeepsIt)
{
    // Built before the first load, so that load's refresh is counted as well.
    Counter refresh(kMissionManagerListRefresh);
    user().pharseUser({{"usuario", {{"misiones", {{"a", running(4, 600)}, {"b", running(5, 600)}}}}}});
    EXPECT_EQ(missions().countMission(), 2);
    EXPECT_EQ(refresh.count, 1);

    // [] and a list of records are not the missions' form: the list stays.
    user().pharseUser({{"usuario", {{"misiones", Json::array()}}}});
    user().pharseUser({{"usuario", {{"misiones", Json::array({running(6, 600)})}}}});
    EXPECT_EQ(missions().countMission(), 2);
    EXPECT_EQ(missions().missionAtIndex(0)->type(), 4);
    EXPECT_EQ(refresh.count, 1) << "nothing expired, nothing told";

    user().pharseUser({{"usuario", {{"misiones", Json::object()}}}});
    EXPECT_EQ(missions().countMission(), 0);
    EXPECT_EQ(refresh.count, 2);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(missions().missionAtIndex(0), nullptr);
}

TEST_F(MissionManagerTest, ARecordWithoutMissionsSweepsTheRunningOnesThatRanOut)
{
    Json tutorial = running(7, 10);
    tutorial["tutorial"] = 1;
    // Three of the four have 10 s left but differ in kind: running, new and tutorial. Only the
    // running one may be swept, and the mission with 100 s shows that time matters too.
    missions().loadWithDictionary({{"a", running(4, 10)},
                                   {"b", running(5, 100)},
                                   {"c", withState(running(6, 10), Mission::kStateNew)},
                                   {"d", tutorial}});
    Counter refresh(kMissionManagerListRefresh);

    // Ten whole seconds have passed, so the time left is 10 - 10 = 0, the last value at which a
    // mission stays.
    advance(10.5);
    user().pharseUser({{"usuario", {{"nivel", 1}}}});
    EXPECT_EQ(missions().countMission(), 4) << "time left 0 is not run out";
    EXPECT_EQ(refresh.count, 0);

    // At 11.5 s the time left is 10 - 11 = -1, and the next user record without missions drops the
    // mission.
    advance(1);
    user().pharseUser({{"usuario", {{"nivel", 1}}}});
    ASSERT_EQ(missions().countMission(), 3);
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(missions().missionAtIndex(0)->type(), 5);
    EXPECT_EQ(missions().missionAtIndex(1)->type(), 6) << "a new mission is never dropped by the device";
    EXPECT_EQ(missions().missionAtIndex(2)->type(), 7) << "nor a tutorial";
}

TEST_F(MissionManagerTest, NewMissionsAreToldAtEachLoadAndCompleteOnesShowTheirOverlay)
{
    std::vector<std::string> posts;
    Counter fresh(kMissionManagerNewMission, &posts);
    Counter refresh(kMissionManagerListRefresh, &posts);
    // Record "3" has progress 9 of 5, so passing the total completes a mission just as reaching it
    // does.
    const Json record = {{"1", running(5, 60, 5, 5)}, {"2", withState(running(8, 60), 1)}, {"3", running(9, 60, 9, 5)}};
    missions().loadWithDictionary(record);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:5", "overlay:9"}));
    // A load tells of the new mission first and then of the changed list.
    EXPECT_EQ(posts, (std::vector<std::string>{kMissionManagerNewMission, kMissionManagerListRefresh}));
    missions().loadWithDictionary(record);
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Mision:Nueva@8", "Mision:Nueva@8"}));
    EXPECT_EQ(fresh.count, 2);
    // Two complete missions over two loads give four overlays; the new mission of type 8 shows
    // none.
    EXPECT_EQ(log.size(), 4u) << "every load with an uncollected mission shows it again";
}

TEST_F(MissionManagerTest, AListThatArrivesDuringAMatchAnimationAppliesAtItsEnd)
{
    user().setIsChallengeAnmationShowing(true);
    user().pharseUser({{"usuario", {{"misiones", {{"1", running(4, 60)}}}}}});
    // The list is held back, not lost: it applies as soon as the flag is cleared below.
    EXPECT_EQ(missions().countMission(), 0);
    user().setIsChallengeAnmationShowing(false);
    EXPECT_EQ(missions().countMission(), 1);

    // A later record without missions replaces the waiting one with none.
    user().setIsChallengeAnmationShowing(true);
    user().pharseUser({{"usuario", {{"misiones", Json::object()}}}});
    // Only the latest record waits. Had the empty list before it been kept, the count at the end
    // would be 0 instead of 1.
    user().pharseUser({{"usuario", {{"nivel", 3}}}});
    user().setIsChallengeAnmationShowing(false);
    EXPECT_EQ(missions().countMission(), 1);
}

TEST_F(MissionManagerTest, ShowingTheMissionsOpensOneOverlayOrTheList)
{
    // With no mission held, nothing opens at all. One mission opens its own overlay and two open
    // the list.
    missions().showMissionList();
    EXPECT_TRUE(log.empty());
    missions().loadWithDictionary({{"1", running(4, 60)}});
    missions().showMissionList();
    missions().loadWithDictionary({{"1", running(4, 60)}, {"2", running(5, 60)}});
    missions().showMissionList();
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:4", "list"}));
}

// ---- the dynamic mission

TEST_F(MissionManagerTest, TheDynamicMissionIsAskedOnceWithinItsDelayWithoutSpinner)
{
    configureDynamicMissions();
    // Fixes the drawn delay so that each run is alike. The steps below still hold for any delay
    // from 10 to 20 s.
    base::seedRandom(7);
    missions().loadWithDictionary({{"1", running(4, 600)}, {"2", running(5, 600)}});
    EXPECT_TRUE(missions().isRequestDynamicMission());
    advance(5);
    // A load 5 s into the delay must neither restart it nor add a second request.
    missions().loadWithDictionary({{"1", running(4, 600)}, {"2", running(5, 600)}});
    advance(4.9);
    EXPECT_EQ(requestsOf("asignar"), 0u) << "not before the minimum";
    // The clock goes from 9.9 s to 20.1 s, past the longest delay allowed, so the request must be
    // out by now.
    advance(10.2);
    EXPECT_FALSE(missions().isRequestDynamicMission());
    // The delay runs on the test's clock, but the request really travels to the server, so its
    // arrival has to be waited for.
    ASSERT_TRUE(runUntil([&] { return requestsOf("asignar") >= 1; }, 10));
    EXPECT_EQ(std::count(log.begin(), log.end(), "no-spinner:misiones"), 1);
    advance(60);
    // Without this wait a second request still on its way would be missed by the count.
    waitForRequestsHandled();
    EXPECT_EQ(requestsOf("asignar"), 1u) << "a second load within the delay scheduled nothing more";
}

TEST_F(MissionManagerTest, TheDelayCoversTheWholeRangeOfTheEntry)
{
    // No mission is held here, so the entry read is "1", for the first one.
    configureDynamicMissions({{"1", {{"min", 10}, {"max", 12}}}});
    std::set<int> seen;
    // Three values are possible, so with even draws 200 tries leave practically no chance of
    // missing one. The set below must include 12, because the maximum itself can be drawn.
    for (int i = 0; i < 200; ++i) {
        const auto delay = missions().dynamicMissionTimeRequest();
        ASSERT_TRUE(delay);
        seen.insert(*delay);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));
}

// Times the configuration may hold: whole numbers as numbers or texts; a
// fraction, or a number beyond any count of seconds, is no time (and is
// never converted on the way to finding that out).
TEST_F(MissionManagerTest, OnlyWholeTimesWithinRangeMakeADelay)
{
    // Each row has one minimum, one maximum and the delay expected from them. Minimum and maximum
    // are equal wherever a delay is expected, so the draw has only one result.
    const struct {
        Json min, max;
        std::optional<int> delay;
    } cases[] = {
        {10, 10, 10},
        {10.0, "10", 10},
        {0, 0, 0},
        {1e300, 1e300, std::nullopt},
        {-1e300, 10, std::nullopt},
        {10, 1e300, std::nullopt},
        {9.3e18, 9.3e18, std::nullopt},
        {10.5, 11, std::nullopt},
        {10, 18446744073709551615ULL, std::nullopt},
        {10, 2147483648LL, std::nullopt},
        // Beyond an int, never its low bits (4294967306 is 10 wrapped).
        {10, "4294967306", std::nullopt},
        {10, 4294967306.0, std::nullopt},
        {"2147483647", 2147483647.0, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min.dump() + " to " + c.max.dump());
        configureDynamicMissions({{"1", {{"min", c.min}, {"max", c.max}}}});
        // Output on stderr is caught and dropped, not checked. gtest allows one such capture at a
        // time, so it is ended again within the same pass.
        testing::internal::CaptureStderr();
        EXPECT_EQ(missions().dynamicMissionTimeRequest(), c.delay);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(MissionManagerTest, NoDynamicMissionWithoutRoomLevelUserOrAUsableEntry)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int held;
    };
    // Each case spoils one condition of a setup that would otherwise ask for a mission: the room,
    // the level or the entry for the third mission.
    const std::vector<Case> cases = {
        {"three held of three", [] {}, 3},
        {"below the level", [] { user().setNivel(1); }, 2},
        {"max below min", [] { AppConfigManager::sharedManager().setMissionTimes({{"3", {{"min", 20}, {"max", 10}}}}); }, 2},
        {"not numbers", [] { AppConfigManager::sharedManager().setMissionTimes({{"3", {{"min", "soon"}, {"max", {1}}}}}); }, 2},
        {"no entry for the count", [] { AppConfigManager::sharedManager().setMissionTimes({{"1", {{"min", 1}, {"max", 2}}}}); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, so that a mission held or a request pending
        // there cannot decide this one.
        missions().reset();
        configureDynamicMissions();
        // Runs after the common setup, because it overrides one of the values set there.
        c.setUp();
        Json record = Json::object();
        for (int i = 0; i < c.held; ++i)
            record[std::to_string(i)] = running(4 + i, 600);
        testing::internal::CaptureStderr();
        missions().loadWithDictionary(record);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(missions().isRequestDynamicMission());
    }
    // 3,000,000,000 s is beyond the largest int, 2147483647, so a request wrongly scheduled with
    // any int delay would have come due by now.
    advance(3'000'000'000.0);
    waitForRequestsHandled();
    EXPECT_EQ(requestsOf("asignar"), 0u);
}

TEST_F(MissionManagerTest, ADynamicRequestDueAfterLogoutSendsNothing)
{
    configureDynamicMissions();
    missions().loadWithDictionary({{"1", running(4, 600)}, {"2", running(5, 600)}});
    // Makes sure a request is really pending; otherwise the count of 0 below would prove nothing.
    ASSERT_TRUE(missions().isRequestDynamicMission());
    user().cleanUserData();
    user().setUserId(std::nullopt);
    // 30 s is past the longest delay of 20 s, so the request comes due with no user logged in.
    advance(30);
    waitForRequestsHandled();
    EXPECT_EQ(requestsOf("asignar"), 0u);
    EXPECT_EQ(missions().countMission(), 0);
}

// ---- Go

TEST_F(MissionManagerTest, GoOpensTheSectionOfTheMissionType)
{
    // Pairs a mission type with the entry the screens recorder should write. An empty text means
    // that Go opens nothing for that type.
    const std::vector<std::pair<int, std::string>> table = {
        {1, "action:18"},   {2, "action:9"},  {102, "action:9"},  {3, "action:17"},  {105, "action:17"},
        {4, "action:5"},    {100, "action:5"}, {108, "action:5"}, {200, "action:5"},  {5, "action:8"},
        {6, "action:14"},   {103, "action:14"}, {107, "action:14"}, {7, "action:16"}, {101, "action:16"},
        {9, "action:12"},   {110, "action:4"}, {10, "shop-equipment"}, {109, "shop-equipment"},
        {111, "store:2"},   {112, "store:1"}, {8, ""}, {104, ""}, {106, ""}};
    for (const auto& [type, opened] : table) {
        SCOPED_TRACE(type);
        log.clear();
        missions().nextStepWithMission(Mission::missionWithDictionary(running(type, 60)));
        // An empty log is expected for the empty text, not a log that holds one empty entry.
        EXPECT_EQ(log, opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{opened});
    }
}

// ---- collecting

class MissionCollectTest : public MissionManagerTest {
protected:
    // Loads the complete mission at index 1, with a running one of the same type 4 behind it. That
    // second one shows which of the two leaves the list after a collection.
    std::shared_ptr<Mission> loadComplete()
    {
        Json complete = running(4, 60, 5, 5);
        complete["recompensa"] = Json::array({{{"tipo", 1}, {"cantidad", 5}},
                                              {{"tipo", 3}, {"cantidad", 1}},
                                              {{"tipo", 2}, {"cantidad", 1200}},
                                              {{"tipo", 5}, {"cantidad", 40}}});
        missions().loadWithDictionary({{"1", running(9, 60)}, {"2", complete}, {"3", running(4, 90)}});
        // Loading has already shown the overlay of the complete mission; clearing it leaves only
        // what the collection itself writes.
        log.clear();
        return missions().missionAtIndex(1);
    }

    // Collects and waits until the spinner is off. The log must hold no earlier "spinner-off", or
    // the wait would end at once. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    void collect(const std::shared_ptr<Mission>& mission)
    {
        const std::size_t before = server.server().requestsFor("misiones").size();
        missions().nextStepWithMission(mission);
        ASSERT_TRUE(runUntil([&] { return std::count(log.begin(), log.end(), "spinner-off") > 0; }, 10));
        // Exactly one new request: neither the refusal nor the dropped connection in the tests
        // below may lead to a second try.
        ASSERT_EQ(server.server().requestsFor("misiones").size(), before + 1);
    }
};

TEST_F(MissionCollectTest, ACollectedMissionLogsItsRewardsAndLeavesTheList)
{
    auto mission = loadComplete();
    // Queued before the collection starts, because the server may answer as soon as the request
    // arrives.
    server.server().enqueue("misiones", "recompensa", standin::Answer::json({{"status", 0}}));
    Counter refresh(kMissionManagerListRefresh);
    collect(mission);

    const auto form = server.server().requestsFor("misiones").back().form;
    EXPECT_EQ(form.at("op"), "recompensa");
    // The mission's type is sent, not its record id, which would be 40.
    EXPECT_EQ(form.at("id_mision"), "4");
    EXPECT_EQ(log, (std::vector<std::string>{"spinner", "spinner-off", "policy:0"}));
    // Shields, cash and experience are logged, each with its amount. The reward of type 3 leaves
    // no event, and the finished mission comes last.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Misiones=5", "Cash:Misiones=1200", "Exp:Misiones=40",
                                                        "Mision:Terminada@4"}));
    // The first mission of that type goes, whichever record it is.
    ASSERT_EQ(missions().countMission(), 2);
    EXPECT_EQ(missions().missionAtIndex(0)->type(), 9);
    // 90 s belongs to the second mission of type 4, so the complete one in front of it was removed
    // and this one stayed.
    EXPECT_EQ(missions().missionAtIndex(1)->missionTime(), 90);
    // The counter was built after the load, so this one refresh comes from the removal.
    EXPECT_EQ(refresh.count, 1);
}

// The collection goes without default handling: the manager has its user
// record (the rewards) applied once, before the policy shows the answer,
// whatever the status says.
TEST_F(MissionCollectTest, TheAnswersUserRecordIsAppliedOnceBeforeThePolicyShowsIt)
{
    AppConfigManager::sharedManager().setIsLoaded(true);
    for (const int status : {0, 1}) {
        SCOPED_TRACE(status);
        // Set before the observer exists, so the count below covers only what the answer does.
        user().setShields(10);
        // Loaded again in each pass, because a collection with status 0 takes the mission off the
        // list.
        auto mission = loadComplete();
        int shieldSets = 0;
        auto counting = user().observe("shields", [&](const std::string&) { shieldSets++; });
        // -1 would remain if the policy never ran, so the check for 90 also proves that it was
        // called.
        int shieldsShown = -1;
        // Reads the shields at the very moment the policy is called. 90 means the answer's user
        // record was already in place; 10 would mean it came too late.
        policy->onShowAnswer = [&](const Json&) { shieldsShown = user().shields(); };
        server.server().enqueue("misiones", "recompensa",
                                standin::Answer::json({{"status", status}, {"usuario", {{"escudos", 90}}}}));
        collect(mission);
        EXPECT_EQ(log, (std::vector<std::string>{"spinner", "spinner-off", "policy:" + std::to_string(status)}));
        EXPECT_EQ(shieldsShown, 90);
        EXPECT_EQ(user().shields(), 90);
        // A second setting would mean the answer's user record was applied twice.
        EXPECT_EQ(shieldSets, 1);
    }
}

TEST_F(MissionCollectTest, ARefusedOrLostCollectionKeepsTheMissionAndEndsTheSpinner)
{
    auto mission = loadComplete();
    server.server().enqueue("misiones", "recompensa", standin::Answer::json({{"status", 1}, {"mensaje", "Not yet"}}));
    collect(mission);
    EXPECT_EQ(log, (std::vector<std::string>{"spinner", "spinner-off", "policy:1"}));

    // Removes the first "spinner-off", without which collect() would stop waiting before the
    // second request is done.
    log.clear();
    server.server().enqueue("misiones", "recompensa", standin::Answer::dropConnection());
    testing::internal::CaptureStderr();
    collect(mission);
    testing::internal::GetCapturedStderr();
    // A dropped connection brings no answer, so there is no status for the policy to show, yet the
    // spinner must still end.
    EXPECT_EQ(log, (std::vector<std::string>{"spinner", "spinner-off"}));

    EXPECT_EQ(missions().countMission(), 3);
    EXPECT_EQ(missions().missionAtIndex(1)->state(), Mission::kStateComplete);
    // Covers both attempts: neither may log a reward or a finished mission.
    EXPECT_TRUE(designEvents().empty());
}

} // namespace
