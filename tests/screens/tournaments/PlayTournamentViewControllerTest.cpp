/*
 * Builds tournament answers as JSON, opens the play screen on them and checks what it shows, what
 * it sends and where it leads. The builders nest: side goes into fixture, fixture into round,
 * rounds into league, groups or knockout, and answer wraps the tournament in the server's
 * envelope. A test that plays a round queues the reply first, taps the play button, waits for the
 * request and then walks through the overlays and screens that follow. The challenge flag of
 * UserManager is shared between those screens, so several tests check when it is set and cleared.
 */
#include "screens/tournaments/PlayTournamentViewController.h"

#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/HeaderView.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/FinishTournamentOverlay.h"
#include "screens/tournaments/RoundResultsOverlay.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentRoundCell.h"
#include "screens/tournaments/TournamentScoreboardOverlay.h"
#include "tests/screens/tournaments/TournamentScreenTestSupport.h"
#include "tests/support/WaitForQuiet.h"

#include "tests/support/EachDevice.h"
#include "screens/framework/ShopNotifications.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

// A side of a fixture: the user (id 1, club 1) or rival n (id 200 + n,
// club 10 + n).
Json side(int n, int goals = 0, int returnGoals = 0, const std::string& played = "")
{
    // Side 0 is the user, whose id 1 is how the screen can tell the user's fixture from the
    // others; side 3 becomes user 203 of club 13, named Rival 3.
    Json s = n == 0 ? Json{{"id", 1}, {"id_equipo", 1}, {"nombre", "Kolvane FC"}}
                    : Json{{"id", 200 + n}, {"id_equipo", 10 + n}, {"nombre", "Rival " + std::to_string(n)}};
    s["goles"] = goals;
    // Without a leg the two keys are absent, not zero or empty, which is how league and group
    // fixtures look. With "ida" or "vuelta" both keys are present, and the return goals stay 0
    // unless given.
    if (!played.empty()) {
        s["goles_vuelta"] = returnGoals;
        s["jugado"] = played;
    }
    return s;
}
Json fixture(Json home, Json away) { return {{"local", std::move(home)}, {"visitante", std::move(away)}}; }
// A round of fixtures; a group round holds its fixtures only.
Json round(std::vector<Json> fixtures, bool dated = true)
{
    Json r = dated ? Json{{"fecha", "2026-12-01"}, {"ultimo_partido", Json::object()}} : Json::object();
    // Keys count from p1. In a dated round they sit beside fecha and ultimo_partido in the same
    // object, so not each key of a round is a fixture.
    for (std::size_t i = 0; i < fixtures.size(); ++i)
        r["p" + std::to_string(i + 1)] = fixtures[i];
    return r;
}
// The name is made from the id, so id 500 is titled "Cup 500". The table defaults to an empty
// array, which is what a knockout sends.
Json tournament(int id, int type, int current, int total, Json rounds, Json table = Json::array())
{
    return {{"id", id},           {"nombre", "Cup " + std::to_string(id)}, {"tipo", type},
            {"estado", 0},        {"jornada_actual", current},             {"total_jornadas", total},
            {"jornadas", rounds}, {"clasificacion", table}};
}
// Entries of `extra` lie beside torneo inside datos, not within it. The match played, the award
// and the elimination mark travel that way.
Json answer(Json torneo, Json extra = Json::object())
{
    Json datos = {{"torneo", std::move(torneo)}};
    datos.update(extra);
    return {{"status", 0}, {"datos", datos}};
}

// Four teams, `total` rounds; the rounds before `current` are played: the
// user scores the round's number, rival 1 scores 1.
Json league(int current, int total = 10)
{
    Json rounds = Json::object();
    for (int r = 1; r <= total; ++r) {
        // A round not yet played still carries goals of 0, so the screen cannot tell it from a
        // goalless draw by its goals. With `current` past `total`, as in league(11, 10), the
        // rounds are all played.
        const bool played = r < current;
        // The user is at home against rival 1 + r % 3: rival 2 in round 1, rival 3 in round 2,
        // rival 1 in round 3. The other two rivals meet in the second fixture, so round 3 has
        // Rival 2 against Rival 3.
        rounds[std::to_string(r)] = round({fixture(side(0, played ? r : 0), side(1 + r % 3, played ? 1 : 0)),
                                           fixture(side(1 + (r + 1) % 3, played ? 2 : 0), side(1 + (r + 2) % 3))});
    }
    Json table = Json::array();
    // Four rows with 9, 8, 7 and 6 points, the user first; the standings overlay is later expected
    // to hold these four.
    for (int n = 0; n < 4; ++n)
        table.push_back({{"id", n == 0 ? 1 : 200 + n}, {"id_equipo", n == 0 ? 1 : 10 + n}, {"nombre", "T"}, {"ptos", 9 - n}});
    return tournament(500, 0, current, total, rounds, table);
}

// Groups A and B of four (two fixtures a round) and C of two (one fixture):
// three rounds, those before `current` played.
Json groups(int current)
{
    Json rounds = Json::object();
    const std::map<std::string, std::vector<int>> members = {{"A", {0, 1, 2, 3}}, {"B", {4, 5, 6, 7}}, {"C", {8, 9}}};
    for (const auto& [letter, teams] : members) {
        for (int r = 1; r <= 3; ++r) {
            // Home sides win the played rounds 1-0. With `current` 4 the three rounds are over,
            // which is the state before a draw.
            const int goals = r < current ? 1 : 0;
            std::vector<Json> fixtures = {fixture(side(teams[0], goals), side(teams[1]))};
            if (teams.size() == 4)
                fixtures.push_back(fixture(side(teams[2], goals), side(teams[3])));
            // The group letter comes first and the round number second, while in a league the
            // round number is the outer key.
            rounds[letter][std::to_string(r)] = round(fixtures, false);
        }
    }
    // Standings of a group tournament are an object keyed by letter, not an array as in a league;
    // one row for group A is enough here.
    Json table = {{"A", Json::array({{{"id", 1}, {"id_equipo", 1}, {"grupo", "A"}}})}};
    return tournament(600, 2, current, 3, rounds, table);
}

// Quarter-finals, semi-finals and the final with the third-place match, up
// to `current`; `legs` says which legs of the current round are played.
Json knockout(int current, const std::string& legs = "")
{
    // Rounds are keyed by negative codes that rise towards the final: -5 quarter-finals, -4
    // semi-finals, -3 final.
    Json rounds = Json::object();
    // After the final (-10) every round is played.
    const int upTo = current == -10 ? 0 : current;
    // Gives the last leg played of a round. For knockout(-4, "ida") that is "vuelta" for -5, "ida"
    // for -4 and empty for -3. The upper bound of 0 for a finished tournament lies above the round
    // codes, so each of them counts as past.
    const auto played = [&](int code) { return code < upTo ? std::string("vuelta") : code == upTo ? legs : ""; };
    // Home sides score 2 in a first leg and 1 in a return leg, the visitors nothing, so the two
    // legs can be told apart by their score.
    const auto goals = [&](int code) { return played(code).empty() ? 0 : 2; };
    const auto back = [&](int code) { return played(code) == "vuelta" ? 1 : 0; };
    // The home sides 0, 2, 4 and 6 win here. That gives semi-finals of 0 against 2 and 4 against
    // 6, then a final of 0 against 4 and a third-place match of 2 against 6.
    rounds["-5"] = round({fixture(side(0, goals(-5), back(-5), played(-5)), side(1, 0, 0, played(-5))),
                          fixture(side(2, goals(-5), back(-5), played(-5)), side(3, 0, 0, played(-5))),
                          fixture(side(4, goals(-5), back(-5), played(-5)), side(5, 0, 0, played(-5))),
                          fixture(side(6, goals(-5), back(-5), played(-5)), side(7, 0, 0, played(-5)))});
    // A round that has not been reached is left out of the answer, so the next button finds
    // nothing to step to.
    if (current >= -4)
        rounds["-4"] = round({fixture(side(0, goals(-4), back(-4), played(-4)), side(2, 0, 0, played(-4))),
                              fixture(side(4, goals(-4), back(-4), played(-4)), side(6, 0, 0, played(-4)))});
    // -10 is lower than -3, so the finished tournament has to be named here for its final to be in
    // the answer.
    if (current >= -3 || current == -10)
        rounds["-3"] = round({fixture(side(0, goals(-3), 0, played(-3)), side(4, 0, 0, played(-3))),
                              fixture(side(2, goals(-3), 0, played(-3)), side(6, 0, 0, played(-3)))});
    return tournament(700, 2, current, 3, rounds);
}

class PlayTournamentViewControllerTest : public TournamentScreenTest {
protected:
    void SetUp() override
    {
        // Runs first, so the texts, cost and energy below are laid over what the base fixture has
        // set up.
        TournamentScreenTest::SetUp();
        Json texts = screenTexts();
        texts["seccion"]["torneos"] = "Tournaments";
        // The $$$ stands for the round number and the total follows the text, so round 3 of 10
        // reads "Round 3 of 10".
        texts["comun"]["jornada_de"] = "Round $$$ of";
        texts["comun"]["jornada"] = "Round";
        texts["comun"]["continuar"] = "Continue";
        texts["torneos"] = {{"pasar_eliminatorias", "Draw"}, {"cuartos_final", "Quarter-finals"},
                            {"semifinal", "Semi-final"},     {"final", "Final"},
                            {"tercer_puesto", "Third place"}, {"ida", "First legs"},
                            {"vuelta", "Return legs"},       {"grupo", "Group $$$"},
                            {"reforzar_equipo", "Reinforce"}, {"tu_partido", "Your match"}};
        // The texts must be loaded before a screen opens, since the expected labels and titles are
        // built from them.
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppConfigManager::sharedManager().setConfig_torneos_coste_partido(5);
        // Enough for two rounds at a cost of 5. Tests about too little energy lower it before they
        // open the screen.
        UserManager::sharedManager().setEnergy(10);
    }

    // The play screen with an answer, as a tournament page opens it.
    std::shared_ptr<PlayTournamentViewController> open(const Json& answer)
    {
        // An existing tab bar is kept, so a test can open the screen several times in a row.
        if (!tabBar) {
            showTabBar();
            advance(0.1);
        }
        // The controller is created by its nib name alone and takes no answer, so the answer has
        // to be in place before the next call.
        PlayTournamentViewController::setMyTournamentDataDictionary(answer);
        KLViewController::createControllerAutomaticallyWithNibName<PlayTournamentViewController>(
            PlayTournamentViewController::kNibName);
        advance(1.0);
        // Hands back the screen found among the added controllers. It is null when none is there,
        // which is why callers assert it before use.
        return KLViewController::isThisControllerAdded<PlayTournamentViewController>();
    }
    // The same on the device `each`, over a tab bar shown afresh at its size.
    std::shared_ptr<PlayTournamentViewController> openOn(const DeviceCase& each, const Json& answer)
    {
        becomeDevice(each, *window);
        // Needed even when a tab bar is already up, because open would keep the one laid out for
        // the device before.
        showTabBar();
        advance(0.1);
        return open(answer);
    }

    // The rows on show, as "home goals-goals away" ("" goals when hidden),
    // section by section.
    static std::vector<std::vector<std::string>> rows(PlayTournamentViewController& screen)
    {
        std::vector<std::vector<std::string>> sections;
        auto& table = *screen.tableView();
        for (int s = 0; s < table.numberOfSections(); ++s) {
            std::vector<std::string> shown;
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                // The cell is asked of the screen's own data source method and not of the table's
                // visible cells, so rows scrolled out of sight are counted too.
                auto cell = std::dynamic_pointer_cast<TournamentRoundCell>(
                    screen.tableViewCellForRowAtIndexPath(table, ui::IndexPath::forRow(r, s)));
                shown.push_back(cell->lblLocalName()->text() + " " + cell->lblLocalGoals()->text() + "-" +
                                cell->lblVisitorGoals()->text() + " " + cell->lblVisitorName()->text());
            }
            sections.push_back(shown);
        }
        return sections;
    }
    static std::vector<std::string> titles(PlayTournamentViewController& screen)
    {
        // One title per section, so a league gives a single empty string and not an empty list.
        std::vector<std::string> found;
        for (int s = 0; s < screen.tableView()->numberOfSections(); ++s)
            found.push_back(screen.sectionTitle(s));
        return found;
    }

    bool challengeAnimation() const { return UserManager::sharedManager().isChallengeAnmationShowing(); }

    std::shared_ptr<RoundResultsOverlay> results() const
    {
        // Null when nothing is on top or when the top overlay is of another type, so asserting the
        // result also checks which overlay came up.
        return std::dynamic_pointer_cast<RoundResultsOverlay>(topOverlay());
    }
};

TEST_F(PlayTournamentViewControllerTest, ALeagueOnRoundThreeStepsThroughItsRounds)
{
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lblTitle()->text(), "Cup 500");
    EXPECT_EQ(screen->lblEnergyCost()->text(), "5");
    EXPECT_EQ(screen->btnPlayMatch()->currentTitle(), "Continue");

    // One move and the state expected after it. A null `step` checks the screen as it opened,
    // without a move.
    struct Step {
        void (PlayTournamentViewController::*step)();
        std::string label;
        bool enabled;
        std::vector<std::string> rows;
    };
    // The second "Round 1 of 10" shows that back stops at the first round. Round 4 is still to
    // come, so it hides the user's goals like round 3, but only round 3 can be played.
    const Step steps[] = {
        // The user's round to play hides the user's goals; the others' show.
        {nullptr, "Round 3 of 10", true, {"Kolvane FC - Rival 1", "Rival 2 0-0 Rival 3"}},
        {&PlayTournamentViewController::backPage, "Round 2 of 10", false, {"Kolvane FC 2-1 Rival 3", "Rival 1 2-0 Rival 2"}},
        {&PlayTournamentViewController::backPage, "Round 1 of 10", false, {"Kolvane FC 1-1 Rival 2", "Rival 3 2-0 Rival 1"}},
        {&PlayTournamentViewController::backPage, "Round 1 of 10", false, {"Kolvane FC 1-1 Rival 2", "Rival 3 2-0 Rival 1"}},
        {&PlayTournamentViewController::nextPage, "Round 2 of 10", false, {"Kolvane FC 2-1 Rival 3", "Rival 1 2-0 Rival 2"}},
        {&PlayTournamentViewController::nextPage, "Round 3 of 10", true, {"Kolvane FC - Rival 1", "Rival 2 0-0 Rival 3"}},
        {&PlayTournamentViewController::nextPage, "Round 4 of 10", false, {"Kolvane FC - Rival 2", "Rival 3 0-0 Rival 1"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.step)
            ((*screen).*s.step)();
        EXPECT_EQ(screen->lblRound()->text(), s.label);
        EXPECT_EQ(screen->isPlayButtonEnabled(), s.enabled);
        EXPECT_EQ(screen->isEnergyCostEnabled(), s.enabled);
        // A league has one section, so the expected rows are wrapped in a single outer entry.
        EXPECT_EQ(rows(*screen), std::vector<std::vector<std::string>>{s.rows});
        EXPECT_EQ(titles(*screen), std::vector<std::string>{""}) << "a league has no section headers";
    }
    // Six taps lead from round 4 to round 10; the other four must change nothing.
    for (int i = 0; i < 10; ++i)
        tap(*screen->btnNext());
    EXPECT_EQ(screen->currentSeeingRound(), 10) << "next stops at the last round";
}

// On a round that is not the one to play the play button takes no tap, and
// looks it: dimmed like its energy cost, on every device; back on the round
// to play both are bright again.
TEST_F(PlayTournamentViewControllerTest, OnEveryDeviceThePlayButtonLooksDisabledWhereItIs)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        auto screen = openOn(each, answer(league(3)));
        ASSERT_TRUE(screen);
        // A reference is enough because `screen` keeps the button alive for the whole pass, and it
        // sees the changes each step makes.
        const ui::Button& play = *screen->btnPlayMatch();
        EXPECT_TRUE(play.isEnabled());
        EXPECT_DOUBLE_EQ(play.alpha(), 1.0);
        // Checks behaviour and looks together: no tap is taken, the button is at most as bright as
        // the disabled limit, and it is exactly as dim as the cost label.
        const auto expectDead = [&] {
            SCOPED_TRACE(screen->lblRound()->text());
            EXPECT_FALSE(play.isEnabled());
            EXPECT_LE(play.alpha(), PlayTournamentViewController::kDisabledAlpha) << "it looks as it acts";
            EXPECT_DOUBLE_EQ(play.alpha(), screen->lblEnergyCost()->alpha());
        };
        screen->backPage(); // a round played
        expectDead();
        // Two steps lead from round 2 past the playable round 3 to round 4.
        screen->nextPage();
        screen->nextPage(); // a round to come
        expectDead();
        screen->backPage();
        EXPECT_TRUE(play.isEnabled());
        EXPECT_DOUBLE_EQ(play.alpha(), 1.0);
        EXPECT_DOUBLE_EQ(screen->lblEnergyCost()->alpha(), 1.0);
    }
}

// The bar under the list lies across the screen with its buttons lined up
// as one row in its middle, on every device: on the tablet too, not the
// phone's row at twice its size ending short of the right edge.
TEST_F(PlayTournamentViewControllerTest, OnEveryDeviceTheBarsButtonsSitInItsMiddle)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        auto screen = openOn(each, answer(league(3)));
        ASSERT_TRUE(screen);
        const gfx::Rect bar = screen->bottomView()->bounds();
        const gfx::Rect first = screen->btnReinforce()->frame(), last = screen->btnPlayMatch()->frame();
        // The room left of the first button must equal the room right of the last one, to within
        // one point.
        EXPECT_NEAR(first.minX() - bar.minX(), bar.maxX() - last.maxX(), 1.0);
        // Equal margins alone would also fit a small row in the middle, so the last button must
        // reach at least 80% of the bar's width.
        EXPECT_GE(last.maxX(), 0.8 * bar.width());
        // Takes this device's screen off before the next pass turns the window into another
        // device.
        header->goBack();
        advance(1.0);
    }
}

TEST_F(PlayTournamentViewControllerTest, TooLittleEnergyShowsTheMessageAndSendsNothing)
{
    // One less than the cost of 5, the highest energy with which a round cannot be played.
    UserManager::sharedManager().setEnergy(4);
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    // Counted after the screen has opened, so requests made on the way in do not disturb the
    // comparison.
    const std::size_t sent = requests().size();
    ASSERT_TRUE(tap(*screen->btnPlayMatch()));
    finishAnimations();
    auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type(), 4);
    // Gives a request sent by mistake the time to arrive, otherwise the count below could pass too
    // early.
    waitForRequestsHandled();
    EXPECT_EQ(requests().size(), sent);
    EXPECT_FALSE(challengeAnimation());
}

TEST_F(PlayTournamentViewControllerTest, AMatchShowsTheRoundsResultsThenTheResultScreenThenTheNextRound)
{
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    // The reply has round 3 played and round 4 next. In it the user beat rival 1 by 3-1, the same
    // score as in mi_partido below.
    Json played = league(4);
    const Json match = {{"local", side(0, 3)}, {"visitante", side(1, 1)}, {"goles", Json::array()}};
    server.server().enqueue("torneos", standin::Answer::json(answer(played, {{"mi_partido", match}})));
    const std::size_t sent = requests().size();
    ASSERT_TRUE(tap(*screen->btnPlayMatch()));
    EXPECT_TRUE(challengeAnimation()) << "set before the request";
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(requests().back().at("op"), "disputar_jornada");
    EXPECT_EQ(requests().back().at("id_torneo"), "500");
    finishAnimations();

    auto overlay = results();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->lblRound()->text(), "Round 3");
    // The user's fixture never shows its goals here; the others' do.
    auto mine = std::dynamic_pointer_cast<TournamentRoundCell>(overlay->viewYourMatch()->subviews().at(0));
    // The user's fixture is an ordinary round cell, placed as the first subview of its own area
    // above the table.
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->lblLocalName()->text(), "Kolvane FC");
    EXPECT_EQ(mine->lblLocalGoals()->text(), "");
    // Round 3 has two fixtures and the user's has moved to the top, so one row is left.
    ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 1);
    auto other = std::dynamic_pointer_cast<TournamentRoundCell>(
        overlay->tableViewCellForRowAtIndexPath(*overlay->tableView(), ui::IndexPath::forRow(0, 0)));
    EXPECT_EQ(other->lblLocalName()->text(), "Rival 2");
    // These are the goals of the reply, not of the answer the screen opened with, where Rival 2
    // still stood at 0.
    EXPECT_EQ(other->lblLocalGoals()->text(), "2");
    // Stays set while the result screen is open and is cleared on the way back, which is when the
    // standings come up.
    EXPECT_TRUE(screen->justPlayedMatch());

    // Continue: the user's match on the result screen.
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    finishAnimations();
    auto result = KLViewController::isThisControllerAdded<MatchResultsViewController>();
    ASSERT_TRUE(result);
    EXPECT_TRUE(challengeAnimation()) << "until the result screen's animation ends";

    // Back from the result screen: the standings, and once they close the
    // next round.
    header->goBack();
    advance(1.0);
    EXPECT_FALSE(screen->justPlayedMatch());
    auto standings = std::dynamic_pointer_cast<TournamentScoreboardOverlay>(topOverlay());
    ASSERT_TRUE(standings);
    EXPECT_EQ(standings->arrayScoreboard().size(), 4u);
    // The screen behind the standings still stands on the round just played; it moves on to round
    // 4 only when they close.
    EXPECT_EQ(screen->lblRound()->text(), "Round 3 of 10");
    ASSERT_TRUE(tap(*standings->btnContinuar()));
    finishAnimations();
    EXPECT_EQ(screen->lblRound()->text(), "Round 4 of 10");
    EXPECT_EQ(screen->currentSeeingRound(), 4);
}

TEST_F(PlayTournamentViewControllerTest, ARefusalOrNoReadableAnswerClearsTheChallengeFlag)
{
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    // The replies range from a proper refusal to a lost connection and JSON of the wrong shape;
    // for the player they must end alike.
    struct Case {
        const char* name;
        standin::Answer reply;
    };
    // Not const, because each reply is moved into the server's queue when its turn comes.
    Case cases[] = {
        {"refused", standin::Answer::json({{"status", 604}, {"mensaje", "No"}})},
        {"dropped", standin::Answer::dropConnection()},
        {"garbage", standin::Answer::raw(200, "text/html", "<html>oops</html>")},
        {"no match", standin::Answer::json({{"status", 0}, {"datos", "x"}})},
        {"wrong shape", standin::Answer::json(Json::array({1, 2}))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.server().enqueue("torneos", std::move(c.reply));
        const std::size_t sent = requests().size();
        ASSERT_TRUE(tap(*screen->btnPlayMatch()));
        tapWhereItLies(*screen->btnPlayMatch()); // a second tap while the first is on its way, on the spinner's cover
        EXPECT_TRUE(challengeAnimation());
        ASSERT_TRUE(waitForRequests(sent + 1));
        EXPECT_EQ(requests().size(), sent + 1) << "one tap, one round";
        // The flag is set before the request goes out, so a failed answer has to clear it too. The
        // wait allows up to ten seconds.
        ASSERT_TRUE(runUntil([&] { return !challengeAnimation(); }, 10.0));
        advance(1.0);
        // Takes away whatever messages the failure put up, until none is on top, so that the next
        // case's tap reaches the play button.
        for (auto overlay = topOverlay(); overlay; overlay = topOverlay()) {
            overlay->removeFromSuperview();
        }
        EXPECT_FALSE(screen->justPlayedMatch());
        EXPECT_EQ(screen->currentSeeingRound(), 3) << "the screen stays as it was";
    }
}

TEST_F(PlayTournamentViewControllerTest, TheDrawSendsWithAnyEnergyAndEitherLeavesOrGoesOnToTheKnockout)
{
    UserManager::sharedManager().setEnergy(0);
    // A group tournament with its groups over: the draw is pending.
    Json pending = groups(4);
    // groups(4) has its three rounds played, and the code -2 in place of a round number marks the
    // draw as pending.
    pending["jornada_actual"] = -2;
    auto screen = open(answer(pending));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->btnPlayMatch()->currentTitle(), "Draw");
    // A draw costs nothing, so it must go out even with the energy at 0.
    EXPECT_EQ(screen->lblEnergyCost()->text(), "0");
    // -2 is no round that can be shown, so the screen falls back to the last one with fixtures.
    EXPECT_EQ(screen->currentSeeingRound(), 3) << "the last group round";

    // Out: the screen leaves with the eliminated notice.
    Json out = pending;
    // The outcome of the draw lies inside the tournament itself: clasificado 0 is out, 1 is
    // through.
    out["clasificado"] = 0;
    server.server().enqueue("torneos", standin::Answer::json(answer(out)));
    std::size_t sent = requests().size();
    tap(*screen->btnPlayMatch());
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(requests().back().at("op"), "disputar_jornada");
    // A notice is recorded as true for qualified and false for eliminated. The list keeps growing
    // through the test, so after the second draw it holds both.
    EXPECT_EQ(notices, std::vector<bool>{false});
    EXPECT_FALSE(challengeAnimation()) << "no result screen follows a draw";
    EXPECT_TRUE(screen->receivedPrize());
    advance(1.0);
    EXPECT_FALSE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());

    // In: the qualified notice, then the knockout rounds.
    screen = open(answer(pending));
    ASSERT_TRUE(screen);
    // The reply to a successful draw is already the knockout, with the first legs of the
    // quarter-finals to play.
    Json in = knockout(-5);
    in["clasificado"] = 1;
    server.server().enqueue("torneos", standin::Answer::json(answer(in)));
    sent = requests().size();
    tap(*screen->btnPlayMatch());
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(notices, (std::vector<bool>{false, true}));
    EXPECT_FALSE(challengeAnimation());
    EXPECT_EQ(screen->lblRound()->text(), "Quarter-finals");
    EXPECT_EQ(titles(*screen), std::vector<std::string>{"First legs"});
    // The two draws together queue a single event; its value is the round cost set in SetUp, not
    // the 0 on the label.
    ASSERT_EQ(analytics->queuedEvents().size(), 1u);
    EXPECT_EQ(analytics->queuedEvents()[0].arguments["eventId"], "EnergiaGastada:Torneos");
    EXPECT_EQ(analytics->queuedEvents()[0].arguments["value"].get<int>(), 5);
}

TEST_F(PlayTournamentViewControllerTest, AGroupRoundShowsEachGroupUnderItsLetter)
{
    auto screen = open(answer(groups(2)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lblRound()->text(), "Round 2 of 3");
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Group A", "Group B", "Group C"}));
    const auto shown = rows(*screen);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].size(), 2u);
    // Group C has two teams and so one fixture. Round 2 is not played, and as the user is not in
    // it the 0-0 is shown.
    EXPECT_EQ(shown[2], std::vector<std::string>{"Rival 8 0-0 Rival 9"});
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->tableViewHeightForHeaderInSection(table, 0), 20);
    // The footer is the gap to the next group, so it belongs under groups A and B and is 0 under
    // C.
    EXPECT_EQ(screen->tableViewHeightForFooterInSection(table, 0), 20);
    EXPECT_EQ(screen->tableViewHeightForFooterInSection(table, 1), 20);
    EXPECT_EQ(screen->tableViewHeightForFooterInSection(table, 2), 0) << "none under the last group";
    tap(*screen->btnPrevious());
    // Back on round 1, where groups(2) gives the home side one goal.
    EXPECT_EQ(rows(*screen)[0][0], "Kolvane FC 1-0 Rival 1") << "a past round shows the user's goals";
}

// The strips over the groups, their titles and the gaps under the groups are
// twice as large on a tablet, on the rounds table and on the round's results
// alike (each keeps its own font): a phone-sized strip on a tablet's table
// would leave the title a thin line over rows twice its size.
TEST_F(PlayTournamentViewControllerTest, OnEveryDeviceTheSectionStripsAndGapsAreAsLargeAsTheDeviceWants)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        const double height = tablet ? 40 : 20;
        auto screen = openOn(each, answer(groups(2)));
        ASSERT_TRUE(screen);
        auto overlay = RoundResultsOverlay::make();
        // Fills the results straight from the open screen without playing a round, which makes
        // three sections available on both tables.
        overlay->fillWithMatches(screen->matches(), screen->myTournament(), screen->currentSeeingRound(), screen);
        // Holds both tables through the data source and delegate interfaces, so one loop can put
        // the same checks to two different classes.
        struct Table {
            const char* name;
            ui::TableViewDataSource& source;
            ui::TableViewDelegate& delegate;
            ui::TableView& table;
            const char* font;
        };
        // The screen and the overlay each serve as data source and delegate of their own table,
        // hence the same object twice in a row.
        const Table tables[] = {{"rounds", *screen, *screen, *screen->tableView(), "HelveticaNeue-Medium"},
                                {"results", *overlay, *overlay, *overlay->tableView(), "HelveticaNeue-Bold"}};
        for (const Table& t : tables) {
            SCOPED_TRACE(t.name);
            ASSERT_EQ(t.source.numberOfSectionsInTableView(t.table), 3);
            EXPECT_EQ(t.delegate.tableViewHeightForHeaderInSection(t.table, 0), height);
            EXPECT_EQ(t.delegate.tableViewHeightForFooterInSection(t.table, 0), height);
            EXPECT_EQ(t.delegate.tableViewHeightForFooterInSection(t.table, 2), 0) << "none under the last group";
            // The strip over a group is a button. Section 1 is asked for, so its title must name
            // the second letter, B.
            auto strip = std::dynamic_pointer_cast<ui::Button>(t.delegate.tableViewViewForHeaderInSection(t.table, 1));
            ASSERT_TRUE(strip);
            // The strip has to span the table's own width, which differs from device to device,
            // and be as tall as the header height reported above.
            EXPECT_EQ(strip->frame(), (gfx::Rect{0, 0, t.table.frame().width(), height}));
            EXPECT_EQ(strip->currentTitle(), "Group B");
            EXPECT_EQ(strip->titleLabel()->font(), gfx::Font::named(t.font, tablet ? 26 : 13));
        }
        header->goBack();
        advance(1.0);
    }
}

TEST_F(PlayTournamentViewControllerTest, KnockoutLegsStepFromTheReturnLegsBackToTheFirstLegs)
{
    // The first legs of the semi-finals are played and the return legs are not, so the screen must
    // open on the return legs.
    auto screen = open(answer(knockout(-4, "ida")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lblRound()->text(), "Semi-final");
    EXPECT_TRUE(screen->showingReturnRound()) << "the first legs are played";
    EXPECT_EQ(titles(*screen), std::vector<std::string>{"Return legs"});
    EXPECT_TRUE(screen->isPlayButtonEnabled());
    // The first leg is over, yet the goals are hidden, because the leg on show is still to be
    // played.
    EXPECT_EQ(rows(*screen)[0][0], "Kolvane FC - Rival 2");

    tap(*screen->btnPrevious());
    EXPECT_FALSE(screen->showingReturnRound());
    EXPECT_EQ(titles(*screen), std::vector<std::string>{"First legs"});
    EXPECT_FALSE(screen->isPlayButtonEnabled());
    EXPECT_EQ(rows(*screen)[0][0], "Kolvane FC 2-0 Rival 2") << "the first leg is past";

    // A step goes by legs and not by rounds: semi-final return, semi-final first, quarter-final
    // return, quarter-final first.
    tap(*screen->btnPrevious());
    EXPECT_EQ(screen->lblRound()->text(), "Quarter-finals");
    EXPECT_TRUE(screen->showingReturnRound()) << "the user's quarter-final, its return legs";
    // 1-0 comes from the goals of the return leg; the first leg of the same fixture ended 2-0.
    EXPECT_EQ(rows(*screen)[0][0], "Kolvane FC 1-0 Rival 1");
    // The first of these taps reaches the first legs of the quarter-finals, the second has nowhere
    // to go.
    tap(*screen->btnPrevious());
    tap(*screen->btnPrevious());
    EXPECT_EQ(screen->currentSeeingRound(), -5) << "nothing before the first knockout round";
    EXPECT_FALSE(screen->showingReturnRound());

    // The way forward mirrors the way back: quarter-final return, semi-final first, semi-final
    // return.
    for (int i = 0; i < 3; ++i)
        tap(*screen->btnNext());
    EXPECT_EQ(screen->currentSeeingRound(), -4);
    EXPECT_TRUE(screen->showingReturnRound());
    EXPECT_TRUE(screen->isPlayButtonEnabled());
    tap(*screen->btnNext());
    // The answer holds no round -3, so next stays on the semi-final even though it is not the last
    // round of a knockout.
    EXPECT_EQ(screen->currentSeeingRound(), -4) << "no final yet";
}

TEST_F(PlayTournamentViewControllerTest, TheFinalShowsTheFinalAndTheThirdPlaceMatch)
{
    auto screen = open(answer(knockout(-3)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lblRound()->text(), "Final");
    // The two fixtures of round -3 get a section each, p1 under the final's title and p2 under
    // that of the third place. There are no legs here.
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Final", "Third place"}));
    EXPECT_EQ(rows(*screen), (std::vector<std::vector<std::string>>{{"Kolvane FC - Rival 4"}, {"Rival 2 0-0 Rival 6"}}));
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->tableViewHeightForFooterInSection(table, 0), 20);
    EXPECT_EQ(screen->tableViewHeightForFooterInSection(table, 1), 0);
    tap(*screen->btnNext());
    // Nothing follows the final, so next leaves the screen on the round that can be played.
    EXPECT_EQ(screen->currentSeeingRound(), -3);
    EXPECT_TRUE(screen->isPlayButtonEnabled());

    // The results of the final leave out the user's fixture.
    const Json match = {{"local", side(0, 2)}, {"visitante", side(4, 1)}, {"goles", Json::array()}};
    Json over = knockout(-10);
    server.server().enqueue("torneos", standin::Answer::json(answer(over, {{"mi_partido", match}})));
    const std::size_t sent = requests().size();
    tap(*screen->btnPlayMatch());
    ASSERT_TRUE(waitForRequests(sent + 1));
    auto overlay = results();
    ASSERT_TRUE(overlay);
    // The final's section stays although its only fixture is shown on top, so the third-place
    // match keeps section 1.
    EXPECT_EQ(overlay->tableView()->numberOfSections(), 2);
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 0) << "the user's final is on top";
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(1), 1);
}

TEST_F(PlayTournamentViewControllerTest, BadAnswersShowDefaultsWithoutFailing)
{
    Json noRounds = league(3);
    noRounds.erase("jornadas");
    Json badTable = groups(2);
    // An array of numbers where a group tournament has an object keyed by letter.
    badTable["clasificacion"] = Json::array({1, 2});
    Json zeroRounds = league(1);
    zeroRounds["total_jornadas"] = 0;
    Json garbledRounds = league(3);
    // Each round is broken in another way: a string, an array, and an object whose fixture is a
    // number.
    garbledRounds["jornadas"] = {{"1", "x"}, {"2", Json::array()}, {"3", {{"p1", 5}}}};
    struct Case {
        const char* name;
        Json torneo;
        std::string label;
        bool finished;
    };
    // The lambdas are called on the spot: each makes a tournament, changes its current round and
    // returns it, so the change fits inside the table.
    const Case cases[] = {
        {"round 0", [] { Json t = league(3); t["jornada_actual"] = 0; return t; }(), "Round 0 of 10", false},
        {"round -8", [] { Json t = knockout(-5); t["jornada_actual"] = -8; return t; }(), "Round -8 of 3", false},
        {"no rounds", noRounds, "Round 3 of 10", false},
        {"standings of the wrong shape", badTable, "Round 2 of 3", false},
        {"garbled rounds", garbledRounds, "Round 3 of 10", false},
        // Round 1 of none: past the last round, so over.
        {"total 0", zeroRounds, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(answer(c.torneo));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->lblRound()->text(), c.label);
        EXPECT_EQ(screen->isFinished(), c.finished);
        // The result is not looked at; building the cells from the broken rounds is the check,
        // since a failure there would end the test.
        rows(*screen);
        if (c.finished) {
            // A league over shows its award over the round steppers: a
            // finger there meets the award.
            EXPECT_NE(tapWhereItLies(*screen->btnPrevious()).get(), screen->btnPrevious().get());
            EXPECT_NE(tapWhereItLies(*screen->btnNext()).get(), screen->btnNext().get());
        } else {
            // Stepping from a round that does not exist must work too, whichever way it goes.
            tap(*screen->btnPrevious());
            tap(*screen->btnNext());
        }
        header->goBack();
        advance(1.0);
    }
    // A round past the last is a finished league: the award, and the play
    // button then leaves.
    auto screen = open(answer([] { Json t = league(11); t["jornada_actual"] = 999; return t; }()));
    // Round 999 lies far beyond the 10 there are, and the answer carries no recompensa, yet the
    // award must appear all the same.
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isFinished());
    EXPECT_TRUE(screen->receivedPrize());
    // The award stands over the play button: its continue leaves.
    auto award = std::dynamic_pointer_cast<FinishTournamentOverlay>(topOverlay());
    ASSERT_TRUE(award);
    // The award has to be in place before its button is tapped.
    finishAnimations();
    ASSERT_TRUE(tap(*award->btnContinue()));
    advance(1.0);
    EXPECT_FALSE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());
}

TEST_F(PlayTournamentViewControllerTest, PicturesOfTheRoundsAndTheResults)
{
    // Comes before the screen opens, so that what is drawn afterwards is there for the pictures.
    useRenderedPictures();
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    snapshot("tournament_rounds_league.png");
    screen = open(answer(groups(2)));
    ASSERT_TRUE(screen);
    // Hands an answer to the screen that is already open, which has to redraw itself in place with
    // the same rounds.
    screen->tournamentReaded(answer(groups(2)));
    advance(0.5);
    snapshot("tournament_rounds_groups.png");
    const Json match = {{"local", side(0, 1)}, {"visitante", side(1, 1)}, {"goles", Json::array()}};
    // In the reply round 2 is played and round 3 is next, so the picture shows the results of
    // round 2.
    server.server().enqueue("torneos", standin::Answer::json(answer(groups(3), {{"mi_partido", match}})));
    const std::size_t sent = requests().size();
    tap(*screen->btnPlayMatch());
    ASSERT_TRUE(waitForRequests(sent + 1));
    finishAnimations();
    snapshot("tournament_round_results.png");
}

TEST_F(PlayTournamentViewControllerTest, AfterTheFinalTheAwardShowsAndOnlyItsClosingLeaves)
{
    useRenderedPictures();
    auto screen = open(answer(knockout(-3)));
    ASSERT_TRUE(screen);
    const Json match = {{"local", side(0, 2)}, {"visitante", side(4, 1)}, {"goles", Json::array()}};
    // Two prizes of different tipo; the 20000 of tipo 2 is what the award later reports as money.
    const Json award = {{"posicion", 1},
                        {"nombre", "Champion"},
                        {"premio", Json::array({{{"tipo", 2}, {"cantidad", 20000}}, {{"tipo", 5}, {"cantidad", 800}}})}};
    // The match and the award come in one reply, so the screen has to keep the award until the
    // results and the result screen are done.
    server.server().enqueue("torneos",
                            standin::Answer::json(answer(knockout(-10), {{"mi_partido", match}, {"recompensa", award}})));
    const std::size_t sent = requests().size();
    tap(*screen->btnPlayMatch());
    ASSERT_TRUE(waitForRequests(sent + 1));
    finishAnimations();
    auto overlay = results();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    finishAnimations();
    ASSERT_TRUE(KLViewController::isThisControllerAdded<MatchResultsViewController>());
    header->goBack();
    advance(1.0);

    // Back from the final's result: the award, and the play button now leaves.
    auto shown = std::dynamic_pointer_cast<FinishTournamentOverlay>(topOverlay());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->award()->money(), 20000);
    EXPECT_TRUE(screen->isFinished());
    EXPECT_TRUE(screen->receivedPrize());
    finishAnimations();
    snapshot("tournament_award.png");

    // Another overlay closing first (a level-up with the same answer, say)
    // leaves the screen where it is.
    auto other = ErrorMessageOverlay::make();
    // Shown and closed while the award is still up. Leaving on the close of just any overlay would
    // take the screen away under the award.
    other->showWithType(1, "Level up");
    finishAnimations();
    other->hide();
    finishAnimations();
    // Still there, with the award waiting for its own button.
    EXPECT_TRUE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());

    ASSERT_TRUE(tap(*shown->btnContinue()));
    finishAnimations();
    advance(1.0);
    EXPECT_FALSE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());
}

TEST_F(PlayTournamentViewControllerTest, AFinishedLeagueFromItsPageShowsTheAwardAndThePlayButtonLeaves)
{
    // Round 11 of 10 makes the league finished as soon as it opens, so the award comes with the
    // opening answer and no round is played.
    Json over = league(11, 10);
    // The list of prizes is empty, and the award must show nevertheless, with the position alone.
    const Json award = {{"posicion", 7}, {"nombre", "Seventh"}, {"premio", Json::array()}};
    auto screen = open(answer(over, {{"recompensa", award}}));
    ASSERT_TRUE(screen);
    auto shown = std::dynamic_pointer_cast<FinishTournamentOverlay>(topOverlay());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->award()->position(), 7);
    const std::size_t sent = requests().size();
    finishAnimations();
    // The award covers the play button; its continue leaves the screen.
    EXPECT_NE(tapWhereItLies(*screen->btnPlayMatch()).get(), screen->btnPlayMatch().get());
    // Lets a stray request arrive before the count is compared.
    waitForRequestsHandled();
    EXPECT_EQ(requests().size(), sent) << "nothing more to play";
    ASSERT_TRUE(tap(*shown->btnContinue()));
    advance(1.0);
    EXPECT_FALSE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());
}

TEST_F(PlayTournamentViewControllerTest, ReinforceOpensTheShopsEquipmentAndTheBannerMakesRoom)
{
    int shops = 0;
    // Stands in for the real way to the shop, so the tap is counted and no shop opens over the
    // screen.
    TestNavigator& market = TestNavigator::install();
    market.shopEquipments = [&shops] { ++shops; };
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->btnReinforce()->currentTitle(), "Reinforce");
    ASSERT_TRUE(tap(*screen->btnReinforce()));
    EXPECT_EQ(shops, 1);

    // Both values are taken before the banner appears, because the layout has to come back to them
    // exactly when it goes.
    const double table = screen->tableView()->frame().size.height;
    const double bar = screen->bottomView()->frame().origin.y;
    screen->adViewDidAppear();
    // The banner takes 50 points: the table gets shorter and the bar moves up by the same amount,
    // so the two still meet.
    EXPECT_EQ(screen->tableView()->frame().size.height, table - 50);
    EXPECT_EQ(screen->bottomView()->frame().origin.y, bar - 50);
    screen->adViewDidDisappear();
    EXPECT_EQ(screen->tableView()->frame().size.height, table);
    EXPECT_EQ(screen->bottomView()->frame().origin.y, bar);

    // A purchase in the shop redraws the screen.
    tap(*screen->btnNext());
    // Posted while the screen is on round 4, a round still to come, so the redraw is tested away
    // from the playable round.
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    EXPECT_EQ(screen->lblEnergyCost()->text(), "5");
}

TEST_F(PlayTournamentViewControllerTest, AnEliminatedUserSeesTheStandingsAndTheNoticeThenLeaves)
{
    auto screen = open(answer(league(3)));
    ASSERT_TRUE(screen);
    const Json match = {{"local", side(0, 0)}, {"visitante", side(1, 3)}, {"goles", Json::array()}};
    // The elimination mark lies beside the tournament in datos, unlike the result of a draw, which
    // lies within it.
    server.server().enqueue("torneos", standin::Answer::json(answer(league(4), {{"mi_partido", match}, {"eliminado", 1}})));
    const std::size_t sent = requests().size();
    tap(*screen->btnPlayMatch());
    ASSERT_TRUE(waitForRequests(sent + 1));
    finishAnimations();
    // Known as soon as the answer is in, but acted on only after the results and the result screen
    // have been seen.
    EXPECT_TRUE(screen->playerHasBeenEliminated());
    auto overlay = results();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    finishAnimations();
    header->goBack();
    advance(1.0);
    // The standings stay up although the screen beneath them has left; closing them is not needed
    // for that.
    EXPECT_TRUE(std::dynamic_pointer_cast<TournamentScoreboardOverlay>(topOverlay()));
    EXPECT_EQ(notices, std::vector<bool>{false});
    EXPECT_FALSE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());
}

} // namespace
