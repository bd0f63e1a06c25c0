#include "Managers/UserManager.h"

#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/MissionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "screens/squad/records/FootballersList.h"
#include "platform/services/LocalAttributionTracker.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingLocalNotificationScheduler.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/RecordingManagerStatusPolicy.h"
#include "tests/support/RecordingRecordMakers.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// These are property names as observe() takes them, not the field names of the record: "budget" is
// filled from "presupuesto". Some, such as "time_megapremio", have no field of that name in
// fullRecord(), and their observers are still expected to be told.
const std::vector<std::string> kObservedKeys = {
    "budget",  "shields",   "experience", "nivel",           "energy",
    "maxEnergy", "attack",  "defense",    "countdown",       "idTeam",
    "fans",    "section_buttons", "numUnreadMessages", "numPartnersRequest", "numUncollectedFacilities",
    "time_megapremio",
};

// Holds shared pointers to the installed recorders, so a test can inspect what the managers sent
// to them after the call under test returns.
class UserManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        resetManagers();
        // A user record is read against the loaded configuration, as in the
        // program, where the login comes after it.
        AppConfigManager::sharedManager().setIsLoaded(true);
        notifications = RecordingLocalNotificationScheduler::install();
        screens = RecordingManagerScreens::install();
        policy = RecordingManagerStatusPolicy::install();
        makers = RecordingRecordMakers::install();
        // The fixture keeps its own pointer to the tracker because attributionEvents() reads the
        // calls back from its recorder.
        attribution = std::make_shared<services::LocalAttributionTracker>();
        base::Installed<services::AttributionTracker>::replace(attribution);
    }
    void TearDown() override
    {
        resetManagers();
        // The tracker is installed for the whole process, so it is taken out here; otherwise code
        // run after this test would still report to it.
        base::Installed<services::AttributionTracker>::replace(nullptr);
        MainLoopTest::TearDown();
    }

    // Also called by tests that run several cases in one body, where each case has to start
    // without the user left by the one before.
    static void resetManagers()
    {
        resetSharedObjects();
    }

    static UserManager& user() { return UserManager::sharedManager(); }

    // The attribution events sent, by name.
    std::vector<std::string> attributionEvents() const
    {
        // Names keep the order of sending. A call without an "eventName" adds an empty text
        // instead of being skipped, so it still makes an exact comparison fail.
        std::vector<std::string> names;
        for (const auto& call : attribution->recorder().callsNamed("trackEvent"))
            names.push_back(call.arguments.value("eventName", ""));
        return names;
    }

    // Built anew on each call, so a test can change its copy freely. It carries no "misiones",
    // "plantilla", "ligas", "sube_nivel" or "mensaje"; tests that need them add them, and others
    // use the plain record to show that a missing field leaves things as they were.
    static Json fullRecord()
    {
        return Json{{"id", "501"},          {"nombre", "Marta"},    {"nombre_equipo", "Atletico Kolvane"},
                    {"fan_code", "FAN1"},   {"idioma", "es"},       {"nivel", 7},
                    {"presupuesto", 15000}, {"banco", 200},         {"escudos", 40},
                    {"socios", 3},          {"energia", 7},         {"energia_maxima", 10},
                    {"experiencia", 900},   {"min_nivel", 800},     {"max_nivel", 1000},
                    {"countdown", 45},      {"ataque", 120},        {"defensa", 110},
                    {"manten_ef", 2},       {"id_equipo", 14},      {"consejos_activos", 1},
                    {"time_to_enter1", 3600}, {"time_to_enter2", 7200}, {"time_to_enter3", 86400},
                    {"pais", "ES"},         {"fecha_nac", "1990-01-01"}, {"avatar", "a3"},
                    {"botones", {{"inicio", {{"sprints", 1}}}}}};
    }

    TempDataDir dataDir_;
    std::shared_ptr<RecordingLocalNotificationScheduler> notifications;
    std::shared_ptr<RecordingManagerScreens> screens;
    std::shared_ptr<RecordingManagerStatusPolicy> policy;
    std::shared_ptr<RecordingRecordMakers> makers;
    std::shared_ptr<services::LocalAttributionTracker> attribution;
};

TEST_F(UserManagerTest, ObserversHearEveryPropertyOnEveryRecordAlsoWhenUnchanged)
{
    // Declared before the subscriptions, so it outlives the callbacks that write to it by
    // reference.
    std::map<std::string, int> told;
    std::vector<base::Subscription> observers;
    for (const auto& key : kObservedKeys)
        observers.push_back(user().observe(key, [&told](const std::string& k) { told[k]++; }));

    const Json answer = {{"status", 0}, {"usuario", fullRecord()}};
    user().pharseUser(answer);
    // Drops the counts of the first record, which changed the values, so that only notifications
    // from the unchanged second one are judged.
    told.clear();
    user().pharseUser(answer); // the very same values again

    for (const auto& key : kObservedKeys) {
        SCOPED_TRACE(key);
        // At least one call is required, not exactly one, so a property may be announced more than
        // once per record. A key never announced reads as 0 here, since the map creates the
        // missing entry.
        EXPECT_GE(told[key], 1);
    }
    observers.clear();
}

// The callback reads the getter and not an argument, so the test passes only if the value is
// stored before observers are told. Announcing first would show them the old budget, 0.
TEST_F(UserManagerTest, ObserversSeeTheNewValueWhenTold)
{
    // Starts at -1, a value the record does not give, so an observer that was never called cannot
    // be mistaken for one that saw 0.
    int budgetSeen = -1;
    auto observer = user().observe("budget", [&budgetSeen](const std::string&) { budgetSeen = user().budget(); });
    user().pharseUser({{"usuario", fullRecord()}});
    EXPECT_EQ(budgetSeen, 15000);
    observer.reset();
}

TEST_F(UserManagerTest, AppliesTheRecordFields)
{
    user().pharseUser({{"usuario", fullRecord()}});

    EXPECT_EQ(user().userId(), "501");
    EXPECT_EQ(user().name(), "Marta");
    EXPECT_EQ(user().teamName(), "Atletico Kolvane");
    EXPECT_EQ(user().fanCode(), "FAN1");
    // Not a field of the record: having a user at all sets it to 1, and resetValues() brings it
    // back to 0.
    EXPECT_EQ(user().playing(), 1);
    EXPECT_EQ(user().nivel(), 7);
    EXPECT_EQ(user().budget(), 15000);
    EXPECT_EQ(user().bank(), 200);
    EXPECT_EQ(user().shields(), 40);
    EXPECT_EQ(user().fans(), 3);
    EXPECT_EQ(user().energy(), 7);
    EXPECT_EQ(user().maxEnergy(), 10);
    EXPECT_EQ(user().experience(), 900);
    EXPECT_EQ(user().minExpLevel(), 800);
    EXPECT_EQ(user().maxExpLevel(), 1000);
    EXPECT_EQ(user().countdown(), 45);
    EXPECT_EQ(user().attack(), 120);
    EXPECT_EQ(user().defense(), 110);
    EXPECT_EQ(user().bottles(), 2);
    EXPECT_EQ(user().idTeam(), 14);
    EXPECT_TRUE(user().tipsEnabled());
    EXPECT_EQ(user().time_to_enter3(), 86400);
    EXPECT_EQ(user().country(), "ES");
    EXPECT_EQ(user().birthday(), "1990-01-01");
    EXPECT_EQ(user().avatar(), "a3");
    EXPECT_EQ(user().section_buttons()["inicio"]["sprints"], 1);
    // Asserted before the next line, because reading an empty optional there would be undefined.
    // The time comes from the test clock, which does not move by itself, so the two can be
    // compared directly.
    ASSERT_TRUE(user().dateReadedFromDatabase().has_value());
    EXPECT_DOUBLE_EQ(*user().dateReadedFromDatabase(), clock().now());
}

// The server sends numbers as texts, texts as numbers and nulls; every value
// reads through the null-safe readers.
TEST_F(UserManagerTest, StringsForNumbersAndNullsReadSafely)
{
    // A first record with values, so that nulls visibly clear them.
    Json first = fullRecord();
    // One linked account makes isConnectedToVSM() true. Without this start, the false expected at
    // the end would prove nothing about clearing.
    first["connect"] = {{"3", {{"id", 77}, {"nick", "marta"}}}};
    user().pharseUser({{"usuario", first}});
    ASSERT_TRUE(KLConnectManager::sharedManager().isConnectedToVSM());

    // Traced through the readers: the number 501 becomes the text "501", "1500" becomes 1500, 7.9
    // is cut to 7, "10 puntos" gives its leading 10, and "abc" and null give 0. A null text
    // becomes no value, not an empty one. Fields that should be dictionaries but are texts,
    // numbers or null are not treated as one.
    Json record = {{"id", 501},           {"nombre", nullptr},      {"presupuesto", "1500"},
                   {"escudos", nullptr},  {"nivel", 7.9},           {"energia", "abc"},
                   {"energia_maxima", "10 puntos"}, {"consejos_activos", "1"}, {"forzar_escritorio", 256},
                   {"botones", nullptr},  {"sube_nivel", "ninguno"}, {"misiones", nullptr},
                   {"plantilla", "none"}, {"connect", 5}};
    user().pharseUser({{"usuario", record}});

    EXPECT_EQ(user().userId(), "501");
    EXPECT_EQ(user().name(), std::nullopt);
    EXPECT_EQ(user().budget(), 1500);
    EXPECT_EQ(user().shields(), 0);
    EXPECT_EQ(user().nivel(), 7);
    EXPECT_EQ(user().energy(), 0);
    EXPECT_EQ(user().maxEnergy(), 10);
    EXPECT_TRUE(user().tipsEnabled());
    // A switch takes the low byte: 256 is off.
    EXPECT_FALSE(user().forzeReloadDesktop());
    // Missing or unusable "botones" keeps the switches.
    EXPECT_EQ(user().section_buttons()["inicio"]["sprints"], 1);
    EXPECT_TRUE(user().levelUpDictionary().is_null());
    // "ninguno" is a text where a dictionary is expected, so no level-up screen may open; likewise
    // the "none" given as squad must not make the record makers build a list.
    EXPECT_TRUE(screens->levelUps.empty());
    EXPECT_TRUE(makers->listsAsked().empty());
    EXPECT_FALSE(KLConnectManager::sharedManager().isConnectedToVSM()) << "a \"connect\" that is no record clears the links";
}

TEST_F(UserManagerTest, AnswerWithoutUserRecordChangesOnlyTheEmployees)
{
    user().pharseUser({{"usuario", fullRecord()}});
    // Applying fullRecord() schedules an energy reminder, so a count that stays the same shows
    // that none of the later answers ran through the user record path.
    const auto scheduledBefore = notifications->scheduled.size();

    // Only the last answer carries "empleados", so the employee checks after the loop rest on it.
    // The user is not reset between answers: each one has to leave the budget and id of the first
    // record standing.
    for (const Json& answer : {Json{{"status", 0}}, Json{{"usuario", "texto"}}, Json{{"usuario", nullptr}},
                               Json::array({1, 2}), Json("x"),
                               Json{{"empleados", {{"1", {{"imagen", "coach_3.png"}, {"imagen_mini", "coach_3_mini.png"}, {"nombre", "Coach"}}}}}}}) {
        SCOPED_TRACE(answer.dump());
        user().pharseUser(answer);
        EXPECT_EQ(user().budget(), 15000);
        EXPECT_EQ(user().userId(), "501");
    }
    EXPECT_EQ(notifications->scheduled.size(), scheduledBefore);
    // The key "1" inside "empleados" selects the assistant coach; other tests here use "2" for the
    // financial consultant and "3" for the scout.
    ASSERT_TRUE(EmployeeManager::sharedManager().assistantCoach());
    EXPECT_EQ(EmployeeManager::sharedManager().assistantCoach()->imageName(), "coach_3.png");
    // The scout was not in the record: he is there, built without one.
    ASSERT_TRUE(EmployeeManager::sharedManager().scout());
    EXPECT_EQ(EmployeeManager::sharedManager().scout()->cost(), -1);
}

// The one gate, by road. The status policy applies an answer with a user
// record while the configuration is loaded and drops it otherwise; a caller
// that applies its own answer (login, session check, user refresh, the
// store's checks) loses nothing: its "empleados" is applied without a
// "usuario", and what comes while the configuration is being loaded again is
// applied once it is, never read against it before.
TEST_F(UserManagerTest, TheGateAppliesAnAnswerByItsRoadAndNeverAgainstAConfigurationNotLoaded)
{
    using Road = UserManager::AnswerRoad;
    const Json employees = {{"2", {{"imagen", "fin.png"}, {"imagen_mini", "fin_mini.png"}, {"nombre", "Ondina"}}}};
    const Json record = {{"status", 0}, {"usuario", {{"id", "9"}, {"presupuesto", 700}}}};
    // Each row is checked twice: right after applyAnswer() and again once the configuration is
    // marked loaded. A budget of 0 at once and 700 later means the answer waited; 0 both times
    // means it was dropped or held no user record. On the status policy road a "usuario_ligas"
    // alone lets the employees through, while a null "usuario" does not.
    const struct {
        const char* name;
        Road road;
        bool loaded;
        Json answer;
        int budget;           // at once
        bool employees;       // at once
        int budgetLater;      // once the configuration is loaded
        bool employeesLater;
    } cases[] = {
        {"a user record", Road::StatusPolicy, true, record, 700, false, 700, false},
        {"a user record before the configuration", Road::StatusPolicy, false, record, 0, false, 0, false},
        {"a league record only", Road::StatusPolicy, true,
         {{"status", 0}, {"usuario_ligas", {{"division", 2}}}, {"empleados", employees}}, 0, true, 0, true},
        {"employees without a record", Road::StatusPolicy, true, {{"status", 0}, {"empleados", employees}}, 0, false,
         0, false},
        {"a null record", Road::StatusPolicy, true, {{"status", 0}, {"usuario", nullptr}, {"empleados", employees}}, 0,
         false, 0, false},
        {"not a dictionary", Road::StatusPolicy, true, Json::array({1, 2}), 0, false, 0, false},
        {"a direct user record", Road::Direct, true, record, 700, false, 700, false},
        {"a direct user record while the configuration reloads", Road::Direct, false, record, 0, false, 700, false},
        {"direct employees without a record", Road::Direct, true, {{"status", 0}, {"empleados", employees}}, 0, true,
         0, true},
        {"direct employees while the configuration reloads", Road::Direct, false,
         {{"status", 0}, {"empleados", employees}}, 0, false, 0, true},
        {"direct, not a dictionary", Road::Direct, false, Json::array({1, 2}), 0, false, 0, false},
    };
    // True only for a consultant with the image from the test's record. No consultant, or one with
    // another image, both count as not shown, so the check does not depend on whether one exists
    // without a record.
    auto consultantShown = [] {
        const auto consultant = EmployeeManager::sharedManager().finalcialConsultant();
        return consultant && consultant->imageName() == "fin.png";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first so that a budget of 700 from one row cannot satisfy the next. The
        // loaded flag is set after it, so the row's own value is the one in force when the answer
        // arrives.
        resetManagers();
        AppConfigManager::sharedManager().setIsLoaded(c.loaded);
        user().applyAnswer(c.answer, c.road);
        EXPECT_EQ(user().budget(), c.budget);
        // The record carries both an id and a budget of 700, so either both are applied or neither
        // is; an id without a budget would mean a record applied in part.
        EXPECT_EQ(user().userId().has_value(), c.budget != 0);
        EXPECT_EQ(consultantShown(), c.employees);

        // Setting the flag applies waiting answers before the call returns, so the results are
        // read straight away. For rows that were already loaded it must change nothing.
        AppConfigManager::sharedManager().setIsLoaded(true);
        EXPECT_EQ(user().budget(), c.budgetLater);
        EXPECT_EQ(consultantShown(), c.employeesLater);
        // Nothing may stay queued whatever the road, including answers that were dropped or were
        // not dictionaries; a leftover would be applied at some later load.
        EXPECT_TRUE(user().answersAwaitingConfiguration().empty());
    }
}

// Direct answers that came while the configuration was loaded again are
// applied in the order they came, each once; a logout in between drops
// them, as the user they were for is gone.
TEST_F(UserManagerTest, AnswersWaitingForTheConfigurationAreAppliedInOrderOnceOrDroppedAtLogout)
{
    using Road = UserManager::AnswerRoad;
    AppConfigManager::sharedManager().setIsLoaded(false);
    user().applyAnswer({{"usuario", {{"id", "9"}, {"presupuesto", 700}, {"escudos", 5}}}}, Road::Direct);
    user().applyAnswer({{"usuario", {{"id", "9"}, {"presupuesto", 800}, {"escudos", 6}}}}, Road::Direct);
    std::vector<int> budgets;
    // Subscribed after both answers were handed over, so it hears only what happens when the queue
    // is worked off.
    auto seen = user().observe("budget", [&](const std::string&) { budgets.push_back(user().budget()); });
    AppConfigManager::sharedManager().setIsLoaded(true);
    // Both values must appear, not just the last: the queue replays each answer and does not merge
    // them. The reverse order would leave the user with the older budget, 700.
    EXPECT_EQ(budgets, (std::vector<int>{700, 800}));
    // Unloads and loads again with nothing new in between. If answers stayed in the queue after
    // being applied, the list would grow from 2 entries to 4.
    AppConfigManager::sharedManager().setIsLoaded(false);
    AppConfigManager::sharedManager().setIsLoaded(true);
    EXPECT_EQ(budgets.size(), 2u) << "applied once";

    AppConfigManager::sharedManager().setIsLoaded(false);
    user().applyAnswer({{"usuario", {{"id", "9"}, {"presupuesto", 900}}}}, Road::Direct);
    // Clears the user and the waiting answers alike. Had the queue survived, the load below would
    // bring back id "9" with a budget of 900.
    user().resetValues();
    AppConfigManager::sharedManager().setIsLoaded(true);
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_EQ(user().budget(), 0);
}

// A refresh, a store check or a session check answered for the last user
// while the configuration reloads, then a logout or an erasure: the next
// user's answer is the only one applied once it loads, never the last
// user's name, budget or employees ahead of it.
TEST_F(UserManagerTest, TheNextUserNeverSeesAnAnswerQueuedForTheOneWhoLeft)
{
    using Road = UserManager::AnswerRoad;
    AppConfigManager::sharedManager().setIsLoaded(false);
    user().applyAnswer({{"usuario", {{"id", "9"}, {"nombre", "Anterior"}, {"presupuesto", 900}}},
                        {"empleados", {{"2", {{"imagen", "fin.png"}, {"imagen_mini", "fin_mini.png"}, {"nombre", "Ondina"}}}}}},
                       Road::Direct);
    // Comes between the two answers while the configuration is still unloaded, so only what was
    // queued before it may be lost; the answer for "12" queued after it has to survive.
    user().resetValues();
    user().applyAnswer({{"usuario", {{"id", "12"}, {"nombre", "Nuevo"}, {"presupuesto", 100}}}}, Road::Direct);
    std::vector<std::string> names;
    std::vector<int> budgets;
    auto named = user().observe("name", [&](const std::string&) { names.push_back(user().name().value_or("")); });
    auto spent = user().observe("budget", [&](const std::string&) { budgets.push_back(user().budget()); });
    AppConfigManager::sharedManager().setIsLoaded(true);
    // The whole history is compared, not only the final name. If the earlier answer were applied
    // first and then overwritten, the end state would look right but the list would hold
    // "Anterior" as well.
    EXPECT_EQ(names, std::vector<std::string>{"Nuevo"});
    EXPECT_EQ(budgets, std::vector<int>{100});
    EXPECT_EQ(user().userId(), "12");
    const auto consultant = EmployeeManager::sharedManager().finalcialConsultant();
    EXPECT_FALSE(consultant && consultant->imageName() == "fin.png") << "the last user's employees";
}

// With an "idioma" the record's language wins and is copied to the configuration; without one the
// user takes the configuration's language. Each step first sets a different language there, so the
// result cannot be a leftover.
TEST_F(UserManagerTest, LanguageGoesBothWays)
{
    AppConfigManager::sharedManager().setLang("de");
    Json record = fullRecord();
    record["idioma"] = "en";
    user().pharseUser({{"usuario", record}});
    EXPECT_EQ(user().lang(), "en");
    EXPECT_EQ(AppConfigManager::sharedManager().lang(), "en");

    record.erase("idioma");
    AppConfigManager::sharedManager().setLang("fr");
    user().pharseUser({{"usuario", record}});
    EXPECT_EQ(user().lang(), "fr");
    EXPECT_EQ(AppConfigManager::sharedManager().lang(), "fr");
}

// The record's club goes to the club registry only in the multi-club
// edition.
TEST_F(UserManagerTest, ClubIsStoredOnlyInTheMultiClubEdition)
{
    const auto resources = dataDir_.path() / "resources";
    std::filesystem::create_directories(resources);
    // The licence is read from a property list in the resources directory, so the test points that
    // directory at its own temporary folder before writing the file.
    base::setResourcesDirectory(resources);
    // The order matters: nothing clears the stored club between passes, so the 0 expected for
    // licence 3 is checked before licence 10001 stores 33.
    for (int licence : {3, 10001}) {
        SCOPED_TRACE(licence);
        std::error_code error;
        ASSERT_TRUE(base::PropertyList::write(resources / AppConfigManager::kResourcePlistName,
                                              Json{{"licencia", licence}, {"url_game", "127.0.0.1"}}, error));
        Json record = fullRecord();
        record["id_franquicia"] = "33";
        user().pharseUser({{"usuario", record}});
        // Editions split at 10000: licence 3 lies below it and stores nothing, so 0 is read, while
        // 10001 lies above it and the text "33" is stored as the number 33.
        EXPECT_EQ(KLFranchiseManager::storedFranchise(), licence >= 10000 ? 33 : 0);
    }
}

// "ligas_last_update" decides whether "ligas" is read at all. Sending changed league data with an
// old stamp has no effect, so the stamp must change together with the data.
TEST_F(UserManagerTest, LeagueIsRefilledOnlyWhenItsStampChanges)
{
    int leagueSets = 0;
    auto observer =
        LeagueManager::sharedManager().observe("leagueData", [&leagueSets](const std::string&) { leagueSets++; });

    Json record = fullRecord();
    record["ligas_last_update"] = 12;
    // The division comes as the text "3" and is expected as the number 3. The values under
    // "usuario_ligas" go to the user, while "datos" becomes the league manager's data.
    record["ligas"] = {{"usuario_ligas", {{"division", "3"}, {"grupo", 2}, {"posicion", 5}, {"posicion_premium", 9}}},
                       {"datos", {{"jornada", 4}}}};
    user().pharseUser({{"usuario", record}});

    EXPECT_EQ(leagueSets, 1);
    EXPECT_EQ(LeagueManager::sharedManager().lastUpdateLeague(), 12);
    EXPECT_EQ(LeagueManager::sharedManager().getLeagueData()["jornada"], 4);
    EXPECT_EQ(user().leagueDivision(), 3);
    EXPECT_EQ(user().leagueGroup(), 2);
    EXPECT_EQ(user().leaguePosition(), 5);
    EXPECT_EQ(user().leaguePositionSpecial(), 9);

    // Same stamp, other data: untouched.
    record["ligas"]["datos"]["jornada"] = 5;
    user().pharseUser({{"usuario", record}});
    EXPECT_EQ(leagueSets, 1);
    EXPECT_EQ(LeagueManager::sharedManager().getLeagueData()["jornada"], 4);

    // The stamp is a text this time and still counts as different from 12. The round 5 put into
    // the record earlier is taken only now, which makes the second and last set of "leagueData".
    record["ligas_last_update"] = "13";
    user().pharseUser({{"usuario", record}});
    EXPECT_EQ(leagueSets, 2);
    EXPECT_EQ(LeagueManager::sharedManager().getLeagueData()["jornada"], 5);
    observer.reset();
}

TEST_F(UserManagerTest, MissionsReachTheMissionManagerAndStopWaiting)
{
    int refreshes = 0;
    auto observer = base::NotificationCenter::defaultCenter().observe(
        kMissionManagerListRefresh, [&refreshes](const base::Notification&) { refreshes++; });

    Json record = fullRecord();
    record["misiones"] = {{"11", {{"titulo", "a"}}}, {"12", {{"titulo", "b"}}}};
    user().pharseUser({{"usuario", record}});

    EXPECT_EQ(MissionManager::sharedManager().countMission(), 2);
    // The user manager holds missions only until they are handed over; a dictionary left here
    // would be delivered again later.
    EXPECT_TRUE(user().missionsDict().is_null());
    // One refresh for the whole list of two missions, not one for each.
    EXPECT_EQ(refreshes, 1);

    // A record without missions keeps the list.
    user().pharseUser({{"usuario", fullRecord()}});
    EXPECT_EQ(MissionManager::sharedManager().countMission(), 2);
    observer.reset();
}

// The item message has "tipo" 4, yet the congratulations screen is asked for type 2: shown along
// with a level-up, the message's own type is not used. Both dictionaries are emptied after
// showing, so the next record does not open the screens again.
TEST_F(UserManagerTest, LevelUpShowsWithItsItemMessageAsTypeTwo)
{
    Json record = fullRecord();
    record["sube_nivel"] = {{"bonus", {{"tipo", 1}, {"cantidad", 5}}}};
    record["mensaje"] = {{"tipo", 4}, {"nombre", "Botas"}};
    user().pharseUser({{"usuario", record}});

    ASSERT_EQ(screens->levelUps.size(), 1u);
    EXPECT_EQ(screens->levelUps[0]["bonus"]["cantidad"], 5);
    ASSERT_EQ(screens->congratulations.size(), 1u);
    EXPECT_EQ(screens->congratulations[0].first, 2);
    EXPECT_EQ(screens->congratulations[0].second["nombre"], "Botas");
    EXPECT_TRUE(user().levelUpDictionary().is_null());
    EXPECT_TRUE(user().dictEquipmentInfo().is_null());
}

TEST_F(UserManagerTest, LevelUpAndMissionsWaitForTheMatchAnimation)
{
    // Has to be set before the record arrives, since the record would otherwise open the level-up
    // screen and deliver its missions at once.
    user().setIsChallengeAnmationShowing(true);
    Json record = fullRecord();
    record["sube_nivel"] = {{"bonus", {{"tipo", 2}}}};
    record["misiones"] = {{"11", {{"titulo", "a"}}}};
    user().pharseUser({{"usuario", record}});

    EXPECT_TRUE(screens->levelUps.empty());
    EXPECT_EQ(MissionManager::sharedManager().countMission(), 0);
    // A list given to the mission manager directly is held back by the same flag, not only one
    // that comes in a record.
    MissionManager::sharedManager().loadWithDictionary(Json{{"x", {{"titulo", "x"}}}});
    EXPECT_EQ(MissionManager::sharedManager().countMission(), 0); // it waits too

    // Clearing the flag is what releases the held work, within the call itself. Each of the two
    // waiting lists has one mission, so a count of 1 and not 2 shows that they are not added
    // together.
    user().setIsChallengeAnmationShowing(false);
    EXPECT_EQ(screens->levelUps.size(), 1u);
    EXPECT_EQ(MissionManager::sharedManager().countMission(), 1);
    EXPECT_TRUE(user().missionsDict().is_null());
}

TEST_F(UserManagerTest, LoyalLevelSendsTheAttributionEvent)
{
    AppConfigManager::sharedManager().setAppsflyerOpen(true);
    // Set to the same level as the record's "nivel", 7, which also ends the name of the expected
    // event.
    AppConfigManager::sharedManager().setAppsflyerUserLoyal(7);
    Json record = fullRecord();
    record["sube_nivel"] = {{"bonus", {{"tipo", 1}}}};
    user().pharseUser({{"usuario", record}});
    EXPECT_EQ(attributionEvents(), std::vector<std::string>{"loyal_user_level_7"});
}

TEST_F(UserManagerTest, EnergyFullReminderFollowsTheRecord)
{
    struct Case {
        int energy, maxEnergy, countdown;
        int scheduledSeconds; // 0: cancelled
    };
    // The countdown covers the next point and each further missing one adds 60 seconds. With 7 of
    // 10 and 45 seconds left, 3 points are missing, so 45 + 2 * 60 = 165. With 9 of 10 and 1
    // second left, only that second remains. Full energy gives no reminder, whatever the countdown
    // says.
    const std::vector<Case> cases = {{7, 10, 45, 165}, {10, 10, 60, 0}, {10, 10, 5, 0}, {9, 10, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + "/" + std::to_string(c.maxEnergy) + " countdown " +
                     std::to_string(c.countdown));
        // The recorder collects across passes, so both lists are emptied before each record to
        // judge it alone.
        notifications->scheduled.clear();
        notifications->cancelledTypes.clear();
        Json record = fullRecord();
        record["energia"] = c.energy;
        record["energia_maxima"] = c.maxEnergy;
        record["countdown"] = c.countdown;
        user().pharseUser({{"usuario", record}});
        if (c.scheduledSeconds > 0) {
            ASSERT_EQ(notifications->scheduled.size(), 1u);
            const LocalNotificationRequest& reminder = notifications->scheduled[0];
            EXPECT_EQ(std::lround(reminder.fireDate - clock().now()), c.scheduledSeconds);
            EXPECT_EQ(reminder.userInfo, (Json{{"type", "energy_notification"}}));
            // The stadium and facilities reminders are cancelled by every one of these records;
            // the energy type joins them, in first place, only when energy is full. The comparison
            // is exact, so the order of cancelling counts too.
            EXPECT_EQ(notifications->cancelledTypes,
                      (std::vector<std::string>{"stadium_notification", "facilities_notification"}));
        } else {
            EXPECT_TRUE(notifications->scheduled.empty());
            EXPECT_EQ(notifications->cancelledTypes, (std::vector<std::string>{"energy_notification", "stadium_notification",
                                                                               "facilities_notification"}));
        }
    }
}

TEST_F(UserManagerTest, SquadIsReplacedOnlyWhenTheRecordHasOne)
{
    Json record = fullRecord();
    record["plantilla"] = {{"a", {{"id", 1}, {"posicion", 2}}}, {"b", {{"id", 2}, {"posicion", 1}}}};
    user().pharseUser({{"usuario", record}});
    auto squad = user().footballersList();
    ASSERT_TRUE(squad);
    EXPECT_EQ(squad->amountOfFootballers(), 2);

    user().pharseUser({{"usuario", fullRecord()}});
    // Compares the pointers, so the squad must be the same object and not an equal one built
    // again. Code that holds on to the list keeps seeing the current squad.
    EXPECT_EQ(user().footballersList(), squad);
}

TEST_F(UserManagerTest, MegaPrizeTimerCountsFromTheLastRecord)
{
    user().setTime_megapremio(50);
    EXPECT_EQ(user().megapremioTimer(), 50); // no record yet

    user().pharseUser({{"usuario", fullRecord()}});
    // The record just read stamps the time from which the timer counts down. After 100 seconds
    // 3600 - 100 = 3500 is left, and after another half second 3499.5, which is cut to 3499.
    user().setTime_megapremio(3600);
    advance(100);
    EXPECT_EQ(user().megapremioTimer(), 3500);
    advance(0.5);
    EXPECT_EQ(user().megapremioTimer(), 3499); // truncated toward zero
}

TEST_F(UserManagerTest, ResetClearsTheUserButKeepsTheProfile)
{
    user().pharseUser({{"usuario", fullRecord()}});
    // fullRecord() sets neither switch, so both are turned on by hand; otherwise the false
    // expected after the reset could be just the starting value.
    user().setForzeReloadDesktop(true);
    user().setCancelReloadDesktop(true);
    user().resetValues();
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_EQ(user().budget(), 0);
    EXPECT_EQ(user().playing(), 0);
    EXPECT_TRUE(user().section_buttons().is_null());
    EXPECT_FALSE(user().forzeReloadDesktop());
    EXPECT_FALSE(user().cancelReloadDesktop());
    EXPECT_FALSE(user().dateReadedFromDatabase().has_value());
    // Country and avatar are expected to outlive the reset, unlike the id, budget and switches
    // above.
    EXPECT_EQ(user().country(), "ES");
    EXPECT_EQ(user().avatar(), "a3");
}

// Keeps a copy of the results of each login report, so tests can count the calls as well as look
// at their content. The logout callbacks are empty because no test here looks at them.
class RecordingUserDelegate : public UserManagerDelegate {
public:
    void userManagerDidSuccessLoginWithResults(UserManager&, const Json& results) override { successes.push_back(results); }
    void userManagerDidFailLoginWithResults(UserManager&, const Json& results) override { failures.push_back(results); }
    void userManagerDidSuccessLogoutWithResults(UserManager&, const Json&) override {}
    void userManagerDidFailLogoutWithResults(UserManager&, const Json&) override {}
    std::vector<Json> successes, failures;
};

TEST_F(UserManagerTest, LoginSetsTheSessionToTheTicketAndTellsTheDelegateOnce)
{
    auto delegate = std::make_shared<RecordingUserDelegate>();
    user().setDelegate(delegate);
    // Status 99 counts as a successful login here, just as 0 does in other tests. The employees
    // lie under "datos" and not at the top level, and must be found there too.
    const Json answer = {{"status", 99},
                         {"ticket", "T-42"},
                         {"usuario", fullRecord()},
                         {"datos", {{"empleados", {{"3", {{"imagen", "scout.png"}, {"imagen_mini", "scout_mini.png"}, {"nombre", "Scout"}}}}}}}};

    user().loginResults(answer);
    user().didSuccessLoginWithResults(answer); // a second report of the same attempt

    // loginResults() already reported the success, so the second report must not reach the
    // delegate; otherwise it would act twice on one login.
    EXPECT_EQ(delegate->successes.size(), 1u);
    EXPECT_EQ(user().userId(), "501");
    // The session is a query string made of the answer's ticket and a fixed device name, in that
    // order.
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), "ticket=T-42&dispositivo=iphone");
    ASSERT_TRUE(EmployeeManager::sharedManager().scout());
    EXPECT_EQ(EmployeeManager::sharedManager().scout()->imageName(), "scout.png");
}

TEST_F(UserManagerTest, LoginWithoutTicketLeavesNoSession)
{
    // Starts with a session already set, so that having none afterwards shows it was removed: a
    // login without a ticket must not go on with the arguments of an earlier session.
    VSMRequestManager::sharedManager().setSession(VSMRequestArgs{{"deviceuid", "abc"}});
    user().loginResults({{"status", 0}, {"usuario", fullRecord()}});
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), std::nullopt);
}

TEST_F(UserManagerTest, FailedLoginAppliesNothing)
{
    auto delegate = std::make_shared<RecordingUserDelegate>();
    user().setDelegate(delegate);
    // The first answer carries a complete user record, which must be ignored because its status is
    // 1. The second gives its status as the text "-7", which has to be read as a failure as well.
    for (const Json& answer : {Json{{"status", 1}, {"mensaje", "no"}, {"usuario", fullRecord()}},
                               Json{{"status", "-7"}}}) {
        user().loginResults(answer);
    }
    // One report for each attempt: the guard against double reports must not silence the second
    // login.
    EXPECT_EQ(delegate->failures.size(), 2u);
    EXPECT_TRUE(delegate->successes.empty());
    EXPECT_EQ(user().userId(), std::nullopt);
}

TEST_F(UserManagerTest, AutoLoginUsesTheConfigurationsLoginAnswer)
{
    auto delegate = std::make_shared<RecordingUserDelegate>();
    user().setDelegate(delegate);
    user().doAutoLogin();
    ASSERT_EQ(delegate->failures.size(), 1u);
    // With no stored login answer the attempt ends as a failure with null results, so a delegate
    // has to cope with null there.
    EXPECT_TRUE(delegate->failures[0].is_null());

    AppConfigManager::sharedManager().setDictLoginResults({{"status", 0}, {"ticket", "A"}, {"usuario", fullRecord()}});
    user().doAutoLogin();
    EXPECT_EQ(delegate->successes.size(), 1u);
    // The stored answer is used up by the login, so another automatic login cannot apply the same
    // ticket and record again.
    EXPECT_TRUE(AppConfigManager::sharedManager().dictLoginResults().is_null());
}

} // namespace
