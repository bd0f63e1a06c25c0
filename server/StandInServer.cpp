/*
 * Runs an HTTP server that records each request and answers it from pages and images added at run
 * time, queued answers, fixture files and a simulated player. A connection thread passes through
 * record, answerFor and deliver, where an answer may be held, delayed, cut short or dropped.
 * Impl's mutex guards the queues, the request log and the hold counters, and its condition
 * variable wakes both waiting connections and callers waiting for requests. The help desk, maker
 * site, purchases and player lock themselves and are called without that mutex. Stopping wakes the
 * waiting connections before it joins the listener.
 */
#include "server/StandInServer.h"

#include "platform/base/Sanitizers.h"
#include "server/BuildLocations.h"
#include "server/ConfigurationLanguage.h"
#include "server/ConnectionStream.h"
#include "server/Fixtures.h"
#include "server/FormDecoding.h"
#include "server/Gzip.h"
#include "server/PlayerState.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace standin {

namespace {

constexpr const char* kGraphPrefix = "/graph/";
constexpr const char* kGraphScript = "graph";

// Passed to each connection's stream, in milliseconds.
constexpr int kReadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 5000;
#if defined(KOLVANE_THREAD_SANITIZER)
// The HTTP library is not instrumented: its lazily built statics (regular
// expressions) look like races when two of its threads touch them. Under
// ThreadSanitizer connections are therefore served one at a time; the
// clients' concurrency and our own shared state are still checked.
constexpr std::size_t kConnectionThreads = 1;
#else
// A held or delayed answer occupies its thread until it is sent, so this also limits how many can
// wait at once.
constexpr std::size_t kConnectionThreads = 32; // more than the busiest test's clients
#endif

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "usuario_login" for "/usuario_login.php" or "/dir/usuario_login.php"; empty
// for any other path.
std::string scriptOf(const std::string& path)
{
    constexpr std::string_view suffix = ".php";
    if (path.size() <= suffix.size() || !path.ends_with(suffix))
        return {};
    std::string name = path.substr(0, path.size() - suffix.size());
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is kept.
    name = name.substr(name.rfind('/') + 1);
    // The name later becomes part of file paths, so an unsafe one counts as no script at all.
    return isSafeFileName(name) ? name : std::string();
}

bool isFormBody(const ReceivedRequest& request)
{
    // The client writes "application/x-www-form-urlencoded charset=utf-8"
    // without the semicolon: look for the type anywhere in the header.
    std::string type = request.header("Content-Type");
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    // A request without a content type is read as a form too.
    return type.empty() || type.find("application/x-www-form-urlencoded") != std::string::npos;
}

// Goes by the last extension, ignoring case, so "Photo.PNG" is image/png. No extension or an
// unlisted one gives the generic binary type.
std::string contentTypeFor(const std::string& name)
{
    static const std::map<std::string, std::string> types = {
        {"png", "image/png"},   {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"}, {"gif", "image/gif"},
        {"json", "application/json"}, {"html", "text/html; charset=utf-8"}, {"plist", "application/xml"},
    };
    auto dot = name.rfind('.');
    if (dot != std::string::npos) {
        std::string extension = name.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        auto found = types.find(extension);
        if (found != types.end())
            return found->second;
    }
    return "application/octet-stream";
}

// Used for raw responses; a code missing here still gets a phrase, so the status line stays well
// formed.
std::string reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 449: return "Retry With";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The whole response as bytes, for answers written past the HTTP library.
std::string rawResponse(const Answer& answer, const std::string& body, std::size_t contentLength)
{
    // The declared length is passed apart from the body so that a ShortBody answer can announce
    // more bytes than it sends.
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonPhrase(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    if (answer.gzip)
        head += "Content-Encoding: gzip\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    // The connection is closed after a raw response, and this header tells the client so.
    head += "Connection: close\r\n\r\n";
    return head + body;
}

// Reports the failure twice, as the HTTP status and as a negative "status" in the JSON, for
// clients that look at just one of them.
Answer errorAnswer(int httpStatus, const std::string& message)
{
    return Answer::json({{"status", -1000}, {"mensaje", message}}, httpStatus);
}

} // namespace

// The server's own parts that StandInServer::Impl holds: named, not
// anonymous, as the types of that class's members must be (the class is
// everyone's).
namespace serving {

// The HTTP library with our own connection handling: one request per
// connection over a ConnectionStream, so that handlers can take the socket
// over for answers the library cannot produce.
class HttpServer final : public httplib::Server {
public:
    using httplib::Server::Server;

    // A deeper accept queue than the library's: many clients connect at once.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    // Replaces the library's connection loop. The stream is registered as current while the
    // request is processed, which is how deliver reaches the socket. The inner block destroys the
    // stream before the descriptor is closed, so it cannot touch a closed or reused one.
    bool process_and_close_socket(socket_t sock) override
    {
        bool handled = false;
        {
            ConnectionStream stream(sock, kReadTimeoutMs, kWriteTimeoutMs);
            ConnectionStream::setCurrent(&stream);
            bool closed = false;
            // The argument true asks the library to close after this request, in line with serving
            // one request per connection.
            handled = process_request(stream, true, closed, [](httplib::Request&) {});
            ConnectionStream::setCurrent(nullptr);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return handled;
    }
};

// Added by addPage and served again on every request for its path, unlike a queued answer, which
// is used up.
struct Page {
    std::string html;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Served under /cdn/ by name, ahead of a fixture file with the same name.
struct Image {
    std::string bytes;
    std::string contentType;
};

// Waits in its script's queue until a request with a matching op takes it.
struct QueuedAnswer {
    std::string op; // empty: any op
    Answer answer;
};

} // namespace serving

using serving::HttpServer;
using serving::Image;
using serving::Page;
using serving::QueuedAnswer;

// Returns the first match in the recorded order. A missing header and an empty one both give an
// empty string.
std::string ReceivedRequest::header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name))
            return value;
    return {};
}

// The body wins over the query: with op=a in the form and op=b in the address, the result is a. An
// empty form value also wins, since presence is what counts.
std::string ReceivedRequest::field(const std::string& name) const
{
    if (auto found = form.find(name); found != form.end())
        return found->second;
    if (auto found = queryParameters.find(name); found != queryParameters.end())
        return found->second;
    return {};
}

// State shared by the connection threads and the owner of the server. Helpers such as baseUrl,
// fixturesDir and takeQueued lock the mutex themselves, and it is not recursive, so they must not
// be called while it is held.
struct StandInServer::Impl {
    ServerOptions options;

    mutable std::mutex mutex;
    mutable std::condition_variable changed; // a request arrived, an answer was held or released, or stopping
    bool stopping = false;
    // The port really bound, which differs from the option when that is 0.
    int boundPort = 0;
    // Null until the first start and again after stop.
    std::unique_ptr<HttpServer> http;
    std::thread listener;
    // By script name, oldest first.
    std::map<std::string, std::deque<QueuedAnswer>> queues;
    std::map<std::string, Page> pages;
    std::map<std::string, Image> images;
    // In order of arrival, until clearRequests.
    std::vector<ReceivedRequest> received;
    int holds = 0;               // holds in force
    std::uint64_t releases = 0;  // times the last hold in force was released
    std::size_t heldAnswers = 0; // waiting at a hold
    HelpDeskStandIn helpDesk;   // locks on its own
    MakerSiteStandIn makerSite; // locks on its own
    PurchaseLedger purchases;   // locks on its own
    PlayerState player;         // locks on its own

    std::string baseUrl() const
    {
        std::lock_guard lock(mutex);
        return "http://" + options.host + ":" + std::to_string(boundPort) + "/";
    }

    void log(const std::string& line) const
    {
        if (options.log)
            options.log(line);
    }

    void logProblem(const std::string& line) const
    {
        // Static, so several servers in one process do not mix their lines.
        static std::mutex stderrMutex;
        std::lock_guard lock(stderrMutex);
        std::cerr << "[StandInServer] " << line << std::endl;
    }

    ReceivedRequest record(const httplib::Request& request)
    {
        ReceivedRequest entry;
        entry.method = request.method;
        entry.path = request.path;
        auto question = request.target.find('?');
        // The raw query is kept as it was sent, beside the decoded parameters.
        if (question != std::string::npos)
            entry.query = request.target.substr(question + 1);
        entry.script = scriptOf(request.path);
        for (const auto& [name, value] : request.headers)
            entry.headers.emplace_back(name, value);
        for (const auto& [name, value] : request.params)
            entry.queryParameters[name] = value;
        entry.body = request.body;
        // A decoding error is stored and not raised, so the request is still recorded and
        // scriptAnswer can decide what to reply.
        if (isFormBody(entry)) {
            DecodedForm form = decodeForm(entry.body);
            entry.form = std::move(form.fields);
            entry.formError = std::move(form.error);
        }
        {
            // Decoding is finished before the lock is taken, so other connections are held up just
            // for the copy. Recording comes before answering, so waitForRequests sees a request
            // even while its answer is held.
            std::lock_guard lock(mutex);
            received.push_back(entry);
        }
        changed.notify_all();
        return entry;
    }

    std::optional<Answer> takeQueued(const std::string& script, const std::string& op)
    {
        std::lock_guard lock(mutex);
        auto queue = queues.find(script);
        if (queue == queues.end())
            return std::nullopt;
        auto& answers = queue->second;
        // Takes the oldest answer that fits, not simply the front one. With answers queued for op
        // "a" and then for any op, a request with op "b" takes the second and leaves the first
        // waiting.
        auto match = std::find_if(answers.begin(), answers.end(),
                                  [&](const QueuedAnswer& queued) { return queued.op.empty() || queued.op == op; });
        if (match == answers.end())
            return std::nullopt;
        // Moved out before the erase, so each queued answer serves one request.
        Answer answer = std::move(match->answer);
        answers.erase(match);
        return answer;
    }

    Answer answerFor(const ReceivedRequest& request)
    {
        {
            // Pages and images added at run time come first and can override any path. The block
            // ends before the parts below are asked, because some of them lock this same mutex.
            std::lock_guard lock(mutex);
            if (auto page = pages.find(request.path); page != pages.end()) {
                Answer answer = Answer::html(200, page->second.html);
                answer.headers = page->second.headers;
                return answer;
            }
            if (request.path.starts_with("/cdn/")) {
                // Skips the five characters of "/cdn/". An unknown name goes on to the file
                // look-up further down.
                if (auto image = images.find(request.path.substr(5)); image != images.end())
                    return Answer::raw(200, image->second.contentType, image->second.bytes);
            }
        }
        // Both look at the request themselves and return nothing when it is not theirs.
        if (auto ticket = helpDesk.answer(request))
            return *ticket;
        if (auto page = makerSite.answer(request))
            return *page;
        if (request.path.starts_with("/cdn/"))
            return fileAnswer("cdn", request.path.substr(5));
        // Checked before scripts, so a profile id ending in .php still counts as a profile.
        if (request.path.starts_with(kGraphPrefix))
            return graphAnswer(request);
        // A script below the pages' folder (the maker's profile look-up) is a script.
        if (request.path.starts_with("/web/") && request.script.empty())
            return fileAnswer("web", request.path.substr(5));
        if (!request.script.empty())
            return scriptAnswer(request);
        logProblem("no such path: " + request.method + " " + request.path);
        return errorAnswer(404, "no such path " + request.path);
    }

    // The social network's public profiles: "/graph/<id>" answers the
    // profile, "/graph/<id>/picture" its picture. Queued answers of the
    // script "graph" with op "profile" or "picture" come first; else
    // fixtures/graph/<id>.json, else a made-up profile; the picture is
    // fixtures/graph/picture.png, else the content network's placeholder.
    Answer graphAnswer(const ReceivedRequest& request)
    {
        std::string rest = request.path.substr(std::string_view(kGraphPrefix).size());
        const bool picture = rest.ends_with("/picture");
        // For "/graph/42/picture" the rest is "42/picture"; dropping the 8 characters of
        // "/picture" leaves 42.
        const std::string id = picture ? rest.substr(0, rest.size() - 8) : rest;
        // Queued answers come before the check of the id, so one can be served even for an id that
        // would be refused.
        if (auto queued = takeQueued(kGraphScript, picture ? "picture" : "profile"))
            return *queued;
        // The id becomes a file name below, so it must be a plain one.
        if (!isSafeFileName(id)) {
            logProblem("no such profile: " + request.path);
            return errorAnswer(404, "no such profile " + request.path);
        }
        if (picture) {
            std::string bytes;
            if (readFile(fixturesDir() + "/graph/picture.png", bytes))
                return Answer::raw(200, "image/png", std::move(bytes));
            return fileAnswer("cdn", "placeholder.png");
        }
        std::string text;
        if (readFile(fixturesDir() + "/graph/" + id + ".json", text))
            return Answer::raw(200, "application/json", std::move(text));
        return Answer::json({{"id", id}, {"name", "Social Manager " + id}});
    }

    Answer fileAnswer(const std::string& folder, const std::string& name)
    {
        std::string bytes;
        // The name is checked before it joins a path. The fixtures folder comes first, so a file
        // there replaces a rendered picture of the same name.
        bool found = isSafeFileName(name) && readFile(fixturesDir() + "/" + folder + "/" + name, bytes);
        // The pictures drawn for local play, rendered by the build.
        if (!found && folder == "cdn" && isSafeFileName(name) && !renderedCdnDir().empty())
            found = readFile(renderedCdnDir() + "/" + name, bytes);
        if (!found) {
            logProblem("no " + folder + " file " + name);
            return Answer::raw(404, "text/plain", "not found\n");
        }
        return Answer::raw(200, contentTypeFor(name), std::move(bytes));
    }

    Answer scriptAnswer(const ReceivedRequest& request)
    {
        const std::string op = request.field("op");
        // A queued answer overrides everything else a script does, including the complaint about
        // an unreadable body.
        if (auto queued = takeQueued(request.script, op))
            return std::move(*queued); // bodies may be large
        // Tells the client where to send its further requests: back to this server.
        if (request.script == "url_iphone")
            return Answer::json({{"status", 0}, {"url", baseUrl()}});
        if (request.script == "apns")
            return Answer::json({{"status", 0}});
        // Asked before the form error is checked, so purchase requests are judged by the ledger
        // even if their body did not decode as a form.
        if (auto checked = purchases.answer(request, fixturesDir(), baseUrl()))
            return withPlayerRecord(std::move(*checked));
        if (!request.formError.empty()) {
            logProblem("unreadable body for " + request.script + ": " + request.formError);
            return errorAnswer(400, "unreadable body: " + request.formError);
        }
        // The player may answer in three cases: a fixture was found, there is no fixture file but
        // he knows the script, or the file lacks this op and he can do without it. A broken
        // fixture is not covered up and ends as a 500 below.
        FixtureAnswer fixture = fixtureFor(request.script, op, &request);
        if (fixture.state == FixtureAnswer::State::Found ||
            (fixture.state == FixtureAnswer::State::NoFile && player.knowsScript(request.script)) ||
            (fixture.state == FixtureAnswer::State::NoEntry &&
             player.answersWithoutFixture(request, stateSource(), fixtureSource()))) {
            // Stays empty in the two cases without a fixture, which tells the player there is
            // nothing to build on.
            std::optional<Json> found;
            if (fixture.state == FixtureAnswer::State::Found)
                found = std::move(fixture.answer);
            // No result means the player has nothing to add, and the fixture's answer goes out
            // unchanged.
            std::optional<Json> played = player.answer(request, found, fixtureSource(), stateSource());
            if (!played)
                played = std::move(found);
            // Done after the player's turn, so the texts follow the language in the final
            // configuration.
            if (played && request.script == "app_configuration")
                speakThePlayersLanguage(*played);
            if (played)
                return Answer::json(*played);
        }
        // Reached when nobody answered. A missing op is an error of its own, while a missing file
        // leaves the chance of a web page below.
        switch (fixture.state) {
        case FixtureAnswer::State::Found:
            break; // answered above
        case FixtureAnswer::State::Broken:
            logProblem(fixture.problem);
            return errorAnswer(500, fixture.problem);
        case FixtureAnswer::State::NoEntry:
            logProblem("no answer for op \"" + op + "\" of script " + request.script);
            return errorAnswer(404, "unknown op \"" + op + "\" of script " + request.script);
        case FixtureAnswer::State::NoFile:
            break;
        }
        // Web pages posted to like scripts ("ayuda.php") may stand as fixtures/web/<script>.html
        // (the variant's first), with response headers in <script>.headers ("Name: value" lines).
        if (auto page = webPageAnswer(request.script))
            return std::move(*page);
        logProblem("unknown script " + request.script);
        return errorAnswer(404, "unknown script " + request.script);
    }

    // The configuration's texts in the language of the player it logs in.
    void speakThePlayersLanguage(Json& configuration)
    {
        // Folders in order of preference: the variants' first, the plain fixtures last. If none
        // has the language, the problem is logged and the configuration goes out as it is.
        std::vector<std::string> folders;
        for (const auto& variant : variantFolders(fixtureVariant()))
            folders.push_back(fixturesDir() + "/variants/" + variant);
        folders.push_back(fixturesDir());
        if (!translateConfiguration(configuration, folders))
            logProblem("no texts in the language " + languageOf(configuration) + ": the configuration's own");
    }

    // A script's fixture for an op: the variant's first, else the plain one.
    // A variant's configuration has every value and text of the plain one it lacks.
    FixtureAnswer fixtureFor(const std::string& script, const std::string& op, const ReceivedRequest* request)
    {
        FixtureAnswer fixture;
        // Lets the look-up read request fields. Without a request, as when the player's logic asks
        // for a fixture, each field reads as empty.
        const FixtureField field = [request](const std::string& name) {
            return request ? request->field(name) : std::string();
        };
        // The first variant folder with a file for the script decides, even if the op is missing
        // or the file broken; neither falls back to the plain fixture, so such mistakes stay
        // visible.
        for (const auto& variant : variantFolders(fixtureVariant())) {
            fixture = lookUpFixture(fixturesDir() + "/variants/" + variant, script, op, baseUrl(), field);
            if (fixture.state != FixtureAnswer::State::NoFile)
                break;
        }
        if (fixture.state != FixtureAnswer::State::NoFile) {
            // These two scripts are completed from the plain fixture, so a variant can list just
            // its differences. Others are used exactly as the variant has them.
            const bool inherits = script == "app_configuration" || script == "usuario_login";
            if (fixture.state == FixtureAnswer::State::Found && inherits) {
                FixtureAnswer plain = lookUpFixture(fixturesDir(), script, op, baseUrl(), field);
                if (plain.state == FixtureAnswer::State::Found && script == "app_configuration")
                    inheritConfiguration(fixture.answer, plain.answer);
                else if (plain.state == FixtureAnswer::State::Found)
                    inheritLogin(fixture.answer, plain.answer);
            }
            return fixture;
        }
        return lookUpFixture(fixturesDir(), script, op, baseUrl(), field);
    }

    FixtureSource fixtureSource()
    {
        // Holds a pointer to this Impl, so it must not outlive it. Missing and broken fixtures
        // look the same to the caller: no value.
        return [this](const std::string& script, const std::string& op, const ReceivedRequest* request) {
            FixtureAnswer fixture = fixtureFor(script, op, request);
            return fixture.state == FixtureAnswer::State::Found ? std::optional<Json>(std::move(fixture.answer))
                                                                : std::nullopt;
        };
    }

    // The fixtures in use: another folder or variant starts another player.
    std::string stateSource() const { return fixturesDir() + "\n" + fixtureVariant(); }

    // A verified purchase's answer with the run's record, the purchase credited.
    Answer withPlayerRecord(Answer checked)
    {
        Json body = base::tryParseJson(checked.body);
        // Failed or non-JSON answers pass through unchanged; a missing "status" counts as a
        // failure because it defaults to -1.
        if (body.is_discarded() || !body.is_object() || body.value("status", -1) != 0)
            return checked;
        // Credit and licences are applied before the record is read, so the answer already shows
        // what was bought.
        const auto [shields, cash] = purchases.takeUnreportedCredit();
        player.credit(stateSource(), fixtureSource(), shields, cash);
        player.ownLicences(stateSource(), fixtureSource(), purchases.licences());
        if (Json record = player.wholeRecord(stateSource(), fixtureSource()); !record.is_null())
            body["usuario"] = std::move(record);
        // The new answer starts from defaults, so the delay and headers have to be carried over by
        // hand.
        Answer answer = Answer::json(body, checked.status);
        answer.delaySeconds = checked.delaySeconds;
        answer.headers = checked.headers;
        return answer;
    }

    std::optional<Answer> webPageAnswer(const std::string& script)
    {
        // Same order of preference as the fixtures. Headers are read from the folder that supplied
        // the page, so a variant's page does not pick up the plain one's.
        std::vector<std::string> folders;
        for (const auto& variant : variantFolders(fixtureVariant()))
            folders.push_back(fixturesDir() + "/variants/" + variant + "/web/");
        folders.push_back(fixturesDir() + "/web/");
        for (const auto& folder : folders) {
            std::string html;
            if (!readFile(folder + script + ".html", html))
                continue;
            Answer answer = Answer::html(200, std::move(html));
            std::string headers;
            if (readFile(folder + script + ".headers", headers)) {
                std::istringstream lines(headers);
                for (std::string line; std::getline(lines, line);) {
                    // Splits at the first colon, so "X-Time: 12:30" keeps the value 12:30. Lines
                    // without a name or a colon are skipped.
                    const auto colon = line.find(':');
                    if (colon == std::string::npos || colon == 0)
                        continue;
                    std::string value = line.substr(colon + 1);
                    // For a value of nothing but spaces the search gives npos, and the erase
                    // empties it.
                    value.erase(0, value.find_first_not_of(' '));
                    // Drops the carriage return that Windows line ends leave behind, which would
                    // corrupt the response head.
                    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
                        value.pop_back();
                    answer.headers.emplace_back(line.substr(0, colon), value);
                }
            }
            return answer;
        }
        return std::nullopt;
    }

    std::string fixturesDir() const
    {
        // Returns a copy, since setFixturesDir may change the option while requests are being
        // answered.
        std::lock_guard lock(mutex);
        return options.fixturesDir;
    }

    std::string fixtureVariant() const
    {
        std::lock_guard lock(mutex);
        return options.fixtureVariant;
    }

    // False when the server stopped during the wait.
    bool waitOut(double seconds)
    {
        std::unique_lock lock(mutex);
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition variable is shared, so other events wake this wait too; it then goes on
        // until the time is up or the server stops.
        return !changed.wait_until(lock, until, [&] { return stopping; });
    }

    // False when the server stopped while the answer was held. A release
    // counts even if a new hold begins before this thread wakes up.
    bool waitWhileHeld()
    {
        std::unique_lock lock(mutex);
        if (holds == 0)
            return true;
        // Compares release counts, not holds. If releases was 3 and becomes 4 while a new hold
        // begins at once, holds is 1 again, yet 4 differs from 3 and this answer goes out. A test
        // of holds alone would keep it waiting.
        const std::uint64_t releasesBefore = releases;
        ++heldAnswers;
        // Wakes waitForHeldAnswers, which watches the counter just raised.
        changed.notify_all();
        changed.wait(lock, [&] { return releases != releasesBefore || stopping; });
        --heldAnswers;
        return !stopping;
    }

    void deliver(const Answer& answer, httplib::Response& response)
    {
        ConnectionStream* stream = ConnectionStream::current();
        // The hold comes first, so a delay starts counting at the release and not at the request's
        // arrival.
        const bool stillServing = waitWhileHeld() && (answer.delaySeconds <= 0 || waitOut(answer.delaySeconds));
        if (!stillServing) {
            // An empty takeover closes the connection without a byte, so the client sees it lost
            // and not an empty success.
            if (stream)
                stream->takeOverAndClose({});
            return;
        }
        if (stream && answer.kind == Answer::Kind::Drop) {
            stream->takeOverAndClose({});
            return;
        }
        if (stream && answer.kind == Answer::Kind::ShortBody) {
            // Sends the real body under the declared length, so a client that trusts the header
            // waits for bytes that do not come.
            stream->takeOverAndClose(rawResponse(answer, answer.body, answer.declaredLength));
            return;
        }
        if (stream && answer.gzip) {
            // Compressed here so that the length header can give the compressed size.
            std::string compressed = gzipCompress(answer.body);
            stream->takeOverAndClose(rawResponse(answer, compressed, compressed.size()));
            return;
        }
        // Ordinary answers are left to the library to write.
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            response.set_header(name, value);
        response.set_content(answer.body, answer.contentType.c_str());
    }

    void handle(const httplib::Request& httpRequest, httplib::Response& response)
    {
        // Recorded before anything can fail, so even a request that ends in an error shows up in
        // requests().
        ReceivedRequest request = record(httpRequest);
        Answer answer;
        try {
            answer = answerFor(request);
        } catch (const std::exception& e) {
            // An exception becomes a 500 answer that names its cause, and it still goes through
            // the hold and delay.
            logProblem(std::string("failed to answer ") + request.path + ": " + e.what());
            answer = errorAnswer(500, std::string("server error: ") + e.what());
        }
        std::string op = request.field("op");
        // Logged before delivery, so a held answer appears in the log while it is still waiting.
        log("[StandInServer] " + request.method + " " + request.path + (op.empty() ? "" : " op=" + op) + " -> " +
            (answer.kind == Answer::Kind::Drop ? std::string("dropped") : std::to_string(answer.status)));
        deliver(answer, response);
    }
};

StandInServer::StandInServer(ServerOptions options) : impl_(std::make_unique<Impl>())
{
    if (options.fixturesDir.empty())
        options.fixturesDir = defaultFixturesDir();
    // Only a plain folder name under variants/ is read.
    if (!isSafeVariant(options.fixtureVariant))
        throw std::invalid_argument("fixture variant \"" + options.fixtureVariant + "\" is not a plain name");
    // No lock is needed yet, because no other thread knows this object.
    impl_->options = std::move(options);
}

StandInServer::~StandInServer()
{
    stop();
}

void StandInServer::start()
{
    if (isRunning())
        return;
    auto http = std::make_unique<HttpServer>();
    // The library takes ownership of the pool and deletes it.
    http->new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
    // The library's default adds SO_REUSEPORT, which lets a second server bind
    // a port already in use and steal half its connections. SO_REUSEADDR alone
    // still allows a quick restart on the same port.
    http->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The handlers keep a plain pointer; it stays valid because Impl owns the HTTP server and stop
    // joins its listener before destroying it.
    Impl* impl = impl_.get();
    auto handler = [impl](const httplib::Request& request, httplib::Response& response) {
        impl->handle(request, response);
    };
    // A ticket may be larger than the library lets a form body be (8 KB):
    // the help desk reads its body itself.
    http->Post(HelpDeskStandIn::kPath, [impl](const httplib::Request& request, httplib::Response& response,
                                              const httplib::ContentReader& content) {
        // With a content reader the request's body is still unread, so it is gathered into a copy.
        // Returning true asks for the next piece. This route is registered before the catch-all
        // ones because the library tries them in order.
        httplib::Request whole = request;
        content([&whole](const char* data, std::size_t length) {
            whole.body.append(data, length);
            return true;
        });
        impl->handle(whole, response);
    });
    http->Get(".*", handler);
    http->Post(".*", handler);
    http->Put(".*", handler);
    http->Delete(".*", handler);

    const std::string& host = impl_->options.host;
    int port = impl_->options.port;
    // Port 0 lets the system choose a free one; a fixed port that cannot be bound is turned into
    // -1 for the shared check below.
    if (port == 0)
        port = http->bind_to_any_port(host);
    else if (!http->bind_to_port(host, port))
        port = -1;
    // On failure the new server is still local and is destroyed by the throw, leaving Impl
    // unchanged.
    if (port <= 0)
        throw std::runtime_error("[StandInServer] cannot bind " + host + ":" + std::to_string(impl_->options.port));
    // Must follow the bind, since it acts on the bound socket.
    http->widenBacklog();

    {
        std::lock_guard lock(impl_->mutex);
        // Cleared so that a server can be started again after a stop; otherwise every hold and
        // delay would end at once.
        impl_->stopping = false;
        impl_->boundPort = port;
    }
    // The unique_ptr is moved into Impl, so the thread gets a plain pointer.
    HttpServer* server = http.get();
    impl_->http = std::move(http);
    impl_->listener = std::thread([server] { server->listen_after_bind(); });
    // Waits up to about five seconds for the listener to report running, so that a caller can
    // normally connect as soon as start returns.
    for (int i = 0; i < 5000 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void StandInServer::stop()
{
    // Makes a repeated stop harmless, such as an explicit one followed by the destructor.
    if (!impl_->http)
        return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set and announced before the library is stopped: connections waiting at a hold or delay
        // must wake first, or the join below would wait for handlers that do not return.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->http->stop();
    // The listener uses the server through a plain pointer, so it must end before the reset.
    if (impl_->listener.joinable())
        impl_->listener.join();
    impl_->http.reset();
}

bool StandInServer::isRunning() const
{
    return impl_->http && impl_->http->is_running();
}

int StandInServer::port() const
{
    std::lock_guard lock(impl_->mutex);
    // Is 0 before the first start and keeps the last port after a stop.
    return impl_->boundPort;
}

const std::string& StandInServer::host() const
{
    // Returned by reference without the lock because the host is set in the constructor and not
    // changed later.
    return impl_->options.host;
}

std::string StandInServer::baseUrl() const
{
    return impl_->baseUrl();
}

std::string StandInServer::cdnBaseUrl() const
{
    // The base address already ends in a slash.
    return baseUrl() + "cdn/";
}

void StandInServer::enqueue(const std::string& script, Answer answer)
{
    // An empty op matches any request to the script.
    enqueue(script, std::string(), std::move(answer));
}

void StandInServer::enqueue(const std::string& script, const std::string& op, Answer answer)
{
    std::lock_guard lock(impl_->mutex);
    // Goes to the back, so answers for the same op are served in the order they were queued.
    impl_->queues[script].push_back({op, std::move(answer)});
}

std::size_t StandInServer::queuedAnswerCount(const std::string& script) const
{
    std::lock_guard lock(impl_->mutex);
    auto queue = impl_->queues.find(script);
    // Counts the script's answers for every op. Using find avoids creating an empty queue just by
    // asking.
    return queue == impl_->queues.end() ? 0 : queue->second.size();
}

void StandInServer::clearQueuedAnswers()
{
    std::lock_guard lock(impl_->mutex);
    // Drops the queued answers; added pages and images stay.
    impl_->queues.clear();
}

void StandInServer::addImage(const std::string& name, std::string bytes, std::string contentType)
{
    std::lock_guard lock(impl_->mutex);
    // The name is the part of the path after "/cdn/", and a second image under it replaces the
    // first. An empty type is derived from the extension.
    impl_->images[name] = {std::move(bytes), contentType.empty() ? contentTypeFor(name) : std::move(contentType)};
}

void StandInServer::addPage(const std::string& path, std::string html,
                            std::vector<std::pair<std::string, std::string>> headers)
{
    std::lock_guard lock(impl_->mutex);
    // The path must equal the request's path exactly, leading slash included; adding it again
    // replaces the page.
    impl_->pages[path] = {std::move(html), std::move(headers)};
}

// A reference to a part that does its own locking; it lives as long as this server.
HelpDeskStandIn& StandInServer::helpDesk() { return impl_->helpDesk; }

MakerSiteStandIn& StandInServer::makerSite() { return impl_->makerSite; }
PurchaseLedger& StandInServer::purchases() { return impl_->purchases; }

void StandInServer::setPlayerClock(StateClock clock)
{
    impl_->player.setClock(std::move(clock));
}

void StandInServer::setFixturesDir(const std::string& dir)
{
    std::lock_guard lock(impl_->mutex);
    // Applies from the next look-up on. The folder is part of stateSource, so the change also
    // starts another player.
    impl_->options.fixturesDir = dir;
}

std::string StandInServer::fixturesDir() const
{
    return impl_->fixturesDir();
}

bool StandInServer::setFixtureVariant(const std::string& variant)
{
    // A refused name leaves the current variant in place, where the constructor would throw.
    if (!isSafeVariant(variant))
        return false;
    std::lock_guard lock(impl_->mutex);
    impl_->options.fixtureVariant = variant;
    return true;
}

std::string StandInServer::fixtureVariant() const { return impl_->fixtureVariant(); }

std::vector<ReceivedRequest> StandInServer::requests() const
{
    std::lock_guard lock(impl_->mutex);
    // A copy, so requests arriving later do not alter it.
    return impl_->received;
}

std::optional<ReceivedRequest> StandInServer::lastRequest() const
{
    std::lock_guard lock(impl_->mutex);
    // Checked because back() on an empty vector is undefined.
    if (impl_->received.empty())
        return std::nullopt;
    return impl_->received.back();
}

std::vector<ReceivedRequest> StandInServer::requestsFor(const std::string& script) const
{
    std::lock_guard lock(impl_->mutex);
    std::vector<ReceivedRequest> matching;
    // Scripts are compared without folder or ".php", so "/dir/usuario_login.php" is found as
    // "usuario_login".
    for (const auto& request : impl_->received)
        if (request.script == script)
            matching.push_back(request);
    return matching;
}

std::size_t StandInServer::requestCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received.size();
}

bool StandInServer::waitForRequests(std::size_t count, double timeoutSeconds) const
{
    std::unique_lock lock(impl_->mutex);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Requests already recorded count too, so it returns at once if there are enough. It gives
    // false when the time runs out first.
    return impl_->changed.wait_until(lock, until, [&] { return impl_->received.size() >= count; });
}

void StandInServer::clearRequests()
{
    std::lock_guard lock(impl_->mutex);
    // Counts restart at zero, which lets the next waitForRequests look at new requests alone.
    impl_->received.clear();
}

AnswerHold StandInServer::holdAnswers()
{
    std::lock_guard lock(impl_->mutex);
    // Holds add up: with two in force, answers wait until both are released. The returned object
    // points back to this server and must not outlive it.
    ++impl_->holds;
    return AnswerHold(this);
}

void StandInServer::releaseHold()
{
    {
        std::lock_guard lock(impl_->mutex);
        // Going from 2 holds to 1 frees nothing. The last release raises the counter, which lets
        // every answer now waiting go.
        if (--impl_->holds > 0)
            return;
        ++impl_->releases;
    }
    // Sent after the lock is given up, so the woken threads can take it at once.
    impl_->changed.notify_all();
}

bool StandInServer::waitForHeldAnswers(std::size_t count, double timeoutSeconds) const
{
    std::unique_lock lock(impl_->mutex);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Lets a caller be sure that answers have reached the hold before it acts; false on timeout.
    return impl_->changed.wait_until(lock, until, [&] { return impl_->heldAnswers >= count; });
}

// The source is left without a server, so a hold that has moved is released once, by its new
// owner.
AnswerHold::AnswerHold(AnswerHold&& other) noexcept : server_(std::exchange(other.server_, nullptr)) {}

AnswerHold& AnswerHold::operator=(AnswerHold&& other) noexcept
{
    // Without this check, moving a hold onto itself would release it.
    if (this != &other) {
        // The hold owned so far ends before the other is taken over.
        release();
        server_ = std::exchange(other.server_, nullptr);
    }
    return *this;
}

AnswerHold::~AnswerHold()
{
    release();
}

void AnswerHold::release()
{
    // The pointer is cleared before the call, so a second release, or the destructor after an
    // explicit one, does nothing.
    if (auto* server = std::exchange(server_, nullptr))
        server->releaseHold();
}

} // namespace standin
