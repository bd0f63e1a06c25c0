#include "screens/social/SharePartnerCodeOverlay.h"

#include "platform/base/PercentEscaping.h"
#include "platform/device/Pasteboard.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/screens/social/PartnersTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SharePartnerCodeOverlayTest : public PartnersTest {
protected:
    void SetUp() override
    {
        PartnersTest::SetUp();
        auto& config = AppConfigManager::sharedManager();
        config.setFacebook_app_link(std::string("http://fb.test/app?"));
        config.setConfig_hastag(std::string("#kolvane"));
        config.setConfig_appstore_url_twitter(std::string("http://store.test/t"));
        // The sizes tell the pictures apart: a width of 5 means the employee, a width of 8 a
        // publication picture.
        server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "ondina_lvl1.png", imagetest::pngBytes(5, 6));
        // Both publication pictures are served because the "licencia" setting decides which one is
        // asked for.
        for (const char* name : {SharePartnerCodeOverlay::kPublicationPicture,
                                 SharePartnerCodeOverlay::kBoxPublicationPicture})
            server.server().addImage(AppConfigManager::getDeviceImageBaseName() + name, imagetest::pngBytes(8, 8));
        showTabBar();
    }

    void TearDown() override
    {
        // Sheet availability and the plist override are static state, so a test that changes them
        // would affect later ones if they were not restored here.
        ui::ComposeViewController::setAvailable(ui::ComposeServiceType::SocialNetwork, true);
        ui::ComposeViewController::setAvailable(ui::ComposeServiceType::ShortMessage, true);
        AppConfigManager::setResourcePlistOverride("licencia", nullptr);
        PartnersTest::TearDown();
    }

    static std::string publicationURL()
    {
        // Worked out anew at each call, so it follows a change of "licencia" made in the middle of
        // a test.
        return *AppConfigManager::CDNBaseURLWithImageName(Json(SharePartnerCodeOverlay::publicationPictureName()));
    }

    // The overlay as the partners screen opens it, zoomed in.
    std::shared_ptr<SharePartnerCodeOverlay> openOverlay()
    {
        auto overlay = SharePartnerCodeOverlay::make();
        // ASSERT_TRUE cannot be used in a function that returns a value, hence the plain
        // expectation and the guard below.
        EXPECT_TRUE(overlay);
        if (overlay)
            overlay->show();
        finishAnimations();
        return overlay;
    }

    // The overlay with both its pictures arrived.
    std::shared_ptr<SharePartnerCodeOverlay> openWithPictures()
    {
        auto overlay = openOverlay();
        // The two pictures are awaited in different places: the employee's in its image view, the
        // publication picture only in the cache, as no view of the overlay is checked for it.
        EXPECT_TRUE(runUntil([&] { return overlay->imgOnd()->image() &&
                                          VSMImageManager::imageInCacheWithURL(publicationURL()); },
                             10.0));
        return overlay;
    }

    // Tests compare this with a count taken before the press, so sheets recorded earlier do not
    // matter.
    static std::size_t sheetCount() { return ui::ComposeViewController::records().size(); }

    std::shared_ptr<ui::AlertView> shownAlert() const
    {
        for (const auto& view : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(view))
                return alert;
        return nullptr;
    }
};

TEST_F(SharePartnerCodeOverlayTest, TheTextsAreUpperCaseAndTheEmployeeArrivesFromTheContentNetwork)
{
    auto overlay = openWithPictures();
    EXPECT_EQ(overlay->lblTitle()->text(), "SHARE YOUR CODE");
    // Only the title and the button captions are put in capitals; the subtitle keeps its case.
    EXPECT_EQ(overlay->lblSubtitle()->text(), "Get partners with your code");
    EXPECT_EQ(overlay->btnClipBoard()->currentTitle(), "COPY");
    EXPECT_EQ(overlay->btnFacebook()->currentTitle(), "POST IT");
    EXPECT_EQ(overlay->btnTwitter()->currentTitle(), "SEND IT SHORT");
    EXPECT_EQ(overlay->imgOnd()->image()->size().width, 5);
}

TEST_F(SharePartnerCodeOverlayTest, CopyingPutsExactlyTheCodeOnThePasteboardAndSaysSo)
{
    auto overlay = openOverlay();
    press(*overlay->btnClipBoard());
    EXPECT_EQ(device::Pasteboard::general().string(), kFanCode);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "Code KOLV-0042 copied");
}

TEST_F(SharePartnerCodeOverlayTest, WithThePictureAtHandTheTapOpensTheSheetWithTheCodesLink)
{
    auto overlay = openWithPictures();
    const std::size_t before = sheetCount();
    press(*overlay->btnFacebook());
    // With the picture cached, the sheet opens during the press itself, so nothing is awaited in
    // between.
    ASSERT_EQ(sheetCount(), before + 1);
    const auto sheet = ui::ComposeViewController::records().back();
    EXPECT_EQ(sheet.service, ui::ComposeServiceType::SocialNetwork);
    EXPECT_EQ(sheet.title, "My fan code");
    EXPECT_EQ(sheet.text, "Play with my code KOLV-0042");
    ASSERT_EQ(sheet.images.size(), 1u);
    EXPECT_EQ(sheet.images[0]->size().width, 8);
    EXPECT_EQ(sheet.urls, (std::vector<std::string>{"http://fb.test/app?kl_fan_code=KOLV-0042"}));
    // The tab bar presents the sheet, not the overlay.
    EXPECT_EQ(tabBar->presentedViewController(), ui::ComposeViewController::current());

    // Posting: the sheet goes and the published message shows.
    ASSERT_TRUE(ui::ComposeViewController::finishCurrent(ui::ComposeViewControllerResult::Done));
    // Gives the sheet time to slide away before the presented controller is checked.
    advance(1.0);
    EXPECT_FALSE(tabBar->presentedViewController());
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->type(), SharePartnerCodeOverlay::kPublishedMessageType);
    EXPECT_EQ(lastMessageText(), "Posted");
}

TEST_F(SharePartnerCodeOverlayTest, ACancelledSheetShowsNothing)
{
    auto overlay = openWithPictures();
    press(*overlay->btnTwitter());
    ASSERT_TRUE(ui::ComposeViewController::finishCurrent(ui::ComposeViewControllerResult::Cancelled));
    advance(1.0);
    EXPECT_FALSE(tabBar->presentedViewController());
    EXPECT_FALSE(lastMessage());
}

TEST_F(SharePartnerCodeOverlayTest, ALatePictureOpensTheSheetOnlyAfterATap)
{
    std::size_t before = sheetCount();
    {
        auto hold = server.server().holdAnswers();
        auto built = openOverlay();
        // Both pictures are requested as soon as the overlay opens, before any tap, and neither
        // can arrive until the hold is released.
        ASSERT_TRUE(server.server().waitForHeldAnswers(2, 10.0));
        hold.release();
        ASSERT_TRUE(runUntil([&] { return VSMImageManager::imageInCacheWithURL(publicationURL()) != nullptr; }, 10.0));
        settle();
        EXPECT_EQ(sheetCount(), before) << "building alone never opens a sheet";
        built->hide();
        advance(1.0);
    }

    // Not at hand at the tap (the multi-club edition's picture has never
    // been asked for): the sheet opens when the picture arrives.
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    // The override changes the picture's name and with it the URL, so the picture cached in the
    // first part does not count as at hand.
    EXPECT_EQ(SharePartnerCodeOverlay::publicationPictureName(), "klf_fb_publication.jpg");
    auto hold = server.server().holdAnswers();
    auto overlay = openOverlay();
    ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
    press(*overlay->btnFacebook());
    // The tap is remembered rather than lost: no sheet opens yet, and the arrival of the picture
    // opens it without a second tap.
    EXPECT_TRUE(overlay->isWaitingForPublicationPicture());
    settle();
    EXPECT_EQ(sheetCount(), before);
    hold.release();
    ASSERT_TRUE(runUntil([&] { return sheetCount() == before + 1; }, 10.0));
    EXPECT_FALSE(overlay->isWaitingForPublicationPicture());
    EXPECT_EQ(ui::ComposeViewController::records().back().images.size(), 1u);
}

TEST_F(SharePartnerCodeOverlayTest, TheShortMessageCarriesTheCodeTheHashtagAndTheStoreLinkOnly)
{
    // The pictures are not awaited here, because this sheet carries none and must open at once.
    auto overlay = openOverlay();
    const std::size_t before = sheetCount();
    press(*overlay->btnTwitter());
    ASSERT_EQ(sheetCount(), before + 1);
    const auto sheet = ui::ComposeViewController::records().back();
    EXPECT_EQ(sheet.service, ui::ComposeServiceType::ShortMessage);
    EXPECT_EQ(sheet.text, "Join me with KOLV-0042 #kolvane at http://store.test/t");
    EXPECT_TRUE(sheet.images.empty());
    EXPECT_TRUE(sheet.urls.empty());
}

TEST_F(SharePartnerCodeOverlayTest, UnusualCodesStayWholeInTheTextsAndTheLink)
{
    // The codes cover characters with a meaning in URLs, ampersands at both ends and a length of
    // 200.
    for (const std::string& code : {std::string("AB&C?D=1"), std::string("&PARAM2&"), std::string(200, 'z')}) {
        SCOPED_TRACE(code);
        UserManager::sharedManager().setFanCode(code);
        const std::string link = SharePartnerCodeOverlay::fanCodeLink(code);
        EXPECT_EQ(link.rfind("http://fb.test/app?kl_fan_code=", 0), 0u);
        EXPECT_EQ(base::percentDecode(link.substr(std::string("http://fb.test/app?kl_fan_code=").size())), code);
        // No raw separator may follow the address. Unescaped, "AB&C?D=1" would end the parameter
        // at "AB". The equals sign is left out of the search because "kl_fan_code=" has one of its
        // own.
        EXPECT_EQ(link.find_first_of("&? ", std::string("http://fb.test/app?").size()), std::string::npos);

        auto overlay = openOverlay();
        press(*overlay->btnTwitter());
        EXPECT_EQ(ui::ComposeViewController::records().back().text,
                  "Join me with " + code + " #kolvane at http://store.test/t");
        ui::ComposeViewController::finishCurrent(ui::ComposeViewControllerResult::Cancelled);
        advance(ui::ViewController::kModalTransitionDuration + 0.01); // no touch is taken while the sheet slides away
        press(*overlay->btnClipBoard());
        EXPECT_EQ(device::Pasteboard::general().string(), code);
        // The overlay is gone before the next code opens another, so each press meets the right
        // one.
        overlay->hide();
        advance(1.0);
    }
}

TEST_F(SharePartnerCodeOverlayTest, AnUnavailableSheetDoesNothing)
{
    ui::ComposeViewController::setAvailable(ui::ComposeServiceType::SocialNetwork, false);
    ui::ComposeViewController::setAvailable(ui::ComposeServiceType::ShortMessage, false);
    // The pictures are loaded first, so a missing picture cannot be the reason why no sheet opens.
    auto overlay = openWithPictures();
    const std::size_t before = sheetCount();
    press(*overlay->btnFacebook());
    press(*overlay->btnTwitter());
    // Gives a sheet opened late the chance to show up before the count is compared.
    settle();
    EXPECT_EQ(sheetCount(), before);
    EXPECT_FALSE(tabBar->presentedViewController());
}

} // namespace
