#pragma once

#include "server/Answer.h"
#include "server/HelpDeskStandIn.h"
#include "server/MakerSiteStandIn.h"
#include "server/PlayerRecord.h"
#include "server/PurchaseLedger.h"
#include "server/ReceivedRequest.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class StandInServer;

// Holds the answers of a StandInServer (see holdAnswers()) until released or
// destroyed, so a test that stops early never leaves a client waiting. Must
// not outlive its server.
class [[nodiscard]] AnswerHold {
public:
    AnswerHold(AnswerHold&& other) noexcept;
    AnswerHold& operator=(AnswerHold&& other) noexcept;
    AnswerHold(const AnswerHold&) = delete;
    AnswerHold& operator=(const AnswerHold&) = delete;
    ~AnswerHold();

    // Lets every held answer go; later requests are answered at once (unless
    // another hold is in force). Safe to call twice.
    void release();

private:
    friend class StandInServer;
    explicit AnswerHold(StandInServer* server) : server_(server) {}
    StandInServer* server_;
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;            // 0: a free port
    std::string fixturesDir; // empty: defaultFixturesDir()
    // A variant of the fixtures for local play: a script answers from
    // <fixturesDir>/variants/<variant>/<script>.json when that file exists,
    // else as usual. Several folders separated by commas answer in that
    // order. Empty: none.
    std::string fixtureVariant;
    // Told one line per request ("[StandInServer] POST /x.php op=y -> 200");
    // null: silent. Bad requests are always written to stderr.
    std::function<void(const std::string&)> log;
};

// The stand-in game server: real HTTP on loopback.
//
// Paths it answers:
//   <any method> /<script>.php  the game's scripts: a queued answer for the
//       script and its "op" (form field, else query parameter) when there is
//       one; else the built-in "url_iphone" (status 0 and this server's base
//       URL) and "apns" (status 0); else the fixture variant's
//       variants/<variant>/<script>.json; else server/fixtures/<script>.json,
//       either of them played through the local player (PlayerState: the
//       player's actions change his record, sent whole); else a 404 with
//       {"status":-1000,"mensaje":"unknown script ..."}, logged to stderr as
//       "[StandInServer] unknown script <script>".
//   GET /cdn/<name>     content-network images: added bytes, else fixtures/cdn/<name>.
//   GET/POST <page>     web pages added with addPage(); GET /web/<page> also
//                       serves fixtures/web/<page> (a "/web/.../<script>.php"
//                       is a script).
//   GET /graph/<id>     the social network's public profile of <id>, and
//   GET /graph/<id>/picture  its picture: queued answers of the script
//                       "graph" (op "profile" or "picture"), else
//                       fixtures/graph/<id>.json and fixtures/graph/picture.png,
//                       else a made-up profile and the placeholder picture.
//   POST /helpdesk/requests/mobile_api/create  the help desk (helpDesk()).
//   /cuenta/...         the maker's account site and forum (makerSite()).
//   "verifying_receipt.php", "verifying_restore_skins.php" without a queued
//                       answer: the purchases ledger (purchases()).
// Every request is recorded in arrival order, before its answer is chosen.
// All members are safe to call from any thread.
class StandInServer {
public:
    explicit StandInServer(ServerOptions options = {});
    ~StandInServer(); // stops
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Binds and starts serving; throws std::runtime_error when the port cannot
    // be bound. Returns once requests are accepted.
    void start();
    // Stops accepting, cuts short any delayed answer and waits for the
    // connection threads. Safe to call twice.
    void stop();
    bool isRunning() const;

    int port() const;
    const std::string& host() const;
    std::string baseUrl() const;    // "http://127.0.0.1:<port>/"
    std::string cdnBaseUrl() const; // "http://127.0.0.1:<port>/cdn/"

    // Answers consumed first-in first-out. One queued without an op answers
    // any op of its script; one queued with an op only that op.
    void enqueue(const std::string& script, Answer answer);
    void enqueue(const std::string& script, const std::string& op, Answer answer);
    std::size_t queuedAnswerCount(const std::string& script) const;
    void clearQueuedAnswers();

    void addImage(const std::string& name, std::string bytes, std::string contentType = {});
    // A page at `path` ("/ayuda.php", "/web/cuenta"), with extra response
    // headers (e.g. "X-vsm_account"). Takes precedence over scripts.
    void addPage(const std::string& path, std::string html,
                 std::vector<std::pair<std::string, std::string>> headers = {});

    // The outside services it stands in for besides the game server.
    HelpDeskStandIn& helpDesk();
    MakerSiteStandIn& makerSite();
    // The purchases checked and credited ("verifying_receipt",
    // "verifying_restore_skins").
    PurchaseLedger& purchases();

    // The clock the local player's countdowns run on (seconds since the
    // epoch); the real one by default. Setting it starts a new player.
    void setPlayerClock(StateClock clock);

    void setFixturesDir(const std::string& dir);
    std::string fixturesDir() const;
    // See ServerOptions::fixtureVariant; a name that is not a safe file name
    // is refused (false) and the variant left as it was.
    bool setFixtureVariant(const std::string& variant);
    std::string fixtureVariant() const;

    std::vector<ReceivedRequest> requests() const;
    std::optional<ReceivedRequest> lastRequest() const;
    std::vector<ReceivedRequest> requestsFor(const std::string& script) const;
    std::size_t requestCount() const;
    // Blocks until at least `count` requests arrived or `timeoutSeconds` of
    // real time passed; returns whether they arrived.
    bool waitForRequests(std::size_t count, double timeoutSeconds) const;
    void clearRequests();

    // From now until the returned hold is released, every request is recorded
    // as usual and its answer (a delay and a dropped connection too) waits;
    // stop() closes the held connections. A test acts "while" a request is in
    // flight this way without racing the thread that sent it. Under
    // ThreadSanitizer connections are served one at a time, so a second
    // request is not even recorded before the first answer is released.
    AnswerHold holdAnswers();
    // Blocks until at least `count` answers wait at a hold or
    // `timeoutSeconds` of real time passed; returns whether they did.
    bool waitForHeldAnswers(std::size_t count, double timeoutSeconds) const;

private:
    friend class AnswerHold;
    void releaseHold();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace standin
