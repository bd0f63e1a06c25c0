/*
 * Feeds server-shaped payloads to LeagueManager and checks the state it derives from them.
 * running() builds one league record and payload() wraps it as the career league, with the user's
 * standing and a premium league beside it when given. A fill stores the payload and derives from
 * the selected league, while getLeagueData() derives again from what is stored, so the tests set
 * the two apart. Rounds already watched are kept in UserDefaults under the league's id and outlive
 * a fill. Countdowns follow the clock that the tests move with advance().
 */
#include "Managers/LeagueManager.h"
#include "platform/base/Shared.h"

#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/UserDefaults.h"
#include "screens/leagues/records/MatchResults.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingLocalNotificationScheduler.h"
#include "tests/support/RecordingRecordMakers.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Holds the recorders that stand in for local notifications and for the making of match records,
// so tests can read what the manager asked of them.
class LeagueManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Gives the text that the calendar test expects as the notification's action, "Play now".
        I18nManager::sharedManager().textsDownloaded({{"notif_push", {{"juega_ahora", "Play now"}}}}, Json::array());
        notifications = RecordingLocalNotificationScheduler::install();
        makers = RecordingRecordMakers::install();
    }

    static LeagueManager& league() { return LeagueManager::sharedManager(); }

    // Rounds "1".."n", each with one fixture; round `lastMatchRound` also
    // with the user's last match.
    static Json rounds(int n, int lastMatchRound = 0)
    {
        // The keys are the round numbers as text and start at "1", so the default lastMatchRound
        // of 0 gives no round a last match.
        Json all = Json::object();
        for (int i = 1; i <= n; ++i) {
            all[std::to_string(i)] = {{"fecha", "day " + std::to_string(i)}, {"p1", {{"local", {{"id", i}}}}}};
            if (i == lastMatchRound)
                all[std::to_string(i)]["ultimo_partido"] = {{"datos", {{"local", {{"nombre", "Round " + std::to_string(i)}}}}}};
        }
        return all;
    }

    // A running league with the round ready.
    static Json running(int currentRound, int roundCount, const std::string& id = "L1", int directo = 0)
    {
        // The last match goes into the round before the current one. running(4, 10) puts it in
        // round 3, and so the local rival is named "Round 3"; running(31, 30) puts it in round 30,
        // the final one.
        return {{"estado", 2},       {"subestado", 2}, {"directo", directo}, {"jornada_actual", currentRound},
                {"jornadas", rounds(roundCount, currentRound - 1)},      {"clasificacion", Json::array({{{"id", 1}}})},
                {"id_liga", id},     {"countdown", 100}, {"countdown_directo", 40}};
    }

    // A null standing or premium record leaves its key out altogether. The manager treats a
    // payload without "usuario_ligas" differently from one whose standing says "premium" 0.
    static Json payload(const Json& career, const Json& standing = nullptr, const Json& premium = nullptr)
    {
        Json p = {{"datos", career}};
        if (!standing.is_null())
            p["usuario_ligas"] = standing;
        if (!premium.is_null())
            p["datos_premium"] = premium;
        return p;
    }

    static Json watchedList(const std::string& id)
    {
        // Read straight from the defaults rather than through the manager, so the tests see what
        // was really stored.
        return base::UserDefaults::standard().get(id + "_roundsUserArray");
    }

    // Joins the marks of all entries into one text, so ten rounds with the first five watched read
    // "1111100000". An entry without a mark shows as "?" and cannot pass for either value.
    static std::string visto(const Json& list)
    {
        std::string marks;
        for (const auto& entry : list)
            marks += entry.value("visto", "?");
        return marks;
    }

    TempDataDir data_;
    std::shared_ptr<RecordingLocalNotificationScheduler> notifications;
    std::shared_ptr<RecordingRecordMakers> makers;
};

TEST_F(LeagueManagerTest, StartsWithNoLeagueChosen)
{
    // -1 stands for no choice yet, which differs from 0 for the career league and 1 for the
    // premium league.
    EXPECT_EQ(league().leagueSelected(), -1);
    EXPECT_EQ(league().leagueCurrentSeeing(), -1);
    EXPECT_EQ(league().leagueStatus(), 0);
    EXPECT_EQ(league().lastUpdateLeague(), 0);
    EXPECT_EQ(league().dataDictionary(), Json::object());
    EXPECT_FALSE(league().matchResults());
    EXPECT_EQ(league().countDownNextRound(), 0);
}

TEST_F(LeagueManagerTest, ThePlaceAndThePremiumLeagueComeOnlyWithTheUsersStanding)
{
    const Json career = running(3, 10, "career");
    const Json premium = running(4, 10, "premium");

    // "premium" 0 keeps the choice not made.
    league().fillLeagueDataWithDictionary(
        payload(career, {{"division", 2}, {"grupo", "7"}, {"posicion", 3}, {"posicion_premium", 1}, {"premium", 0}}, premium));
    EXPECT_EQ(league().leagueSelected(), -1);
    EXPECT_FALSE(league().hasPremiumLeague());
    EXPECT_EQ(league().currentRound(), 3) << "the career league is served";
    EXPECT_EQ(UserManager::sharedManager().leagueDivision(), 2);
    // The standing sent the group as the text "7", which has to read as a number.
    EXPECT_EQ(UserManager::sharedManager().leagueGroup(), 7);
    EXPECT_EQ(UserManager::sharedManager().leaguePosition(), 3);
    EXPECT_EQ(UserManager::sharedManager().leaguePositionSpecial(), 1);

    // A premium record selects the premium league, also after a switch.
    league().fillLeagueDataWithDictionary(payload(career, {{"premium", 1}, {"division", 5}}, premium));
    EXPECT_EQ(league().leagueSelected(), 1);
    EXPECT_EQ(league().currentRound(), 4);
    // A switch made by hand lasts only until the next standing with "premium" set, here sent as
    // the text "1".
    league().setLeagueSelected(0);
    league().fillLeagueDataWithDictionary(payload(career, {{"premium", "1"}}, premium));
    EXPECT_EQ(league().leagueSelected(), 1);

    // Without the standing: place, flag and choice stay.
    league().setLeagueSelected(0);
    league().fillLeagueDataWithDictionary(payload(career, nullptr, premium));
    // This payload names no standing, so the career league chosen just above stays although
    // premium data came along.
    EXPECT_EQ(league().leagueSelected(), 0);
    EXPECT_TRUE(league().hasPremiumLeague());
    // The standing before this one held only "premium", which set the division from 5 back to 0.
    // The present payload has no standing and leaves that 0 alone.
    EXPECT_EQ(UserManager::sharedManager().leagueDivision(), 0) << "the last standing said none";

    // "premium" 0 keeps a choice made.
    league().setLeagueSelected(1);
    league().fillLeagueDataWithDictionary(payload(career, {{"premium", 0}}, premium));
    EXPECT_EQ(league().leagueSelected(), 1);
    EXPECT_FALSE(league().hasPremiumLeague());
    EXPECT_EQ(league().currentRound(), 4);

    // The premium league selected but missing: the career data.
    league().fillLeagueDataWithDictionary(payload(career, {{"premium", 1}}));
    // Only the data falls back to the career league; the selection itself stays on premium.
    EXPECT_EQ(league().leagueSelected(), 1);
    EXPECT_EQ(league().currentRound(), 3);
    EXPECT_EQ(league().getLeagueData()["id_liga"], "career");
}

TEST_F(LeagueManagerTest, CountdownsRunFromTheMomentOfReading)
{
    league().fillLeagueDataWithDictionary(payload(running(3, 10)));
    advance(90.6);
    // Only whole seconds count: after 90.6 s the countdown of 100 stands at 100 - 90 = 10. The
    // live countdown of 40 goes on below zero to 40 - 90 = -50.
    EXPECT_EQ(league().countDownNextRound(), 10);
    EXPECT_EQ(league().countDownDirect(), -50);
    advance(1e12); // far past: clamped, never wrapped
    EXPECT_EQ(league().countDownNextRound(), std::numeric_limits<int>::min());
}

TEST_F(LeagueManagerTest, TheCalendarSchedulesAndCancelsByKey)
{
    // Taken before the fill, because the expected fire date is this moment plus the entry's
    // "contador".
    const double now = base::now();
    Json career = running(3, 10);
    // A positive "contador" schedules a notification, while 0 and -50 cancel the one of that key.
    // The numeric key 7 becomes part of the type text as "push_ligas_7", and the entry that is no
    // record is passed over.
    career["calendario"] = {{{"contador", 3600}, {"texto", "Round 3 starts"}, {"key", "r3"}},
                            {{"contador", 0}, {"texto", "gone"}, {"key", "r2"}},
                            {{"contador", -50}, {"key", 7}},
                            "not an entry"};
    league().fillLeagueDataWithDictionary(payload(career));
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    EXPECT_EQ(notifications->scheduled[0].userInfo, (Json{{"type", "push_ligas_r3"}}));
    EXPECT_DOUBLE_EQ(notifications->scheduled[0].fireDate, now + 3600);
    EXPECT_EQ(notifications->scheduled[0].text, "Round 3 starts");
    EXPECT_EQ(notifications->scheduled[0].action, "Play now");
    EXPECT_FALSE(notifications->scheduled[0].sound) << "the default sound";
    EXPECT_TRUE(notifications->scheduled[0].replace);
    EXPECT_EQ(notifications->cancelledTypes, (std::vector<std::string>{"push_ligas_r2", "push_ligas_7"}));

    // Every re-derivation schedules again.
    league().getLeagueData();
    // The recorder keeps each request, so the one calendar entry now appears twice: once from the
    // fill and once from getLeagueData().
    EXPECT_EQ(notifications->scheduled.size(), 2u);
}

TEST_F(LeagueManagerTest, ThePremiumLeaguesCalendarWhicheverLeagueIsShown)
{
    Json career = running(3, 10);
    career["calendario"] = {{{"contador", 60}, {"key", "career"}}};
    Json premium = running(3, 10);
    premium["calendario"] = {{{"contador", 60}, {"key", "premium"}}};
    league().fillLeagueDataWithDictionary(payload(career, {{"premium", 1}}, premium));
    league().setLeagueSelected(0);
    league().getLeagueData();
    // One request comes from the fill and one from getLeagueData(). The second is made with the
    // career league selected and must still carry the premium key.
    ASSERT_EQ(notifications->scheduled.size(), 2u);
    for (const auto& request : notifications->scheduled)
        EXPECT_EQ(request.userInfo["type"], "push_ligas_premium");

    // A premium league without data reads no calendar at all.
    notifications->scheduled.clear();
    // The career record is served in place of the missing premium one, yet its calendar entry must
    // not be scheduled.
    league().fillLeagueDataWithDictionary(payload(career, {{"premium", 1}}));
    EXPECT_TRUE(notifications->scheduled.empty());
}

TEST_F(LeagueManagerTest, RoundsStandingsAndTheLastMatchChangeOnlyWhileARoundIsReady)
{
    league().fillLeagueDataWithDictionary(payload(running(4, 10)));
    ASSERT_TRUE(league().matchResults());
    EXPECT_EQ(league().matchResults()->rivalLocal()->name(), "Round 3");
    EXPECT_EQ(league().dictRounds().size(), 10u);
    // Kept so that the checks below compare the object itself: a match built again with equal
    // contents would fail them.
    const auto lastMatch = league().matchResults();

    // Waiting for the start (or a round being processed, no live match):
    // the previous rounds, standings and match stay.
    for (Json state : {Json{{"estado", 1}}, Json{{"estado", 2}, {"subestado", 1}}}) {
        SCOPED_TRACE(state.dump());
        // Two rounds and an empty ranking differ from the ten rounds and one entry already held,
        // so data taken over too early would show in the sizes.
        state["jornadas"] = rounds(2, 1);
        state["jornada_actual"] = 2;
        state["clasificacion"] = Json::array();
        league().fillLeagueDataWithDictionary(payload(state));
        EXPECT_EQ(league().dictRounds().size(), 10u);
        EXPECT_EQ(league().arrayRanking().size(), 1u);
        EXPECT_EQ(league().matchResults(), lastMatch);
    }
    // getLeagueData still takes the stored rounds and standings.
    league().getLeagueData();
    EXPECT_EQ(league().dictRounds().size(), 2u);
    EXPECT_EQ(league().arrayRanking().size(), 0u);
    // Unlike the rounds and the ranking, the last match is not taken again here.
    EXPECT_EQ(league().matchResults(), lastMatch);

    // A live match opens them even while processing.
    Json live = running(6, 10, "L1", 1);
    // The substate alone would keep the data closed; "directo" 1 in the same record opens it.
    live["subestado"] = 1;
    league().fillLeagueDataWithDictionary(payload(live));
    EXPECT_EQ(league().matchResults()->rivalLocal()->name(), "Round 5");

    // A round without a last match keeps the previous one.
    Json noMatch = running(8, 10);
    // Replaces the rounds made by running() with ten that have no last match.
    noMatch["jornadas"] = rounds(10);
    league().fillLeagueDataWithDictionary(payload(noMatch));
    EXPECT_EQ(league().matchResults()->rivalLocal()->name(), "Round 5");
    // The two requests belong to the fills that showed "Round 3" and "Round 5". Neither the fills
    // that were held back nor the round without a match may ask for a record.
    EXPECT_EQ(makers->matchResultsAsked().size(), 2u);
}

TEST_F(LeagueManagerTest, TheDevicesSubstateHoldsUntilTheNextFill)
{
    league().fillLeagueDataWithDictionary(payload(running(3, 10)));
    // The value is written into the stored payload, which is why getLeagueData() derives 1 from it
    // again instead of the server's 2.
    league().setLeagueSubstatus(LeagueManager::kSubstatusProcessing);
    EXPECT_EQ(league().leagueData()["datos"]["subestado"], 1);
    EXPECT_EQ(league().getLeagueData()["subestado"], 1);
    EXPECT_EQ(league().leagueSubstatus(), 1);
    league().fillLeagueDataWithDictionary(payload(running(3, 10)));
    // The new payload replaces the stored one, and the substate set on the device goes with it.
    EXPECT_EQ(league().leagueSubstatus(), 2);
}

TEST_F(LeagueManagerTest, ASwitchOfLeagueBeforeTheSubstateKeepsEachLeaguesData)
{
    league().fillLeagueDataWithDictionary(payload(running(3, 10, "career"), {{"premium", 1}}, running(4, 6, "premium")));
    ASSERT_EQ(league().dataDictionary()["id_liga"], "premium");

    // The widget switches to the career league, then its countdown ends
    // before anything is derived again: the premium league's substate.
    league().setLeagueSelected(0);
    // The substate belongs to the league last derived, not to the one selected. If it followed the
    // selection, the career record would turn to 1 and the premium league would keep its 2.
    league().setLeagueSubstatus(LeagueManager::kSubstatusProcessing);
    EXPECT_EQ(league().leagueData()["datos_premium"]["subestado"], 1);
    EXPECT_EQ(league().leagueData()["datos_premium"]["id_liga"], "premium");
    EXPECT_EQ(league().leagueData()["datos"]["subestado"], 2);

    const Json& career = league().getLeagueData();
    EXPECT_EQ(career["id_liga"], "career");
    // Ten rounds belong to the career league and six to the premium one, so the size shows whose
    // data was derived.
    EXPECT_EQ(career["jornadas"].size(), 10u);
    EXPECT_EQ(league().leagueSubstatus(), 2);
    league().setLeagueSelected(1);
    // The substate written before the switch is still in the premium record when that league is
    // shown again.
    EXPECT_EQ(league().getLeagueData()["subestado"], 1);
    EXPECT_EQ(league().dictRounds().size(), 6u);
}

TEST_F(LeagueManagerTest, ANewLeagueStartsItsWatchedListUnwatched)
{
    league().fillLeagueDataWithDictionary(payload(running(5, 10, "L1", 1)));
    EXPECT_EQ(league().directo(), 1);
    league().marcaDirecto();
    // Marking in round 5 sets each entry up to and including index 4, not just the current one,
    // and leaves the five rounds to come at "0".
    EXPECT_EQ(visto(watchedList("L1")), "1111100000");
    EXPECT_EQ(league().directo(), 0);
    EXPECT_EQ(league().leagueSubstatus(), 2);

    // The same league: watched. Another id: a fresh list, not watched.
    league().fillLeagueDataWithDictionary(payload(running(5, 10, "L1", 1)));
    // The server still sends "directo" 1, but the entry at index 4 is marked, so the live match no
    // longer counts.
    EXPECT_EQ(league().directo(), 0);
    league().fillLeagueDataWithDictionary(payload(running(5, 12, "L2", 1)));
    EXPECT_EQ(league().directo(), 1);
    // The list has one entry for each of the new league's twelve rounds; nothing carries over from
    // L1.
    EXPECT_EQ(visto(watchedList("L2")), "000000000000");
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("id_liga"), "L2");

    // The premium league keeps its id under a key of its own.
    league().fillLeagueDataWithDictionary(payload(running(5, 10, "L2", 0), {{"premium", 1}}, running(2, 4, "P1", 1)));
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("id_liga_premium"), "P1");
    // Loading the premium league P1 must not overwrite the career id, or the career league would
    // look new at its next fill.
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("id_liga"), "L2");
}

TEST_F(LeagueManagerTest, TheLastRoundsLiveMatchAfterTheLeagueEnds)
{
    // The current round is 31 of 30, which would be index 30, one past the end. The manager reads
    // the last entry, index 29, instead.
    league().fillLeagueDataWithDictionary(payload(running(31, 30, "L1", 1)));
    EXPECT_EQ(league().directo(), 1) << "index 29 of a fresh list";
    league().marcaDirecto();
    // Marking is held to the list's length as well, so thirty entries are set and none is added.
    EXPECT_EQ(visto(watchedList("L1")), std::string(30, '1'));
    EXPECT_EQ(league().finalizada(), 1);

    league().fillLeagueDataWithDictionary(payload(running(31, 30, "L1", 1)));
    EXPECT_EQ(league().directo(), 0) << "index 29 now watched";
}

TEST_F(LeagueManagerTest, AWatchedRoundDoesNotHideTheNextRoundsLiveMatch)
{
    league().fillLeagueDataWithDictionary(payload(running(5, 10, "L1", 1)));
    league().marcaDirecto();
    league().fillLeagueDataWithDictionary(payload(running(6, 10, "L1", 1)));
    EXPECT_EQ(league().directo(), 1) << "index 5 reads 0: the server's flag stands";
    // The list can only take a live match away. An unwatched round does not turn the server's 0
    // into 1.
    league().fillLeagueDataWithDictionary(payload(running(6, 10, "L1", 0)));
    EXPECT_EQ(league().directo(), 0) << "the server's flag stands";
}

TEST_F(LeagueManagerTest, TheWatchedListSurvivesReopeningTheDefaults)
{
    league().fillLeagueDataWithDictionary(payload(running(3, 4, "L9", 1)));
    league().marcaDirecto();
    // Already on disk: another reader of the file finds it.
    base::UserDefaults reopened(base::UserDefaults::standard().file());
    EXPECT_EQ(visto(reopened.get("L9_roundsUserArray")), "1110");
    // Drops the defaults held in memory, so the next fill has to read the marks from disk.
    base::SharedRegistry::reset<base::UserDefaults>();
    league().fillLeagueDataWithDictionary(payload(running(3, 4, "L9", 1)));
    EXPECT_EQ(league().directo(), 0);
}

TEST_F(LeagueManagerTest, AListTooShortForTheRoundCountsAsNotWatchedAndStartsAgain)
{
    base::UserDefaults& defaults = base::UserDefaults::standard();
    // With the id already stored, the fill takes L1 for the same league and looks at its list
    // instead of starting a new one straight away.
    defaults.set("id_liga", "L1");
    // Two entries cannot answer for round 5, which needs index 4. Both are marked, so a reading
    // held to the last entry would wrongly hide the live match.
    defaults.set("L1_roundsUserArray", Json::array({{{"visto", "1"}}, {{"visto", "1"}}}));
    league().fillLeagueDataWithDictionary(payload(running(5, 10, "L1", 1)));
    EXPECT_EQ(league().directo(), 1);
    EXPECT_EQ(visto(watchedList("L1")), std::string(10, '0'));

    // Nothing to read: the live flag stays.
    defaults.set("L1_roundsUserArray", Json::array());
    league().fillLeagueDataWithDictionary(payload(running(5, 10, "L1", 1)));
    EXPECT_EQ(league().directo(), 1);
    // Round 0 would give index -1, so there is no entry to consult and the server's flag stays at
    // 1.
    league().fillLeagueDataWithDictionary(payload(running(0, 10, "L1", 1)));
    EXPECT_EQ(league().directo(), 1);
}

TEST_F(LeagueManagerTest, AnyPayloadReadsWithoutFailing)
{
    // These cover a payload that is no record, parts of the wrong type, numbers sent as text,
    // rounds at both ends of the int range and times far beyond it.
    const Json shapes[] = {
        nullptr,
        Json::array({1, 2}),
        "ligas",
        {{"datos", nullptr}, {"usuario_ligas", "x"}},
        {{"datos", Json::array({running(3, 2)})}, {"usuario_ligas", Json::array({{{"premium", 1}}})}},
        {{"datos", {{"estado", "2"}, {"subestado", "2"}, {"directo", "1"}, {"jornada_actual", "-2147483648"},
                    {"jornadas", "x"}, {"clasificacion", 4}, {"countdown", -50}, {"calendario", {{"contador", 1e300}}}}}},
        {{"datos", {{"estado", 2}, {"directo", 1}, {"jornada_actual", 2147483647}, {"jornadas", rounds(3, 1)},
                    {"countdown", 1e300}, {"countdown_directo", -1e300}, {"calendario", Json::object()}}}},
        {{"datos", {{"estado", 2}, {"jornada_actual", 2}, {"jornadas", {{"1", {{"ultimo_partido", "x"}}}}}}}},
        {{"datos", {{"estado", 2}, {"jornada_actual", 2}, {"jornadas", {{"1", {{"ultimo_partido", {{"datos", 5}}}}}}}}}},
        {{"datos", {{"directo", 1}, {"jornada_actual", 1}}}}, // no "id_liga"
    };
    // The manager is not reset between shapes, so each one is read on top of what the earlier ones
    // left. The order of calls is the same for each, and the checks ask only that the data stays a
    // record.
    for (const Json& shape : shapes) {
        SCOPED_TRACE(shape.dump());
        league().fillLeagueDataWithDictionary(shape);
        league().getLeagueData();
        league().compruebaDirecto();
        league().marcaDirecto();
        (void)league().countDownNextRound();
        (void)league().countDownDirect();
        EXPECT_TRUE(league().dataDictionary().is_object());
        EXPECT_TRUE(league().leagueData().is_object());
    }
    // Without "id_liga" the list lives under the empty id, and is read back.
    league().fillLeagueDataWithDictionary(payload({{"directo", 1}, {"jornada_actual", 1}, {"jornadas", rounds(2)}}));
    league().marcaDirecto();
    league().fillLeagueDataWithDictionary(payload({{"directo", 1}, {"jornada_actual", 1}, {"jornadas", rounds(2)}}));
    EXPECT_EQ(league().directo(), 0);
    // Round 1 of two was marked, which gives "10".
    EXPECT_EQ(visto(watchedList("")), "10");
}

} // namespace
