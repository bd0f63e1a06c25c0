#include "server/StandInServer.h"

#include "platform/net/HttpClient.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using standin::Answer;

namespace {

class ServerTest : public StandInServerTest {
protected:
    net::HttpResponse post(const std::string& script, const std::string& body)
    {
        net::HttpRequest request;
        request.method = "POST";
        request.url = scriptUrl(script);
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}};
        request.body = body;
        request.timeout = 30.0;
        return net::HttpClient().perform(request);
    }

    // The path must not begin with a slash, because baseUrl() already ends in one. No method is
    // set, and the server records such a request as a GET.
    net::HttpResponse get(const std::string& path)
    {
        net::HttpRequest request;
        request.url = baseUrl() + path;
        request.timeout = 30.0;
        return net::HttpClient().perform(request);
    }

    Json postJson(const std::string& script, const std::string& body)
    {
        auto response = post(script, body);
        // ok() is about the exchange, not the HTTP status: the error cases further down pass it
        // with 400, 404 and 500. A test that cares about the status has to use post and compare
        // it.
        EXPECT_TRUE(response.ok());
        return base::tryParseJson(response.body);
    }
};

// A fixture folder of its own, removed afterwards.
class FixtureDir {
public:
    FixtureDir()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and is only a real path after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-fixtures-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // Runs when the test body ends, so the object has to stay in scope until the last request that
    // reads from its folder.
    ~FixtureDir() { std::filesystem::remove_all(path_); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next request. It creates no folders: a name such as "variants/ptos/liga.json" needs its
    // directories made first, or nothing is written.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST_F(ServerTest, QueuedAnswersAreConsumedInOrderPerScriptAndOp)
{
    // The queue holds 1 (jugar), 2 (any op), 3 (jugar). "ver" passes over 1 and takes 2; the two
    // "jugar" requests then take 1 and 3. An answer that does not fit stays in its place for a
    // later request.
    server().enqueue("partido", "jugar", Answer::json({{"n", 1}}));
    server().enqueue("partido", Answer::json({{"n", 2}})); // any op
    server().enqueue("partido", "jugar", Answer::json({{"n", 3}}));
    server().enqueue("tienda", Answer::json({{"n", 4}}));

    EXPECT_EQ(postJson("partido", "op=ver"), Json({{"n", 2}})) << "the first answer that fits the op";
    EXPECT_EQ(postJson("partido", "op=jugar"), Json({{"n", 1}}));
    EXPECT_EQ(postJson("partido", "op=jugar"), Json({{"n", 3}}));
    EXPECT_EQ(server().queuedAnswerCount("partido"), 0u);
    EXPECT_EQ(server().queuedAnswerCount("tienda"), 1u) << "another script's queue is untouched";

    auto unknown = post("partido", "op=jugar");
    EXPECT_EQ(unknown.status, 404) << "with the queue empty, no fixture: unknown script";
}

TEST_F(ServerTest, BootstrapAnswersWithItsOwnBaseUrlUnlessAnAnswerIsQueued)
{
    // The body starts with '&', which makes an empty first pair; the fields after it must still be
    // read, as the "dispositivo" check shows.
    EXPECT_EQ(postJson("url_iphone", "&version=6.0&dispositivo=iphone&lic=1"),
              Json({{"status", 0}, {"url", baseUrl()}}));
    EXPECT_EQ(server().lastRequest()->form.at("dispositivo"), "iphone");

    server().enqueue("url_iphone", Answer::json({{"status", 2}, {"titulo", "Mantenimiento"}}));
    EXPECT_EQ(postJson("url_iphone", "&version=6.0"), Json({{"status", 2}, {"titulo", "Mantenimiento"}}));
}

TEST_F(ServerTest, FixturesAnswerByOpWithFallbacks)
{
    FixtureDir dir;
    // One file per script, with an entry per op. "*" serves an op without an entry as well as a
    // request that has no op, and {{base_url}} is replaced by the running server's address, which
    // changes with its port.
    dir.write("partido.json", R"({"jugar": {"status": 0, "goles": 3}, "*": {"status": 0, "cdn": "{{base_url}}cdn/"}})");
    dir.write("liga.json", R"({"default": {"status": 5}})");
    // Cut off on purpose: the JSON cannot be parsed, which gives the 500 case below.
    dir.write("roto.json", R"({"jugar": )");
    // Has neither "*" nor "default", so an op other than "jugar" finds nothing to fall back on.
    dir.write("solo.json", R"({"jugar": {"status": 0}})");
    server().setFixturesDir(dir.path());

    EXPECT_EQ(postJson("partido", "op=jugar"), Json({{"status", 0}, {"goles", 3}}));
    EXPECT_EQ(postJson("partido", "op=otra"), Json({{"status", 0}, {"cdn", baseUrl() + "cdn/"}}));
    EXPECT_EQ(postJson("partido", "ticket=t"), Json({{"status", 0}, {"cdn", baseUrl() + "cdn/"}}));
    EXPECT_EQ(postJson("liga", "op=ver"), Json({{"status", 5}}));

    server().enqueue("partido", Answer::json({{"status", 9}}));
    EXPECT_EQ(postJson("partido", "op=jugar"), Json({{"status", 9}})) << "a queued answer goes before the fixture";

    // Each failure is still a complete HTTP response whose JSON has status -1000 and a message
    // containing the given text. In the last case "%zz" is not a valid escape, so the body is
    // refused although its op has an entry.
    struct Bad {
        const char* script;
        const char* body;
        int httpStatus;
        const char* message;
    } bad[] = {
        {"roto", "op=jugar", 500, "roto.json"},
        {"solo", "op=otra", 404, "unknown op"},
        {"nadie", "op=x", 404, "unknown script nadie"},
        {"partido", "op=jugar&x=%zz", 400, "unreadable body"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.script);
        auto response = post(b.script, b.body);
        ASSERT_TRUE(response.ok());
        EXPECT_EQ(response.status, b.httpStatus);
        Json answer = base::tryParseJson(response.body);
        // The default of 0 differs from the expected -1000, so an answer without a status fails
        // here.
        EXPECT_EQ(base::jsonValueOr<int>(answer, "status", 0), -1000);
        EXPECT_NE(base::jsonValueOr<std::string>(answer, "mensaje", "").find(b.message), std::string::npos)
            << response.body;
    }
    EXPECT_TRUE(server().isRunning());
}

TEST_F(ServerTest, FixtureEntriesMayKeyOnOneArgument)
{
    FixtureDir dir;
    // Keys are tried from the most specific: "op/name=value" for an argument, "op/2" for a "tipo"
    // of 2, the plain op, then "*". With tipo=2 and id_pack=101 the pack's entry therefore wins
    // over the typed one. "jugar/=7" names no argument and must not match id_torneo=7.
    dir.write("torneos.json", R"({
        "dame_datos": {"n": "worlds"},
        "dame_datos/id_pack=101": {"n": "pack 101"},
        "dame_datos/id_pack=102": {"n": "pack 102"},
        "dame_datos/id_torneo=7": {"n": "tournament 7"},
        "dame_datos/2": {"n": "typed"},
        "jugar/id_torneo=7": {"n": "play 7"},
        "jugar/=7": {"n": "no name"},
        "*": {"n": "any"}})");
    server().setFixturesDir(dir.path());

    const struct {
        const char* body;
        const char* answer;
    } cases[] = {
        {"op=dame_datos", "worlds"},
        {"op=dame_datos&id_pack=101", "pack 101"},
        {"op=dame_datos&id_pack=102&ultimo_torneo=-1", "pack 102"},
        {"op=dame_datos&id_pack=999", "worlds"},
        {"op=dame_datos&id_torneo=7", "tournament 7"},
        {"op=dame_datos&tipo=2&id_pack=101", "pack 101"}, // the argument's entry first
        {"op=dame_datos&tipo=2", "typed"},
        {"op=jugar&id_torneo=7", "play 7"},
        {"op=jugar&id_torneo=8", "any"},
        {"op=jugar", "any"},
        {"op=otra&id_torneo=7", "any"},
    };
    // id_pack=999 has no entry and falls back to the plain "dame_datos"; id_torneo=8 under "jugar"
    // goes on to "*", as that op has no plain entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(postJson("torneos", c.body), Json({{"n", c.answer}}));
    }
}

TEST_F(ServerTest, ShippedFixturesServeConfigurationAndLogin)
{
    Json configuration = postJson("app_configuration", "deviceuid=d&idioma=es");
    // Reads with a default of -1, so that a missing status is not taken for success.
    EXPECT_EQ(base::jsonValueOr<int>(configuration, "status", -1), 0);
    EXPECT_EQ(configuration["config"]["config_cdn_base_url"], baseUrl() + "cdn/");
    EXPECT_EQ(base::jsonValueOr<int>(configuration["login"], "status", -1), 0);

    Json login = postJson("usuario_login", "tipo_login=1&nombre=Ana");
    EXPECT_EQ(base::jsonValueOr<int>(login, "status", -1), 0);
    EXPECT_FALSE(base::jsonValueOr<std::string>(login, "ticket", "").empty());
}

TEST_F(ServerTest, RecordsEveryRequestInOrder)
{
    post("usuario_login", "op=a");
    get("apns.php?task=register&devicetoken=abc");
    post("app_configuration", "deviceuid=d");
    post("usuario_login", "op=b&nombre=Ana+Mar%C3%ADa");

    // The script is recorded without ".php" and without its query, for GET and POST alike; field()
    // finds "task" although it came in the query.
    auto all = server().requests();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].script, "usuario_login");
    EXPECT_EQ(all[1].method, "GET");
    EXPECT_EQ(all[1].script, "apns");
    EXPECT_EQ(all[1].field("task"), "register");
    EXPECT_EQ(all[2].script, "app_configuration");
    auto logins = server().requestsFor("usuario_login");
    ASSERT_EQ(logins.size(), 2u);
    // The form holds decoded text ('+' becomes a space, %C3%AD becomes í), while body keeps the
    // bytes as they were sent.
    EXPECT_EQ(logins[1].form.at("nombre"), "Ana María");
    EXPECT_EQ(logins[1].body, "op=b&nombre=Ana+Mar%C3%ADa");
    // Four requests are already recorded, so this wait is met at once; the next one has to run out
    // its 0.05 seconds before it gives false.
    EXPECT_TRUE(server().waitForRequests(4, 0.1));
    EXPECT_FALSE(server().waitForRequests(5, 0.05));

    server().clearRequests();
    EXPECT_FALSE(server().lastRequest().has_value());
}

TEST_F(ServerTest, ServesImagesAndPages)
{
    // These eight bytes are just the PNG signature, not a whole picture: the server passes image
    // data on without decoding it.
    server().addImage("shield_7.png", std::string("\x89PNG\r\n\x1a\n", 8));
    auto image = get("cdn/shield_7.png");
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.body, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(image.header("Content-Type").value_or(""), "image/png");

    auto shipped = get("cdn/placeholder.png");
    EXPECT_EQ(shipped.status, 200);
    EXPECT_TRUE(shipped.body.starts_with("\x89PNG"));

    EXPECT_EQ(get("cdn/missing.png").status, 404);
    // The slashes are escaped, so the name reads as "../../CMakeLists.txt" only after decoding;
    // the check on the path has to hold for the decoded form.
    EXPECT_EQ(get("cdn/..%2F..%2FCMakeLists.txt").status, 404) << "no way out of the fixture folder";

    // Added with a leading slash and requested without one, since the base URL supplies it.
    server().addPage("/web/cuenta", "<p>cuenta</p>", {{"X-vsm_account", "1"}, {"X-vsm_policy", "0"}});
    auto page = get("web/cuenta");
    EXPECT_EQ(page.body, "<p>cuenta</p>");
    EXPECT_EQ(page.header("X-vsm_account").value_or(""), "1");
    EXPECT_EQ(page.header("X-vsm_policy").value_or(""), "0");

    // A POST to a script can also be answered by an HTML page from the fixtures' web folder.
    auto help = post("ayuda", "ticket=t");
    EXPECT_EQ(help.status, 200);
    EXPECT_NE(help.body.find("<html"), std::string::npos) << "fixtures/web/ayuda.html";
}

TEST_F(ServerTest, ServesSocialNetworkProfilesAndScriptsBelowThePagesFolder)
{
    // With nothing queued, the profile is made up from the id in the path, so any test can use an
    // id without preparing it.
    auto made = get("graph/1234");
    EXPECT_EQ(made.status, 200);
    EXPECT_EQ(base::tryParseJson(made.body), Json({{"id", "1234"}, {"name", "Social Manager 1234"}}));
    EXPECT_TRUE(get("graph/1234/picture").body.starts_with("\x89PNG"));

    // Queued in the order profile, picture but requested the other way round: the kind acts as the
    // op, so neither request takes the other's answer.
    server().enqueue("graph", "profile", Answer::json({{"id", "1234"}, {"name", "Ana"}}));
    server().enqueue("graph", "picture", Answer::raw(200, "image/png", "not really"));
    EXPECT_EQ(get("graph/1234/picture").body, "not really") << "each kind takes its own queued answer";
    EXPECT_EQ(base::tryParseJson(get("graph/1234").body)["name"], "Ana");
    EXPECT_EQ(get("graph/..%2Fsecret").status, 404);

    // The queue goes by the last part of the path without ".php", so a script below web/ajax is
    // queued under its bare name.
    server().enqueue("graph_vsm", Answer::json({{"nick", "maker"}}));
    auto lookUp = get("web/ajax/graph_vsm.php?id_vsm=abc");
    EXPECT_EQ(base::tryParseJson(lookUp.body)["nick"], "maker");
    ASSERT_TRUE(server().lastRequest());
    EXPECT_EQ(server().lastRequest()->script, "graph_vsm");
    EXPECT_EQ(server().lastRequest()->queryParameters.at("id_vsm"), "abc");
}

TEST(StandInServerLifecycleTest, StartsOnAFreePortAndStopsTwiceSafely)
{
    standin::StandInServer first;
    standin::StandInServer second;
    first.start();
    second.start();
    EXPECT_GT(first.port(), 0);
    EXPECT_NE(first.port(), second.port());
    EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(first.port()) + "/");
    // The second stop has to be harmless, and neither may affect the other server.
    first.stop();
    first.stop();
    EXPECT_FALSE(first.isRunning());
    EXPECT_TRUE(second.isRunning());

    // The second server still listens on this port, so the clash is certain. Construction
    // succeeds; it is start that throws.
    standin::ServerOptions taken;
    taken.port = second.port();
    standin::StandInServer clash(taken);
    EXPECT_THROW(clash.start(), std::runtime_error);
}

TEST_F(ServerTest, AFixtureVariantAnswersItsScriptsAndTheOthersFallBack)
{
    FixtureDir dir;
    dir.write("escritorio.json", R"({"*": {"status": 0, "datos": {"plain": 1}}})");
    dir.write("liga.json", R"({"*": {"status": 0, "liga": 1}})");
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "variants" / "ptos");
    dir.write("variants/ptos/escritorio.json", R"({"*": {"status": 0, "datos": {"ptos": {}}}})");
    server().setFixturesDir(dir.path());

    EXPECT_EQ(postJson("escritorio", ""), Json({{"status", 0}, {"datos", {{"plain", 1}}}}));
    ASSERT_TRUE(server().setFixtureVariant("ptos"));
    // The variant's file replaces the plain answer whole: "plain" is gone from "datos". Only some
    // scripts are merged, as the configuration and login tests show.
    EXPECT_EQ(postJson("escritorio", ""), Json({{"status", 0}, {"datos", {{"ptos", Json::object()}}}}));
    EXPECT_EQ(postJson("liga", "op=ver"), Json({{"status", 0}, {"liga", 1}}));

    // A refused name returns false and leaves the variant in force as it was.
    for (const char* unsafe : {"../ptos", "a/b", ".hidden"})
        EXPECT_FALSE(server().setFixtureVariant(unsafe)) << unsafe;
    EXPECT_EQ(server().fixtureVariant(), "ptos");
    // A well-formed name without a folder is accepted; each lookup then falls back to the plain
    // file.
    ASSERT_TRUE(server().setFixtureVariant("missing"));
    EXPECT_EQ(postJson("escritorio", ""), Json({{"status", 0}, {"datos", {{"plain", 1}}}}));
    // A constructor has no result to return, so the same kind of name throws here.
    standin::ServerOptions unsafe;
    unsafe.fixtureVariant = "../x";
    EXPECT_THROW(standin::StandInServer{unsafe}, std::invalid_argument);
}

TEST_F(ServerTest, AVariantsConfigurationTakesWhatItLacksFromThePlainOne)
{
    FixtureDir dir;
    dir.write("app_configuration.json", R"({"*": {"status": 0, "login": {"status": 0},
        "config": {"config_tapjoy_abierto": 0, "config_id_equipo_master": 1,
                   "textos": {"comun": {"si": "Sí", "no": "No"}, "liga": {"liga": "Liga"}}}}})");
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "variants" / "wall");
    // Names only what differs, and has no status or login of its own.
    dir.write("variants/wall/app_configuration.json",
              R"({"*": {"config": {"config_tapjoy_abierto": 1, "textos": {"comun": {"no": "Nunca"}}}}})");
    server().setFixturesDir(dir.path());
    ASSERT_TRUE(server().setFixtureVariant("wall"));

    const Json answer = postJson("app_configuration", "");
    EXPECT_EQ(answer["status"], 0);
    EXPECT_EQ(answer["login"], Json({{"status", 0}}));
    EXPECT_EQ(answer["config"]["config_tapjoy_abierto"], 1);
    EXPECT_EQ(answer["config"]["config_id_equipo_master"], 1);
    // The merge goes down through nested objects: within "comun" the variant's "no" replaces the
    // plain one while "si" stays, and "liga", which the variant lacks, is kept whole.
    EXPECT_EQ(answer["config"]["textos"], Json::parse(R"({"comun": {"si": "Sí", "no": "Nunca"}, "liga": {"liga": "Liga"}})"));
}

TEST_F(ServerTest, SeveralVariantsAnswerInTurnAndAVariantsLoginNamesOnlyWhatItChanges)
{
    FixtureDir dir;
    dir.write("escritorio.json", R"({"*": {"status": 0, "datos": {"plain": 1}}})");
    dir.write("liga.json", R"({"*": {"status": 0, "liga": 1}})");
    dir.write("usuario_login.json", R"({"*": {"status": 0, "ticket": "t",
        "usuario": {"id": 7, "nombre": "Manager", "escudos": 40, "presupuesto": 150000},
        "datos": {"empleados": {"1": {"nivel": 2}}}}})");
    for (const char* variant : {"home", "rich"})
        std::filesystem::create_directories(std::filesystem::path(dir.path()) / "variants" / variant);
    dir.write("variants/home/escritorio.json", R"({"*": {"status": 0, "datos": {"home": 1}}})");
    dir.write("variants/rich/escritorio.json", R"({"*": {"status": 0, "datos": {"rich": 1}}})");
    dir.write("variants/rich/liga.json", R"({"*": {"status": 0, "liga": 2}})");
    dir.write("variants/rich/usuario_login.json", R"({"*": {"usuario": {"escudos": 5000}}})");
    server().setFixturesDir(dir.path());

    // The names are tried from left to right for each script. Both have "escritorio", so home
    // answers; only rich has "liga", so rich answers that one.
    ASSERT_TRUE(server().setFixtureVariant("home,rich"));
    EXPECT_EQ(postJson("escritorio", "")["datos"], Json({{"home", 1}})) << "the first that has the file";
    EXPECT_EQ(postJson("liga", "op=ver")["liga"], 2);
    const Json login = postJson("usuario_login", "tipo_login=1");
    EXPECT_EQ(login["status"], 0);
    EXPECT_EQ(login["ticket"], "t");
    // The variant's login holds just this value, 5000 in place of 40; the ticket, the budget and
    // the staff come from the plain file.
    EXPECT_EQ(login["usuario"]["escudos"], 5000);
    EXPECT_EQ(login["usuario"]["presupuesto"], 150000);
    EXPECT_EQ(login["usuario"]["nombre"], "Manager");
    EXPECT_EQ(login["datos"]["empleados"]["1"]["nivel"], 2);

    // One bad or empty part refuses the whole list, even when the other name is good.
    for (const char* unsafe : {"home,../x", "home,", ",rich"})
        EXPECT_FALSE(server().setFixtureVariant(unsafe)) << unsafe;
    EXPECT_EQ(server().fixtureVariant(), "home,rich");
}

TEST_F(ServerTest, TheLocalPlayVariantsAreReadableHomeAnswers)
{
    for (const char* variant : {"welcome-squad", "match-day-points", "prize-league"}) {
        SCOPED_TRACE(variant);
        ASSERT_TRUE(server().setFixtureVariant(variant));
        const Json answer = postJson("escritorio", "");
        EXPECT_EQ(base::jsonValueOr<int>(answer, "status", -1), 0);
        // Has to hold before a reference to the entry is taken below.
        ASSERT_TRUE(answer.contains("datos"));
        const Json& datos = answer["datos"];
        // Made a std::string so that == compares the text; on two const char* it would compare
        // addresses.
        const std::string name = variant;
        if (name == "welcome-squad")
            EXPECT_TRUE(datos.at("plantilla").is_object());
        else if (name == "match-day-points")
            EXPECT_TRUE(datos.at("ptos").at("partidos_ligas").is_array());
        else
            EXPECT_EQ(datos.at("promo").at("tipo_boton_escritorio"), 6);
    }
}

TEST_F(ServerTest, AWebPageFixtureCarriesTheHeadersBesideIt)
{
    FixtureDir dir;
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "web");
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "variants" / "settled" / "web");
    dir.write("web/ayuda.html", "<p>help</p>");
    dir.write("variants/settled/web/ayuda.html", "<p>settled</p>");
    // The second line has no colon and is skipped. The first ends in \r\n, and its value must
    // arrive as "1", without the space before it or the \r after it.
    dir.write("variants/settled/web/ayuda.headers", "X-vsm_policy: 1\r\nnot a header\n");
    server().setFixturesDir(dir.path());

    auto plain = post("ayuda", "seccion=politica");
    EXPECT_EQ(plain.body, "<p>help</p>");
    // The header file lies in the variant's folder only, so the plain page goes out without it.
    EXPECT_FALSE(plain.header("X-vsm_policy"));

    ASSERT_TRUE(server().setFixtureVariant("settled"));
    auto settled = post("ayuda", "seccion=politica");
    EXPECT_EQ(settled.body, "<p>settled</p>");
    EXPECT_EQ(settled.header("X-vsm_policy"), "1");
}

TEST_F(ServerTest, ThePolicyVariantsAskForTheTerms)
{
    for (const char* variant : {"new-policy", "policy-settled"}) {
        SCOPED_TRACE(variant);
        ASSERT_TRUE(server().setFixtureVariant(variant));
        EXPECT_EQ(postJson("escritorio", "").at("datos").at("showTerms"), 1);
    }
    // Runs after the loop, so the variant in force is the last one set, "policy-settled".
    EXPECT_EQ(post("ayuda", "seccion=politica").header("X-vsm_policy"), "1");
}

} // namespace
