#pragma once

#include "platform/base/Json.h"
#include "server/PlayerRecord.h"
#include "server/ReceivedRequest.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace standin {

// Where the state reads the fixtures: a script's answer for an op (the
// variant's first), or nothing when there is no such file or entry.
using FixtureSource = std::function<std::optional<Json>(const std::string& script, const std::string& op,
                                                        const ReceivedRequest* request)>;

// The player of a local-play run, kept in memory for as long as the server
// runs: seeded from the login fixture, changed by the actions the client
// sends (squad, line-up, training, improvement, balances, energy, bids,
// purchases, messages, partners, missions) and sent back whole in every
// answer that concerns him. Matches, draws and prizes stay the fixtures'.
// Safe from any thread.
class PlayerState {
public:
    PlayerState();
    ~PlayerState();
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // The answer to a script's request given what the fixtures hold for it
    // (null when nothing); nothing when the state has no part in it.
    // `source` names the fixtures in use: a different one starts a new player.
    std::optional<Json> answer(const ReceivedRequest& request, const std::optional<Json>& fixture,
                               const FixtureSource& fixtures, const std::string& source);
    // True for a script the state answers even without a fixture.
    bool knowsScript(const std::string& script) const;
    // True for a request the run answers although the fixtures hold no entry
    // for its op (a tournament entered again).
    bool answersWithoutFixture(const ReceivedRequest& request, const std::string& source, const FixtureSource& fixtures);

    // Shields and cash a verified purchase added.
    void credit(const std::string& source, const FixtureSource& fixtures, long long shields, long long cash);
    // The club licences (store product ids) the player has paid for.
    void ownLicences(const std::string& source, const FixtureSource& fixtures, const std::set<std::string>& productIds);
    // The record as sent now (for the purchases' answers); null before the
    // first login.
    Json wholeRecord(const std::string& source, const FixtureSource& fixtures);

    // Tests: the clock that countdowns and energy run on.
    void setClock(StateClock clock);

private:
    struct Run;
    // The run of these fixtures; null when they hold no user. mutex_ held.
    Run* runFor(const std::string& source, const FixtureSource& fixtures);

    mutable std::mutex mutex_;
    StateClock clock_;
    std::unique_ptr<Run> run_;
    // A logout or an erasure made the device no one's: the configuration
    // answer carries no automatic login until the device logs in again.
    bool deviceForgotten_ = false;
};

} // namespace standin
