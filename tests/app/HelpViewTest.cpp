#include "app/HelpView.h"

#include "platform/net/CookieStore.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/social/SocialScreenTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using standin::Answer;

class HelpViewTest : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        AppConfigManager::setResourcePlistOverride("licencia", 2);
        // A session value holding the body's own separators.
        VSMRequestManager::sharedManager().setSession(VSMRequestArgs{{"id_usuario", "42"}, {"token", "a&b=c d"}});
    }

    void TearDown() override
    {
        AppConfigManager::setResourcePlistOverride("licencia", nullptr);
        SocialScreenTest::TearDown();
    }

    // The overlay as an opener makes it, its page requested.
    std::shared_ptr<HelpView> open(int section, int type = HelpView::kTypeNormal)
    {
        auto help = HelpView::make();
        help->setSection(section);
        help->setMyType(type);
        help->show();
        finishAnimations();
        return help;
    }

    // Waits until the web view has finished or failed its load.
    bool pageLoaded(HelpView& help)
    {
        return runUntil([&] { return !help.webView()->isLoading(); }, 10.0);
    }

    static void setCookie()
    {
        net::CookieStore::shared().setCookieFromHeader("seen=1", "http://127.0.0.1/");
    }
    static std::size_t cookies() { return net::CookieStore::shared().cookies().size(); }
};

TEST_F(HelpViewTest, OnePostPerPageCarriesTheSectionLanguageEditionAndSession)
{
    struct Case {
        int section;
        const char* seccion;
        const char* title;
    };
    const std::vector<Case> cases = {{1, "aviso", "Legal notice"}, {2, "politica", "Privacy policy"},
                                     {3, "bases", "Prize rules"},  {4, "ayuda", "Help"},
                                     {5, "ayuda", "Help"},         {9, "ayuda", "Help"}};
    int user = 42;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.section);
        // Each case is its own user, so that a page the previous case
        // dropped, reaching the server late on a loaded machine, is not
        // counted as this one's.
        const std::string id = std::to_string(user++);
        VSMRequestManager::sharedManager().setSession(VSMRequestArgs{{"id_usuario", id}, {"token", "a&b=c d"}});
        auto help = open(test.section);
        ASSERT_TRUE(pageLoaded(*help));
        settle();
        // The help page the overlay starts at creation is replaced by the
        // asked one before it leaves: one page reaches the server.
        auto pages = server.server().requestsFor("ayuda");
        std::erase_if(pages, [&](const auto& sent) { return sent.field("id_usuario") != id; });
        ASSERT_EQ(pages.size(), 1u);
        const auto& page = pages.front();
        EXPECT_EQ(page.method, "POST");
        EXPECT_EQ(page.header("Content-Type"), "application/x-www-form-urlencoded charset=utf-8");
        EXPECT_EQ(page.form.at("seccion"), test.seccion);
        EXPECT_EQ(page.form.at("idioma"), "en");
        EXPECT_EQ(page.form.at("lic"), "2");
        EXPECT_EQ(page.form.at("token"), "a&b=c d");
        EXPECT_EQ(help->txtSeccion()->text(), test.title);
        help->hide();
        advance(1.0);
    }
}

TEST_F(HelpViewTest, WithoutAUserLanguageTheConfigurationsIsPosted)
{
    UserManager::sharedManager().setLang(std::string());
    auto help = open(HelpView::kSectionPrivacyPolicy);
    ASSERT_TRUE(pageLoaded(*help));
    settle();
    for (const auto& page : server.server().requestsFor("ayuda"))
        EXPECT_EQ(page.field("idioma"), "es");
}

TEST_F(HelpViewTest, LoadedPageIsZoomedAndTheSpinnerStops)
{
    // The load reports on the main loop: nothing has turned it yet.
    auto help = HelpView::make();
    EXPECT_TRUE(help->activityIndicator()->isAnimating());
    help->show();
    ASSERT_TRUE(pageLoaded(*help));
    advance(1.0);
    EXPECT_DOUBLE_EQ(help->webView()->scrollView()->zoomScale(), HelpView::kPageZoom);
    EXPECT_FALSE(help->activityIndicator()->isAnimating());
    EXPECT_TRUE(help->isShowing()) << "a page without the policy header stays";
    EXPECT_TRUE(help->viewAcceptPolicy()->isHidden()) << "nothing to accept on a help page";
}

// The policy header closes the overlay and clears the cookies once, in the
// acceptance mode too; later responses change nothing.
TEST_F(HelpViewTest, PolicyHeaderClosesAndClearsCookiesOnce)
{
    struct Case {
        const char* header;
        int type;
    };
    for (const auto& test : {Case{"X-vsm_policy", HelpView::kTypeNormal}, Case{"X-vsm_policy", HelpView::kTypeAcceptPolicy}}) {
        SCOPED_TRACE(std::string(test.header) + " mode " + std::to_string(test.type));
        server.server().addPage("/ayuda.php", "<p>Accepted</p>", {{test.header, "1"}});
        setCookie();
        auto help = open(HelpView::kSectionPrivacyPolicy, test.type);
        ASSERT_TRUE(pageLoaded(*help));
        advance(1.0);
        EXPECT_TRUE(help->loaded());
        EXPECT_FALSE(help->isShowing());
        EXPECT_FALSE(help->btnClose()->isHidden());
        EXPECT_EQ(cookies(), 0u);

        setCookie();
        help->setSection(HelpView::kSectionHelp);
        ASSERT_TRUE(pageLoaded(*help));
        EXPECT_EQ(cookies(), 1u) << "the header counts once";
        net::CookieStore::shared().clear();
    }
}

// The header's name is compared as written: another letter case is no policy header.
TEST_F(HelpViewTest, APolicyHeaderInAnotherLetterCaseDoesNotCount)
{
    server.server().addPage("/ayuda.php", "<p>Accepted</p>", {{"x-VSM_POLICY", "1"}});
    setCookie();
    auto help = open(HelpView::kSectionPrivacyPolicy, HelpView::kTypeAcceptPolicy);
    ASSERT_TRUE(pageLoaded(*help));
    advance(1.0);
    EXPECT_FALSE(help->loaded());
    EXPECT_TRUE(help->isShowing());
    EXPECT_TRUE(help->btnClose()->isHidden()) << "the acceptance still waits";
    EXPECT_EQ(cookies(), 1u);
    net::CookieStore::shared().clear();
}

TEST_F(HelpViewTest, NewPolicyIsAcceptedOnlyWithTheTick)
{
    server.server().enqueue("mi_cuenta", "aceptar_politica", Answer::json({{"status", 0}}));
    auto help = open(HelpView::kSectionHelp, HelpView::kTypeAcceptPolicy);
    EXPECT_EQ(help->section(), HelpView::kSectionPrivacyPolicy);
    EXPECT_TRUE(help->btnClose()->isHidden());
    EXPECT_FALSE(help->viewAcceptPolicy()->isHidden());

    ASSERT_TRUE(tap(*help->btnAcceptPolicy()));
    EXPECT_EQ(lastMessageText(), "Tick the box to accept");
    closeMessages();

    ASSERT_TRUE(tap(*help->btnTickPolicy()));
    EXPECT_TRUE(help->btnTickPolicy()->isSelected());
    ASSERT_TRUE(tap(*help->btnAcceptPolicy()));
    const auto sent = requestsAfter("mi_cuenta", 1);
    EXPECT_EQ(sent.size(), 1u) << "the unticked press sent nothing";
    EXPECT_EQ(sent.back().field("op"), "aceptar_politica");
    EXPECT_TRUE(help->viewAcceptPolicy()->isHidden());
    EXPECT_FALSE(help->btnClose()->isHidden());
    EXPECT_EQ(help->myType(), HelpView::kTypeNormal);
    EXPECT_TRUE(help->isShowing()) << "the user closes it";
}

TEST_F(HelpViewTest, RefusedAcceptanceKeepsTheBox)
{
    server.server().enqueue("mi_cuenta", "aceptar_politica", Answer::json({{"status", -3}}));
    auto help = open(HelpView::kSectionPrivacyPolicy, HelpView::kTypeAcceptPolicy);
    ASSERT_TRUE(tap(*help->btnTickPolicy()));
    ASSERT_TRUE(tap(*help->btnAcceptPolicy()));
    requestsAfter("mi_cuenta", 1);
    EXPECT_FALSE(help->viewAcceptPolicy()->isHidden());
    EXPECT_TRUE(help->btnClose()->isHidden());
    EXPECT_EQ(help->myType(), HelpView::kTypeAcceptPolicy);
}

TEST_F(HelpViewTest, LegalNoticeModeOpensTheLegalNotice)
{
    auto help = open(HelpView::kSectionHelp, HelpView::kTypeLegalNotice);
    EXPECT_EQ(help->section(), HelpView::kSectionLegalNotice);
    ASSERT_TRUE(pageLoaded(*help));
    settle();
    std::size_t legal = 0;
    for (const auto& page : server.server().requestsFor("ayuda"))
        legal += page.field("seccion") == "aviso";
    EXPECT_EQ(legal, 1u);
    EXPECT_FALSE(help->btnClose()->isHidden());
}

// On every device the help pages are drawn at the device's measures, centred,
// with the title, the page and the acceptance box on the panel; the box's
// tick and a help page's close button take their taps. A tablet's title is
// larger than a phone's, not a phone's text in a stretched panel.
TEST_F(HelpViewTest, OnEveryDeviceThePagesFitTheScreenAndTheirButtonsTakeTheirTaps)
{
    double phoneTitleSize = 0;
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto policy = open(HelpView::kSectionPrivacyPolicy, HelpView::kTypeAcceptPolicy);
        const ui::View& panel = *policy->contentView();
        expectPanelDrawnForDevice(panel, *window, each);
        const double titleSize = policy->txtSeccion()->font().size;
        if (each.idiom == device::UserInterfaceIdiom::Pad)
            EXPECT_GT(titleSize, phoneTitleSize);
        else
            phoneTitleSize = titleSize;
        const std::shared_ptr<ui::View> parts[] = {policy->txtSeccion(), policy->webView(), policy->viewAcceptPolicy(),
                                                   policy->btnTickPolicy(), policy->btnAcceptPolicy()};
        for (const auto& part : parts)
            EXPECT_TRUE(liesWithin(*part, panel)) << describe(part.get());
        EXPECT_TRUE(tap(*policy->btnTickPolicy()));
        EXPECT_TRUE(policy->btnTickPolicy()->isSelected());
        policy->hide();
        advance(1.0);

        auto help = open(HelpView::kSectionHelp);
        expectPanelDrawnForDevice(*help->contentView(), *window, each);
        EXPECT_TRUE(liesWithin(*help->btnClose(), *help->contentView()));
        EXPECT_TRUE(tap(*help->btnClose()));
        EXPECT_FALSE(help->isShowing());
        advance(1.0);
    }
}

// A page shown zoomed (the loaded page zooms to 1.5) wraps its text to the
// view: every line ends inside the page's view, none runs past its edge,
// and there is nothing off to the side to pan to. On every device.
TEST_F(HelpViewTest, OnEveryDeviceAZoomedPagesLinesWrapToTheView)
{
    server.server().addPage("/ayuda.php", "<p>Página de ayuda del servidor local, con una línea que sigue bastante "
                                          "más allá del ancho de la vista del teléfono.</p>");
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto help = open(HelpView::kSectionHelp);
        ASSERT_TRUE(pageLoaded(*help));
        advance(1.0);
        const auto& web = help->webView();
        const auto& scroll = web->scrollView();
        ASSERT_DOUBLE_EQ(scroll->zoomScale(), HelpView::kPageZoom);
        const auto& text = web->textLabel();
        ASSERT_FALSE(text->text().empty());
        const gfx::Rect drawn = text->convertRectToView(text->bounds(), web.get());
        EXPECT_GE(drawn.minX(), 0);
        EXPECT_LE(drawn.maxX(), web->bounds().width()) << "no line runs past the view's edge";
        EXPECT_LE(scroll->contentSize().width, web->bounds().width() + 0.5) << "nothing to the side";
        EXPECT_NEAR(drawn.width() / text->bounds().width(), HelpView::kPageZoom, 1e-6) << "the text is zoomed";
        const gfx::Size needed = text->sizeThatFits({text->bounds().width(), 1e7});
        EXPECT_LE(needed.height, text->bounds().height() + 0.5) << "every line has its room";
        help->hide();
        advance(1.0);
    }
}

TEST_F(HelpViewTest, HelpPageSnapshot)
{
    useRenderedPictures();
    server.server().addPage("/ayuda.php", "<h1>Help</h1><p>How the league works, how to train your squad and "
                                          "how to sign footballers at auction.</p>"
                                          "<p><a href=\"/web/faq\">Frequent questions</a></p>");
    auto help = open(HelpView::kSectionHelp);
    ASSERT_TRUE(pageLoaded(*help));
    advance(1.0);
    snapshot("help-page.png");
}

} // namespace
