/*
 * Answers the client's requests from fixtures and from one run that remembers what the player did.
 * A request finds or creates the run for its source, then looks up an action by script and op. The
 * action changes the player and a copy of the fixture's answer, missions advance if it was
 * accepted, and the player's settled record is put into the answer. Scripts without an action
 * still get that record when their fixture carries a user. The public methods that reach the run
 * hold the mutex throughout, so the run itself needs no lock.
 */
#include "server/PlayerState.h"

#include "server/AccountActions.h"
#include "server/BeginnerOffer.h"
#include "server/DailyGiftActions.h"
#include "server/EmployeeActions.h"
#include "server/LeagueRecord.h"
#include "server/LicenceActions.h"
#include "server/MarketActions.h"
#include "server/MatchActions.h"
#include "server/MissionActions.h"
#include "server/PlayerActions.h"
#include "server/SocialActions.h"
#include "server/SprintActions.h"
#include "server/SquadActions.h"
#include "server/TeamSheetActions.h"
#include "server/TournamentActions.h"

#include <chrono>
#include <set>

namespace standin {

namespace {

long long systemSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Answers that end the session: no user record goes with them.
bool endsTheSession(const std::string& script)
{
    return script == "usuario_logout" || script == "usuario_baja";
}

// The fixture record's keys that are sent once with their answer.
Json oneOffKeysOf(const Json& fixtureUser)
{
    Json keys = Json::object();
    if (!fixtureUser.is_object())
        return keys;
    for (const char* key : {"sube_nivel", "mensaje", "forzar_escritorio"})
        if (fixtureUser.contains(key))
            keys[key] = fixtureUser[key];
    return keys;
}

} // namespace

// A run holds the player, the features' own state and the table of their actions. It must stay at
// one address, since the account action keeps a pointer to it; that is why it lives behind a
// unique_ptr.
struct PlayerState::Run {
    Run(Json user, Json configuration, StateClock clock)
        : player(std::move(user), std::move(clock)), config(std::move(configuration))
    {
        // All members exist by the time this body runs, so features can be handed to one another,
        // as the home actions take the social, daily and offer objects.
        addSquadActions(table);
        addTeamSheetActions(table);
        market.addTo(table);
        employees.addTo(table);
        licences.addTo(table);
        addPrizeActions(table);
        daily.addTo(table);
        challenges.addTo(table);
        sprints.addTo(table);
        tournaments.addTo(table);
        addMissionActions(table);
        social.addTo(table);
        addAccountActions(table, [this] { erased = true; });
        addHomeActions(table, social, daily, offer);
    }

    // The record to send: the run's, with what the fixture's record sends once.
    Json recordWith(const Json& fixtureUser)
    {
        // The fixture's keys go in first, because whole() settles the league on what has just been
        // absorbed. The keys sent once are added to the copy afterwards and so do not stay in the
        // run.
        player.absorb(fixtureUser);
        Json record = player.whole();
        const Json sentOnce = oneOffKeysOf(fixtureUser);
        for (const auto& [key, value] : sentOnce.items())
            record[key] = value;
        return record;
    }

    // The player's own sides in the fixtures of a competition's answer wear
    // his club as the run has it.
    void showTheClub(const std::string& script, Json& answer)
    {
        if ((script == "torneos" || script == "sprints") && answer.contains("datos"))
            nameThePlayersSides(answer["datos"], player.intValue("id"), player.record("nombre_equipo"),
                                player.record("id_equipo"));
    }

    // The sides an answer shows the player, for the sheets he may ask of
    // them; a sheet's own manager is named by himself, not by his club.
    void noteSides(const std::string& script, const Json& answer)
    {
        // The manager's sheet is left out so that its naming does not get among the sides noted
        // from other answers.
        if (script == "ficha_equipo")
            return;
        const long long playerId = player.intValue("id");
        if (answer.contains("datos"))
            seen.noteIn(answer["datos"], playerId);
        if (answer.contains("usuario") && answer["usuario"].is_object() && answer["usuario"].contains("ligas"))
            seen.noteIn(answer["usuario"]["ligas"], playerId);
    }

    std::string source;
    PlayerRecord player;
    Json config;
    ActionTable table;
    SeenSides seen;
    MarketActions market;
    EmployeeActions employees;
    LicenceActions licences;
    SocialActions social;
    DailyGiftActions daily;
    ChallengeActions challenges;
    SprintActions sprints;
    TournamentActions tournaments;
    BeginnerOffer offer;
    // Set by the account action while it is still running inside this object. The run is dropped
    // only after the answer is finished, as dropping it at once would destroy the action under
    // way.
    bool erased = false;
};

PlayerState::PlayerState() : clock_(systemSeconds) {}

PlayerState::~PlayerState() = default;

// A run takes its own copy of the clock and holds end times measured on it, so it cannot carry on
// under another clock and is dropped.
void PlayerState::setClock(StateClock clock)
{
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
    run_.reset();
}

// The caller must hold the mutex. The same source gets the same run back, while another source or
// an erased run leads to a new one built from the fixtures. The pointer is good until the run is
// next reset.
PlayerState::Run* PlayerState::runFor(const std::string& source, const FixtureSource& fixtures)
{
    if (run_ && run_->source == source && !run_->erased)
        return run_.get();
    Json user;
    if (auto login = fixtures("usuario_login", "", nullptr); login && login->contains("usuario"))
        user = (*login)["usuario"];
    Json config = Json::object();
    if (auto configuration = fixtures("app_configuration", "", nullptr); configuration) {
        config = configuration->value("config", Json::object());
        // The login fixture comes first; the automatic login in the configuration supplies the
        // player only when the former gave none.
        if (user.is_null() && configuration->contains("login"))
            user = (*configuration)["login"].value("usuario", Json::object());
    }
    // Fixtures without a user have no player to keep.
    if (!user.is_object() || user.empty()) {
        run_.reset();
        return nullptr;
    }
    // Copied rather than moved, as the next run needs the clock too.
    StateClock clock = clock_;
    run_ = std::make_unique<Run>(std::move(user), std::move(config), std::move(clock));
    run_->source = source;
    return run_.get();
}

bool PlayerState::knowsScript(const std::string& script) const
{
    static const std::set<std::string> answeredWithoutFixture = {"usuario_logout", "usuario_baja", "session_check",
                                                                 "usuario_refresh", "usuario_select_team"};
    return answeredWithoutFixture.count(script) > 0;
}

bool PlayerState::answersWithoutFixture(const ReceivedRequest& request, const std::string& source,
                                        const FixtureSource& fixtures)
{
    std::lock_guard lock(mutex_);
    // This may create the run, just as answering would.
    Run* run = runFor(source, fixtures);
    return run && run->tournaments.answersAlone(request);
}

std::optional<Json> PlayerState::answer(const ReceivedRequest& request, const std::optional<Json>& fixture,
                                        const FixtureSource& fixtures, const std::string& source)
{
    std::lock_guard lock(mutex_);
    // A manager made on the device is a new player: he starts from the fixtures.
    if (request.script == "usuario_login" && request.field("tipo_login") == "1")
        run_.reset();
    // Logging in by any road makes the device known again.
    if (request.script == "usuario_login")
        deviceForgotten_ = false;
    // Comes after the login handling above, so that a manager just made gets a new run here and
    // not the old one.
    Run* found = runFor(source, fixtures);
    if (!found) {
        // Without a player there is no record to add: a listed script with no fixture gets a plain
        // success, and the rest get no answer from here.
        if (!fixture && knowsScript(request.script))
            return Json{{"status", 0}};
        return std::nullopt;
    }
    Run& run = *found;
    const std::string op = request.field("op");

    // The configuration answer carries the device's automatic login.
    if (request.script == "app_configuration") {
        if (!fixture || !fixture->contains("login") || !(*fixture)["login"].contains("usuario"))
            return std::nullopt;
        Json answer = *fixture;
        // Logging out forgets the device but not the run. The same player, with his balances and
        // squad, is there again at a login that does not make a new manager.
        if (deviceForgotten_) {
            // No automatic login: the device offers the login choices.
            answer.erase("login");
            return answer;
        }
        answer["login"]["usuario"] = run.recordWith(answer["login"]["usuario"]);
        run.employees.showIn(request.script, answer);
        return answer;
    }

    const Action* action = run.table.find(request.script, op);
    if (!action) {
        // Sides are noted even when the answer carries no user and is not changed here, because
        // the player sees them all the same.
        if (fixture && fixture->is_object())
            run.noteSides(request.script, *fixture);
        if (!fixture || !fixture->is_object() || !fixture->contains("usuario"))
            return std::nullopt;
        Json answer = *fixture;
        answer["usuario"] = run.recordWith(answer["usuario"]);
        run.employees.showIn(request.script, answer);
        run.showTheClub(request.script, answer);
        return answer;
    }

    // Taken before the action runs: a refusal replaces the whole answer, and the fixture's user
    // would be lost with it.
    const Json fixtureUser = fixture && fixture->is_object() ? fixture->value("usuario", Json()) : Json();
    Json answer = fixture && fixture->is_object() ? *fixture : Json{{"status", 0}};
    // The context refers to the answer and the run directly, so changes made by the action show up
    // here without being returned.
    ActionContext context{run.player, request, answer, run.config,
                          [&fixtures](const std::string& script, const std::string& fixtureOp,
                                      const ActionContext::Arguments& arguments) {
                              ReceivedRequest asked;
                              asked.script = script;
                              asked.form = arguments;
                              // Set after the arguments are copied, so the op asked for wins over
                              // an "op" among them.
                              asked.form["op"] = fixtureOp;
                              auto found = fixtures(script, fixtureOp, arguments.empty() ? nullptr : &asked);
                              return found ? *found : Json();
                          },
                          run.seen};
    (*action)(context);
    // An answer without a status does not count as accepted. Missions advance before the record is
    // added, so the progress goes out with this same answer.
    if (answer.value("status", -1) == 0)
        advanceMissionsAfter(run.player, request.script, op);
    if (endsTheSession(request.script)) {
        answer.erase("usuario");
        // Logged out or erased, the device is nobody's until it logs in.
        if (answer.value("status", -1) == 0)
            deviceForgotten_ = true;
    } else {
        answer["usuario"] = run.recordWith(fixtureUser);
        run.employees.showIn(request.script, answer);
        run.showTheClub(request.script, answer);
        // Noted last, so that the club has already been put into the answer the sides are read
        // from.
        run.noteSides(request.script, answer);
    }
    // The last use of the run: the answer is a separate value and outlives it.
    if (run.erased)
        run_.reset();
    return answer;
}

void PlayerState::credit(const std::string& source, const FixtureSource& fixtures, long long shields, long long cash)
{
    std::lock_guard lock(mutex_);
    if (Run* run = runFor(source, fixtures)) {
        // The balances change at once and reach the client with the next user record sent.
        run->player.add("escudos", shields);
        run->player.add("presupuesto", cash);
        run->offer.purchased(shields, run->config, run->player.now());
    }
}

void PlayerState::ownLicences(const std::string& source, const FixtureSource& fixtures,
                              const std::set<std::string>& productIds)
{
    std::lock_guard lock(mutex_);
    if (Run* run = runFor(source, fixtures))
        run->licences.own(productIds);
}

Json PlayerState::wholeRecord(const std::string& source, const FixtureSource& fixtures)
{
    // Reading settles the run as well, so countdowns that are over are finished here. Without a
    // player the result is null.
    std::lock_guard lock(mutex_);
    Run* run = runFor(source, fixtures);
    return run ? run->player.whole() : Json();
}

} // namespace standin
