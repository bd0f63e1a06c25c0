#include "platform/gfx/Image.h"
#include "platform/net/CookieStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"

#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using standin::Answer;

namespace {

// Writes down what the web view tells its delegate, one line per call.
class Recorder : public ui::WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(ui::WebView&, const ui::WebRequest& request,
                                           ui::WebViewNavigationType type) override
    {
        // The navigation type is added only for history moves and link clicks; other loads get no
        // suffix.
        events.push_back("should " + request.method + " " + request.url +
                         (type == ui::WebViewNavigationType::BackForward ? " back/forward" : "") +
                         (type == ui::WebViewNavigationType::LinkClicked ? " link" : ""));
        // The line for this request has just been added, so the one before it is at size - 2. A
        // 3xx response directly before the question means that the request follows a redirect.
        bool isRedirect = events.size() > 1 && events[events.size() - 2].starts_with("response 3");
        return isRedirect ? allowRedirects : allowLoads;
    }
    void webViewDidStartLoad(ui::WebView&) override { events.push_back("start"); }
    void webViewDidReceiveResponse(ui::WebView&, const ui::WebResponse& response) override
    {
        events.push_back("response " + std::to_string(response.status));
        responses.push_back(response);
    }
    void webViewDidFinishLoad(ui::WebView& webView) override
    {
        events.push_back("finish");
        // Read inside the callback to show that the headers are already available to a delegate at
        // this point. The name's odd casing is deliberate: lookup ignores case.
        accountAtFinish = webView.responseHeader("x-VSM_ACCOUNT").value_or("");
    }
    void webViewDidFailLoadWithError(ui::WebView&, const net::Error& error) override
    {
        events.push_back("fail " + std::to_string(error.code));
        errors.push_back(error);
    }

    // Judges by the last line alone, so a finished load counts as ended until events is cleared or
    // a new line arrives.
    bool ended() const
    {
        return !events.empty() && (events.back() == "finish" || events.back().starts_with("fail"));
    }

    // The answers given to the web view: one for first requests and one for redirects, so a test
    // can let a request out and still refuse where it leads.
    bool allowLoads = true;
    bool allowRedirects = true;
    std::vector<std::string> events;
    std::vector<ui::WebResponse> responses;
    std::vector<net::Error> errors;
    std::string accountAtFinish;
};

class WebViewTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the delegate is attached. The members below already
        // exist by then, since they are built with the fixture object.
        MainLoopTest::SetUp();
        webView->setDelegate(recorder);
    }

    standin::StandInServer& server() { return testServer.server(); }
    // The base address ends in a slash, so paths are given without a leading one here, whereas
    // addPage() takes them with it.
    std::string url(const std::string& path) const { return testServer.baseUrl() + path; }

    // Loads and runs the loop until the load ended.
    void load(const ui::WebRequest& request)
    {
        // Without this, the "finish" of an earlier load would satisfy ended() at once.
        recorder->events.clear();
        webView->loadRequest(request);
        // A failed ASSERT inside a helper returns from the helper only; the calling test goes on
        // with its own checks.
        ASSERT_TRUE(runUntil([&] { return recorder->ended(); })) << "the load never ended";
    }

    // Members are destroyed in reverse order, so the server outlives the web view that talks to
    // it.
    TestServer testServer;
    std::shared_ptr<ui::WebView> webView = ui::WebView::make({0, 0, 320, 480});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(WebViewTest, ShowsThePageTextAndItsHeadersReadWithoutRegardToCase)
{
    // The style and script contents must vanish from the text. The header name is sent in one
    // casing and asked for below in others.
    server().addPage("/web/cuenta",
                     "<html><head><title>Mi cuenta</title><style>p{color:red}</style></head>"
                     "<body><h1>Hola</h1><p>Bienvenido &amp; gracias</p><script>alert(1)</script></body></html>",
                     {{"X-vsm_account", R"({"status":1,"id_vsm":7})"}});

    load(ui::WebRequest::get(url("web/cuenta")));

    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should GET " + url("web/cuenta"), "start", "response 200", "finish"}));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->title(), "Mi cuenta");
    EXPECT_EQ(webView->text(), "Hola\nBienvenido & gracias");
    EXPECT_EQ(webView->textLabel()->text(), webView->text());
    EXPECT_EQ(recorder->accountAtFinish, R"({"status":1,"id_vsm":7})");
    EXPECT_EQ(webView->responseHeader("x-vsm_account"), R"({"status":1,"id_vsm":7})");
    ASSERT_EQ(recorder->responses.size(), 1u);
    // The response handed to the delegate ignores case in header names just as the web view does.
    EXPECT_EQ(recorder->responses[0].header("X-VSM_ACCOUNT"), R"({"status":1,"id_vsm":7})");
    EXPECT_FALSE(webView->responseHeader("X-vsm_policy"));
    EXPECT_EQ(webView->scrollView(), webView->subviews().front());
}

TEST_F(WebViewTest, PostsTheBodyAndHeadersAsGiven)
{
    server().addPage("/ayuda.php", "<p>Ayuda</p>", {{"X-vsm_policy", "1"}});

    // The leading "&" and the unusual content type must reach the server exactly as written, with
    // nothing normalised.
    load(ui::WebRequest::post(url("ayuda.php"), "&seccion=ayuda&idioma=es&lic=1&ticket=abc",
                              {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}}));

    auto received = server().lastRequest();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->method, "POST");
    EXPECT_EQ(received->body, "&seccion=ayuda&idioma=es&lic=1&ticket=abc");
    EXPECT_EQ(received->header("Content-Type"), "application/x-www-form-urlencoded charset=utf-8");
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_TRUE(webView->responseHeader("x-vsm_policy"));
}

TEST_F(WebViewTest, FailuresEndTheLoadWithAnError)
{
    struct Case {
        const char* name;
        Answer answer;
        std::string domain;
        int code;
    };
    // A connection dropped outright and a body that breaks off early are both reported as a lost
    // connection.
    std::vector<Case> cases{
        {"dropped", Answer::dropConnection(), net::kErrorDomain, net::ErrorCode::NetworkConnectionLost},
        {"short body", Answer::shortBody("<p>Ho", 500), net::kErrorDomain, net::ErrorCode::NetworkConnectionLost},
    };
    // Puts a page on screen first, so the loop can check that a failure leaves it there.
    server().addPage("/web/antes", "<p>Antes</p>");
    load(ui::WebRequest::get(url("web/antes")));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued answers are keyed by the page's name without its extension: "falla" serves
        // falla.php.
        server().enqueue("falla", c.answer);
        recorder->errors.clear();
        load(ui::WebRequest::get(url("falla.php")));
        ASSERT_EQ(recorder->errors.size(), 1u);
        EXPECT_EQ(recorder->errors[0].domain, c.domain);
        EXPECT_EQ(recorder->errors[0].code, c.code);
        EXPECT_FALSE(webView->isLoading());
        // A load ends either with a failure or with a finish; the delegate must not hear both.
        EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "finish"), 0);
        EXPECT_EQ(webView->text(), "Antes") << "a failed load leaves the page shown";
    }
}

TEST_F(WebViewTest, AnErrorPageIsShownAndFinishes)
{
    // An HTTP error status is still a complete answer: its page replaces the text, and the status
    // is left for the caller to read from response().
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        server().enqueue("falla", Answer::html(status, "<p>No existe</p>"));
        recorder->events.clear();
        load(ui::WebRequest::get(url("falla.php")));
        EXPECT_TRUE(recorder->errors.empty());
        ASSERT_FALSE(recorder->events.empty());
        EXPECT_EQ(recorder->events.back(), "finish");
        EXPECT_EQ(webView->text(), "No existe");
        ASSERT_TRUE(webView->response());
        EXPECT_EQ(webView->response()->status, status);
    }
}

TEST_F(WebViewTest, CookiesOfOnePageGoToTheNextUntilTheirDomainIsDeleted)
{
    // The first cookie names its path; the second does not, so it gets the directory of the page
    // that set it, /web.
    server().addPage("/web/login", "<p>Dentro</p>", {{"Set-Cookie", "sid=abc123; Path=/"}, {"Set-Cookie", "lang=es"}});
    server().addPage("/web/perfil", "<p>Perfil</p>");
    server().addPage("/otro/sitio", "<p>Otro</p>");

    load(ui::WebRequest::get(url("web/login")));
    load(ui::WebRequest::get(url("web/perfil")));
    // Cookies with the longer path come first, so lang (/web) stands before sid (/).
    EXPECT_EQ(server().lastRequest()->header("Cookie"), "lang=es; sid=abc123");
    load(ui::WebRequest::get(url("otro/sitio")));
    EXPECT_EQ(server().lastRequest()->header("Cookie"), "sid=abc123") << "lang was set for /web only";

    // The store is shared by the whole process rather than owned by a web view, so it can be
    // inspected and emptied from outside.
    EXPECT_EQ(net::CookieStore::shared().cookiesForURL(url("web/perfil")).size(), 2u);
    // The result is the number of cookies removed, here both.
    EXPECT_EQ(net::CookieStore::shared().deleteCookiesForDomain("127.0.0.1"), 2u);
    load(ui::WebRequest::get(url("web/perfil")));
    EXPECT_EQ(server().lastRequest()->header("Cookie"), "");
}

TEST_F(WebViewTest, ARefusedLoadSendsNothing)
{
    server().addPage("/web/prohibida", "<p>No</p>");
    recorder->allowLoads = false;

    // Calls loadRequest() directly, because a refused load reports neither finish nor failure and
    // load() would wait in vain. The single turn of the loop gives a request the chance to leave
    // if one was wrongly scheduled.
    webView->loadRequest(ui::WebRequest::get(url("web/prohibida")));
    base::RunLoop::main().runOnce();

    EXPECT_EQ(recorder->events, std::vector<std::string>{"should GET " + url("web/prohibida")});
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(server().requestCount(), 0u);
}

TEST_F(WebViewTest, FollowsRedirectsToThePage)
{
    server().addPage("/web/destino", "<p>Destino</p>", {{"X-vsm_account", "{}"}});
    // The Location is relative and is resolved against /salto.php, which gives /web/destino.
    server().enqueue("salto", Answer::raw(302, "text/html", "").withHeader("Location", "web/destino")
                                  .withHeader("Set-Cookie", "paso=1; Path=/"));

    load(ui::WebRequest::post(url("salto.php"), "a=1"));

    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(webView->text(), "Destino");
    EXPECT_TRUE(webView->responseHeader("X-vsm_account"));
    auto last = server().lastRequest();
    EXPECT_EQ(last->path, "/web/destino");
    EXPECT_EQ(last->method, "GET") << "a 302 after a POST goes on as a GET";
    // The delegate is asked again for the redirect's target, but "start" comes once: both requests
    // belong to one load.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"should POST " + url("salto.php"), "start", "response 302",
                                                          "should GET " + url("web/destino"), "response 200",
                                                          "finish"}));
    EXPECT_EQ(last->header("Cookie"), "paso=1") << "the redirect's cookie reaches the page";
    // After the redirect, request() names the page reached and not the one first asked for.
    EXPECT_EQ(webView->request()->url, url("web/destino"));
}

TEST_F(WebViewTest, ARefusedRedirectFailsTheLoad)
{
    server().addPage("/web/destino", "<p>Destino</p>");
    server().enqueue("salto", Answer::raw(302, "text/html", "").withHeader("Location", "/web/destino"));
    // The first request is still allowed out; only the step to the target is refused.
    recorder->allowRedirects = false;

    load(ui::WebRequest::get(url("salto.php")));

    ASSERT_EQ(recorder->errors.size(), 1u);
    // Refusing a redirect ends a load that had already started, so the delegate gets an error,
    // unlike a refusal of the first request, which just leaves things as they were.
    EXPECT_EQ(recorder->errors[0].code, ui::kWebViewErrorFrameLoadInterrupted);
    // Looks through everything the server received, since checking the last request alone could
    // miss an earlier one.
    for (const auto& request : server().requests())
        EXPECT_NE(request.path, "/web/destino");
}

TEST_F(WebViewTest, StopLoadingCancelsAndIgnoresTheLateAnswer)
{
    server().enqueue("lento", Answer::html(200, "<p>Tarde</p>"));
    // Keeps the server from answering until release(), so the load is certainly still in progress
    // when it is stopped.
    auto hold = server().holdAnswers();
    webView->loadRequest(ui::WebRequest::get(url("lento.php")));
    ASSERT_TRUE(webView->isLoading());
    base::RunLoop::main().runOnce(); // the request leaves on the next turn
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));

    testing::internal::CaptureStderr();
    webView->stopLoading();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("failed"), std::string::npos)
        << "a load stopped on purpose (its page closed) is no failure to log";
    // The loop has not turned since stopLoading(), so the cancellation is reported from within
    // that call.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"should GET " + url("lento.php"), "start",
                                                          "fail " + std::to_string(net::ErrorCode::Cancelled)}));
    hold.release();
    // Three lines are there already; a fourth would come from the late answer. Running into the
    // time limit is the expected outcome.
    EXPECT_FALSE(runUntil([&] { return recorder->events.size() > 3; }, 0.6));
    EXPECT_EQ(webView->text(), "");
}

TEST_F(WebViewTest, ANewLoadReplacesTheOneInProgress)
{
    server().enqueue("lento", Answer::html(200, "<p>Tarde</p>"));
    server().addPage("/web/rapida", "<p>Rapida</p>");
    auto hold = server().holdAnswers();
    webView->loadRequest(ui::WebRequest::get(url("lento.php")));
    base::RunLoop::main().runOnce(); // the request leaves on the next turn
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));
    // Drops the first load's lines, so the list below starts with the replacement.
    recorder->events.clear();
    webView->loadRequest(ui::WebRequest::get(url("web/rapida")));
    hold.release();
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); })) << "the load never ended";

    // The delegate is asked about the new request before the old load is cancelled, and the new
    // one starts after that. The cancellation therefore lies between "should" and "start".
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"should GET " + url("web/rapida"),
                                                          "fail " + std::to_string(net::ErrorCode::Cancelled), "start",
                                                          "response 200", "finish"}));
    // Waits for a sixth line, which the answer to the replaced load would cause now that it has
    // been released.
    EXPECT_FALSE(runUntil([&] { return recorder->events.size() > 5; }, 0.6));
    EXPECT_EQ(webView->text(), "Rapida");
}

// A page chosen in the same turn as the one before it (an overlay's first
// page, replaced by the section its opener asks for): only the second
// reaches the server.
TEST_F(WebViewTest, ALoadReplacedInTheSameTurnIsNeverSent)
{
    server().addPage("/web/primera", "<p>Primera</p>");
    server().addPage("/web/segunda", "<p>Segunda</p>");
    webView->loadRequest(ui::WebRequest::get(url("web/primera")));
    // No turn of the loop separates the two calls, so the first request has not left yet when it
    // is replaced.
    load(ui::WebRequest::get(url("web/segunda")));

    EXPECT_EQ(webView->text(), "Segunda");
    ASSERT_EQ(server().requestCount(), 1u);
    EXPECT_EQ(server().requests()[0].path, "/web/segunda");
}

TEST_F(WebViewTest, GoesBackAndForthThroughItsHistory)
{
    server().addPage("/web/uno", "<p>Uno</p>");
    server().addPage("/web/dos", "<p>Dos</p>");
    // One page alone gives nothing to go back to; the history needs a second entry.
    EXPECT_FALSE(webView->canGoBack());
    load(ui::WebRequest::get(url("web/uno")));
    EXPECT_FALSE(webView->canGoBack());
    load(ui::WebRequest::get(url("web/dos")));
    ASSERT_TRUE(webView->canGoBack());

    recorder->events.clear();
    // Going back moves within the history instead of adding to it: uno becomes current and dos
    // stays ahead, so forward is possible and back is not.
    webView->goBack();
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
    // The page is loaded again on the way back, and the delegate is told that history caused it.
    EXPECT_EQ(recorder->events.front(), "should GET " + url("web/uno") + " back/forward");
    EXPECT_EQ(webView->text(), "Uno");
    EXPECT_FALSE(webView->canGoBack());
    ASSERT_TRUE(webView->canGoForward());

    recorder->events.clear();
    webView->goForward();
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(webView->text(), "Dos");
    EXPECT_TRUE(webView->canGoBack());
    EXPECT_FALSE(webView->canGoForward());
}

TEST_F(WebViewTest, AnHtmlStringLoadsWithoutTheNetwork)
{
    webView->loadHTMLString("<b>Sin</b> red", "http://example.com/");
    // Even without a network the load completes on a later turn, so callers can rely on the same
    // order of callbacks as for a real page.
    EXPECT_TRUE(webView->isLoading());
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));

    // The base address stands in for the request's URL. There is no "response" line, because no
    // HTTP answer exists.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"should GET http://example.com/", "start", "finish"}));
    EXPECT_EQ(webView->text(), "Sin red");
    EXPECT_EQ(server().requestCount(), 0u);
    EXPECT_EQ(webView->textLabel()->frame().size.width, 320 - 16);
    EXPECT_GT(webView->scrollView()->contentSize().height, 0);
    // The screens zoom the page in through the scroll view once it loaded.
    webView->scrollView()->setZoomScale(1.5);
    EXPECT_EQ(webView->scrollView()->zoomScale(), 1.5);
    // Scripts are not run, so evaluating one yields an empty string even for the title.
    EXPECT_EQ(webView->stringByEvaluatingJavaScript("document.title"), "");
}

// The help panels show the page over their own colour, so the page's text
// colour is what makes it readable. On a clear view every drawn pixel is
// the text's, whatever the antialiasing.
TEST_F(WebViewTest, DrawsThePageTextInTheColourItsBodySetsAndBlackOtherwise)
{
    struct Case {
        const char* html;
        gfx::Color color;
    };
    const std::vector<Case> cases{
        {"<html><head><style>body { color: #ffffff; }</style></head><body>Ayuda en blanco</body></html>",
         gfx::Color::whiteColor()},
        {"<body style='color: rgb(255, 0, 0)'>Texto rojo</body>", gfx::Color::red()},
        {"<p>Sin estilo</p>", gfx::Color::black()}, // and not the colour of the page before
    };
    webView->setBackgroundColor(gfx::Color::clear());
    for (const Case& c : cases) {
        // Cleared by hand since loadHTMLString() bypasses load(); otherwise the previous case's
        // "finish" would end the wait at once.
        recorder->events.clear();
        webView->loadHTMLString(c.html, "http://example.com/");
        ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
        EXPECT_EQ(webView->textLabel()->textColor(), c.color) << c.html;

        auto image = ui::LayerRenderer::render(*webView->layer(), webView->bounds().size, 1, 0);
        int inked = 0, offColour = 0;
        // Every pixel is checked, not a sample, because where the letters fall depends on the
        // font.
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x) {
                const gfx::Color p = image->pixelAt(x, y);
                // Skips the empty background and the faint edges of the letters, whose colour is
                // too weak to judge.
                if (p.a < 0.5)
                    continue;
                ++inked;
                // The tolerance of 0.1 per channel allows for rounding. Black ink where white is
                // expected differs by 1 and is counted.
                if (std::fabs(p.r - c.color.r) > 0.1 || std::fabs(p.g - c.color.g) > 0.1 || std::fabs(p.b - c.color.b) > 0.1)
                    ++offColour;
            }
        // Without this check, a page that drew nothing would pass the colour test.
        EXPECT_GT(inked, 0) << "no text drawn for " << c.html;
        EXPECT_EQ(offColour, 0) << c.html;
    }
}

TEST_F(WebViewTest, AViewThatGoesAwayHearsNothingMore)
{
    server().enqueue("lento", Answer::html(200, "<p>Tarde</p>"));
    auto hold = server().holdAnswers();
    webView->loadRequest(ui::WebRequest::get(url("lento.php")));
    base::RunLoop::main().runOnce(); // the request leaves on the next turn
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));
    // The weak pointer shows whether something else, such as the pending load, still owns the view
    // after the fixture lets go of it.
    std::weak_ptr<ui::WebView> gone = webView;
    webView.reset();
    EXPECT_TRUE(gone.expired());
    hold.release();

    // "should" and "start" were recorded before the release; a third line would mean that the late
    // answer still found its way to the delegate.
    EXPECT_FALSE(runUntil([&] { return recorder->events.size() > 2; }, 0.5));
}

// Released in the very turn its load starts (an overlay closed as it opens),
// the web view sends nothing: the request would leave on the next turn, and
// by then there is no view to send it or to hear its answer.
TEST_F(WebViewTest, AViewReleasedInTheTurnItsLoadStartsSendsNothing)
{
    webView->loadRequest(ui::WebRequest::get(url("gone.php")));
    std::weak_ptr<ui::WebView> gone = webView;
    webView.reset();
    ASSERT_TRUE(gone.expired());
    base::RunLoop::main().runOnce(); // the turn the request would have left in

    // A fresh view takes the old one's place so that load() works again. Its completed load shows
    // that the server was reachable and the loop running, which gives weight to the absence of
    // "gone".
    webView = ui::WebView::make({0, 0, 320, 480});
    webView->setDelegate(recorder);
    server().enqueue("kept", Answer::html(200, "<p>Aqui</p>"));
    load(ui::WebRequest::get(url("kept.php")));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_TRUE(server().requestsFor("gone").empty());
}

// The maker's account site: its front page offers two links, and following
// one answers the account in a header the overlay reads from the response.
TEST_F(WebViewTest, LinksOfAPageAreTappableLinesThatLoadAsLinkClicks)
{
    const Json account = {{"status", 0}, {"id_vsm", 31}, {"nick", "ana"}};
    server().makerSite().setAccount(account);
    load(ui::WebRequest::post(url("cuenta/"), "&seccion=portada&idioma=es"));
    ASSERT_EQ(webView->page().links.size(), 2u);
    // The link keeps its address as written in the page, "entrar"; it is resolved only when
    // followed, against cuenta/, into cuenta/entrar.
    EXPECT_EQ(webView->page().links[0], (ui::WebPageText::Link{"Entrar", "entrar"}));
    ASSERT_EQ(webView->linkButtons().size(), 2u);
    EXPECT_EQ(webView->linkButtons()[1]->titleLabel()->text(), "Crear cuenta");
    // The link buttons are laid out below the page's text.
    EXPECT_GT(webView->linkButtons()[0]->frame().y(), webView->textLabel()->frame().y());

    // Both lists still hold the front page's load and have to be emptied before the tap.
    recorder->events.clear();
    recorder->responses.clear();
    webView->linkButtons()[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should GET " + url("cuenta/entrar") + " link", "start", "response 200", "finish"}));
    ASSERT_EQ(recorder->responses.size(), 1u);
    // Compared as parsed JSON, so that spacing and key order in the header do not matter.
    EXPECT_EQ(base::tryParseJson(recorder->responses[0].header("X-vsm_account").value_or("")), account);
}

TEST_F(WebViewTest, EveryResponseOfALoadReachesTheDelegateRedirectsToo)
{
    server().makerSite().setAccount({{"status", 0}, {"id_vsm", 8}});
    // Makes the redirect carry the account header as well, so that both responses can be checked
    // for it.
    server().makerSite().setHeaderOnRedirect(true);
    load(ui::WebRequest::get(url("cuenta/entrar")));
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should GET " + url("cuenta/entrar"), "start", "response 302",
                                        "should GET " + url("cuenta/bienvenida"), "response 200", "finish"}));
    ASSERT_EQ(recorder->responses.size(), 2u);
    // The 302 and the 200 are each handed over with their own headers; a delegate that looks at
    // every response finds the account in either.
    for (const auto& response : recorder->responses)
        EXPECT_EQ(base::tryParseJson(response.header("X-vsm_account").value_or(""))["id_vsm"], 8);
}

TEST_F(WebViewTest, LinksWithoutAWebAddressAreRefused)
{
    // Four addresses in a fixed order: relative, empty, script and mail. The script's scheme is in
    // mixed case, so recognising it must not depend on case.
    webView->loadHTMLString(R"html(<a href="web/otra">Relativa</a><a href="">Vacia</a>)html"
                            R"html(<a href="JavaScript:void(0)">Script</a><a href="mailto:a@b.c">Correo</a>)html",
                            url("cuenta/"));
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
    // A copy, so the list stays as it was when following a link replaces the page.
    const auto links = webView->page().links;
    ASSERT_EQ(links.size(), 4u);

    testing::internal::CaptureStderr();
    // Starts at 1 because the first link is the valid one and is kept for the end. A refused link
    // returns false at once and leaves the current page in place.
    for (std::size_t i = 1; i < links.size(); ++i)
        EXPECT_FALSE(webView->followLink(links[i])) << links[i].href;
    const std::string log = testing::internal::GetCapturedStderr();
    // Each refusal logs its own reason, so the three checks tell the empty, script and mail cases
    // apart.
    EXPECT_NE(log.find("no address"), std::string::npos);
    EXPECT_NE(log.find("scripts do not run"), std::string::npos);
    EXPECT_NE(log.find("\"mailto:a@b.c\" refused"), std::string::npos);
    EXPECT_FALSE(webView->isLoading());

    server().addPage("/cuenta/web/otra", "<p>Otra</p>");
    recorder->events.clear();
    // The page's own address still serves as the base after the refusals: "web/otra" under cuenta/
    // becomes /cuenta/web/otra.
    ASSERT_TRUE(webView->followLink(links[0]));
    ASSERT_TRUE(runUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.front(), "should GET " + url("cuenta/web/otra") + " link");
    EXPECT_EQ(webView->text(), "Otra");
}

} // namespace
