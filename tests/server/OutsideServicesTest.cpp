#include "server/StandInServer.h"

#include "platform/base/Json.h"
#include "platform/net/HttpClient.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <string>

using standin::Answer;
using standin::HelpDeskStandIn;
using standin::MakerSiteStandIn;

namespace {

class OutsideServicesTest : public StandInServerTest {
protected:
    // Builds a one-off request with a fresh client. The path must start with a slash and not be
    // empty, since substr(1) drops that slash before joining it to baseUrl(), and throws on an
    // empty string.
    net::HttpResponse send(const std::string& method, const std::string& path, const std::string& body = {},
                           std::vector<net::Header> headers = {}, double timeout = 30.0)
    {
        net::HttpRequest request;
        request.method = method;
        request.url = baseUrl() + path.substr(1);
        request.headers = std::move(headers);
        request.body = body;
        request.timeout = timeout;
        // Redirects stay unfollowed so that a test can see the 302 itself, with its Location and
        // account header, instead of the page behind it.
        request.followRedirects = false;
        return net::HttpClient().perform(request);
    }

    // Returns the first header whose name matches exactly, case included. A missing header and an
    // empty one both give an empty string.
    std::string header(const net::HttpResponse& response, const std::string& name)
    {
        for (const auto& [key, value] : response.headers)
            if (key == name)
                return value;
        return {};
    }
};

// A ticket as the support form sends it: one header, the tag first, escaped values.
const std::string kTicket =
    "set_tags=dropbox&description=No%20entra%0D%20TIPO%20DE%20INCIDENCIA%3A%20Cuenta&email=ana%40example.com"
    "&subject=Ayuda%2Durgente&via_id=17&commit=";

TEST_F(OutsideServicesTest, AHelpDeskTicketIsRecordedWithItsHeaderBodyAndFields)
{
    auto response = send("POST", HelpDeskStandIn::kPath, kTicket, {{"X-Zendesk-Mobile-API", "1.0"}});
    ASSERT_FALSE(response.error);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(base::tryParseJson(response.body), Json::object());

    auto tickets = server().helpDesk().tickets();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].mobileApi, "1.0");
    EXPECT_EQ(tickets[0].body, kTicket);
    EXPECT_EQ(tickets[0].fields.at("set_tags"), "dropbox");
    // The escapes decode one by one: "entra%0D%20TIPO" becomes "entra", a carriage return, a space
    // and "TIPO".
    EXPECT_EQ(tickets[0].fields.at("description"), "No entra\r TIPO DE INCIDENCIA: Cuenta");
    EXPECT_EQ(tickets[0].fields.at("email"), "ana@example.com");
    EXPECT_EQ(tickets[0].fields.at("subject"), "Ayuda-urgente");
    EXPECT_EQ(tickets[0].fields.at("via_id"), "17");
    // A field with nothing after its equals sign is still stored. at() would throw if the key were
    // absent.
    EXPECT_EQ(tickets[0].fields.at("commit"), "");
}

struct HelpDeskCase {
    const char* name;
    Answer answer;
    int status;          // 0: no answer at all
    std::string body;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HelpDeskCase. Failures then show the case name instead of raw bytes.
void PrintTo(const HelpDeskCase& c, std::ostream* os) { *os << c.name; }

class HelpDeskAnswers : public OutsideServicesTest, public ::testing::WithParamInterface<HelpDeskCase> {};

TEST_P(HelpDeskAnswers, EachQueuedAnswerGoesToTheNextTicket)
{
    server().helpDesk().enqueue(GetParam().answer);
    auto response = send("POST", HelpDeskStandIn::kPath, kTicket, {{"X-Zendesk-Mobile-API", "1.0"}});
    EXPECT_EQ(server().helpDesk().tickets().size(), 1u) << "recorded whatever the answer";
    // A dropped connection leaves only a transport error, with no status or body to compare, so
    // the case ends here.
    if (GetParam().status == 0) {
        EXPECT_TRUE(response.error);
        return;
    }
    ASSERT_FALSE(response.error) << response.error->description;
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_EQ(response.body, GetParam().body);

    // A second ticket with nothing queued falls back to the default "{}", which shows that the
    // queued answer served one request only.
    auto next = send("POST", HelpDeskStandIn::kPath, kTicket);
    EXPECT_EQ(next.body, "{}") << "the queue is used up";
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpDeskAnswers,
    ::testing::Values(
        HelpDeskCase{"Created", HelpDeskStandIn::created(), 200, "{}"},
        HelpDeskCase{"AFieldRefused", HelpDeskStandIn::refused("email is invalid"), 200, R"({"error":"email is invalid"})"},
        HelpDeskCase{"ServerErrorInHtml", Answer::html(500, "<h1>Internal error</h1>"), 500, "<h1>Internal error</h1>"},
        HelpDeskCase{"NotJson", Answer::raw(200, "text/plain", "ticket saved"), 200, "ticket saved"},
        HelpDeskCase{"Closed", Answer::dropConnection(), 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutsideServicesTest, ASlowHelpDeskRunsIntoTheClientsTimeOut)
{
    // The delay has to outlast the 0.3 timeout passed below, which replaces the 30.0 default of
    // send().
    server().helpDesk().enqueue(HelpDeskStandIn::created().withDelay(20));
    auto response = send("POST", HelpDeskStandIn::kPath, kTicket, {}, 0.3);
    ASSERT_TRUE(response.error);
    EXPECT_EQ(response.error->code, net::ErrorCode::TimedOut);
}

TEST_F(OutsideServicesTest, TheMakerSiteOffersTwoLinksAndTheyHandTheAccountOverInAHeader)
{
    const Json account = {{"status", 99}, {"premio", "¡50 escudos!"}, {"id_vsm", 77},
                          {"validado", 1}, {"escudos", 50},       {"nick", "ana"}};
    server().makerSite().setAccount(account);
    auto front = send("POST", MakerSiteStandIn::kFrontPath, "&seccion=portada&idioma=es");
    ASSERT_EQ(front.status, 200);
    EXPECT_NE(front.body.find(R"(href="entrar")"), std::string::npos);
    EXPECT_NE(front.body.find(R"(href="registro")"), std::string::npos);
    // The front page only offers the links; the account header comes with the pages behind them.
    EXPECT_EQ(header(front, MakerSiteStandIn::kHeader), "");

    for (const char* path : {MakerSiteStandIn::kLoginPath, MakerSiteStandIn::kRegisterPath}) {
        auto welcome = send("GET", path);
        EXPECT_EQ(welcome.status, 200);
        // Comparing parsed values keeps spacing and escaping in the header text from mattering,
        // while the non-ASCII "premio" must still survive the trip.
        EXPECT_EQ(base::tryParseJson(header(welcome, MakerSiteStandIn::kHeader)), account) << path;
    }
    auto requests = server().makerSite().requests();
    // One front page request plus the two from the loop, kept in order of arrival, so index 0 is
    // the POST that carried "idioma".
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].field("idioma"), "es");
}

TEST_F(OutsideServicesTest, TheMakerSiteCanSendAValueThatIsNotJsonOrTheHeaderTwice)
{
    server().makerSite().setRawHeaderValue("not json {");
    EXPECT_EQ(header(send("GET", MakerSiteStandIn::kLoginPath), MakerSiteStandIn::kHeader), "not json {");

    // Setting an account after a raw value must bring the JSON header back, as the id_vsm checks
    // below rely on it.
    server().makerSite().setAccount({{"status", 0}, {"id_vsm", 5}});
    server().makerSite().setHeaderOnRedirect(true);
    auto redirect = send("GET", MakerSiteStandIn::kLoginPath);
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(header(redirect, "Location"), MakerSiteStandIn::kWelcomePath);
    EXPECT_EQ(base::tryParseJson(header(redirect, MakerSiteStandIn::kHeader))["id_vsm"], 5);
    // With the redirect on, the header is expected twice: on the 302 and again on the welcome
    // page, fetched by hand here.
    EXPECT_EQ(base::tryParseJson(header(send("GET", MakerSiteStandIn::kWelcomePath), MakerSiteStandIn::kHeader))["id_vsm"],
              5);
    EXPECT_EQ(send("GET", MakerSiteStandIn::kForumPath).status, 200);
}

TEST_F(OutsideServicesTest, TheLocalConfigurationPointsAtBothServices)
{
    auto response = send("POST", "/app_configuration.php", "&op=dame_config");
    const Json config = base::tryParseJson(response.body)["config"];
    // The expected address is joined the same way as in send(), so a match means the client would
    // reach the path the tests use.
    EXPECT_EQ(config["config_zendesk_url"], baseUrl() + std::string(HelpDeskStandIn::kPath).substr(1));
    EXPECT_EQ(config["config_url_vsmaccount"], baseUrl() + std::string(MakerSiteStandIn::kFrontPath).substr(1));
    EXPECT_EQ(config["config_url_vsm_foro"], baseUrl() + std::string(MakerSiteStandIn::kForumPath).substr(1));
}

} // namespace
