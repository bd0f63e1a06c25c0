/*
 * Exercises the loading spinner in four respects: the ring's animation, its place above a panel
 * opened by the same tap, where its shield picture comes from, and its end after the shared
 * managers are gone. The shield tests put a blank picture in the memory cache under the address
 * the indicator is expected to ask for, so no download is needed. The cover test speaks to the
 * shared request handler as the request manager would, first announcing a request and later its
 * end.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/base/Shared.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLActivityIndicator.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LoadingOverlay.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

using LoadingOverlayTest = OverlayTest;

TEST_F(LoadingOverlayTest, ShowTurnsTheRingAndHideStopsIt)
{
    auto spinner = LoadingOverlay::make();
    auto indicator = spinner->activityIndicator();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->rotatingImage(), nullptr);

    spinner->show();
    EXPECT_TRUE(spinner->isShowing());
    EXPECT_FALSE(indicator->isHidden());
    auto spin = std::dynamic_pointer_cast<ui::BasicAnimation>(
        indicator->rotatingImage()->layer()->animationForKey(KLActivityIndicator::kRotationKey));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->keyPath(), "transform.rotation");
    EXPECT_DOUBLE_EQ(spin->duration(), 1.0);
    EXPECT_TRUE(spin->repeatsForever());
    // One turn takes a second, so after thirty the animation must still hang on the layer under
    // its key; one that did not repeat would be gone by now.
    advance(30);
    EXPECT_NE(indicator->rotatingImage()->layer()->animationForKey(KLActivityIndicator::kRotationKey), nullptr);

    spinner->hide();
    EXPECT_TRUE(indicator->isHidden());
    // Hiding must take the animation off the layer, not merely hide a ring that goes on turning.
    EXPECT_TRUE(indicator->rotatingImage()->layer()->animationKeys().empty());

    // The handler keeps its one spinner and shows it again.
    finishAnimations();
    spinner->show();
    EXPECT_TRUE(spinner->isInWindow());
    EXPECT_FALSE(indicator->isHidden());
}

// A tap that sends a request and then opens a panel (the shop, the
// messages, support, an error) puts the spinner's cover on screen at once and
// the panel over it; once that turn is over the cover goes back on top, so a
// second quick tap on the panel meets the cover and acts on nothing until
// the answer has come.
TEST_F(LoadingOverlayTest, ThePanelATapOpensAfterSendingStaysUnderTheCoverUntilTheAnswer)
{
    KLRequestHandler& handler = *KLRequestHandler::sharedHandler();
    handler.setShowLoadingOverlay(true);
    // Declared outside the lambda, so that the panel made during the tap can still be checked
    // after it.
    std::shared_ptr<ErrorMessageOverlay> panel;
    auto opener = ui::Button::make({20, 400, 120, 44});
    window->addSubview(opener);
    opener->addTarget(this,
                      [&] {
                          // What the request manager tells the spinner of a
                          // request queued on the main thread, at once.
                          handler.requestManagerWillBeginDownloadingDataOfRequestPHPName("mensajes");
                          panel = ErrorMessageOverlay::make();
                          panel->showWithType(1, "Waiting for the answer");
                      },
                      ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(tap(*opener));
    ASSERT_TRUE(panel);
    finishAnimations();
    ASSERT_TRUE(handler.loadingOverlay());

    const auto cover = handler.loadingOverlay();
    const auto reached = tapWhereItLies(*panel->btnAccept());
    // The point may belong to the cover itself or to a view inside it, such as the ring, so both
    // count as covered.
    EXPECT_TRUE(reached && (reached == cover || reached->isDescendantOfView(cover.get()))) << describe(reached.get());
    finishAnimations();
    EXPECT_TRUE(panel->isShowing()) << "the second tap reached the panel";

    handler.requestManagerDidEndDownloadingDataOfRequestPHPName("mensajes");
    // The end of the request does not free the panel at once: the clock has to pass
    // kSpinnerHideDelay and a little more before the button is expected to take a tap.
    advance(KLRequestHandler::kSpinnerHideDelay + 0.35);
    EXPECT_TRUE(tap(*panel->btnAccept()));
    finishAnimations();
    EXPECT_FALSE(panel->isShowing());
}

TEST_F(LoadingOverlayTest, TheShieldIsReadWhenTheConfigurationArrives)
{
    auto spinner = LoadingOverlay::make();
    auto shield = spinner->activityIndicator()->shieldImage();
    EXPECT_EQ(shield->image(), nullptr);

    auto& config = AppConfigManager::sharedManager();
    config.setCDNBaseURL("http://127.0.0.1:9/cdn/");
    config.setIdMasterTeam(12);
    const auto url = AppConfigManager::CDNBaseURLWithImageName("shield_12.png");
    ASSERT_TRUE(url);
    VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(4, 4), *url);

    // The check follows with no clock step between, so the picture has to be set while the
    // notification is being delivered.
    base::NotificationCenter::defaultCenter().post(kAppConfigReceivedNotification);
    EXPECT_NE(shield->image(), nullptr);
}

TEST_F(LoadingOverlayTest, ASpinnerMadeAfterTheConfigurationReadsItsShieldAtOnce)
{
    auto& config = AppConfigManager::sharedManager();
    config.setCDNBaseURL("http://127.0.0.1:9/cdn/");
    config.setIdMasterTeam(3);
    // No notification is posted in this test; the loaded flag alone has to tell a new indicator
    // that it can read the shield.
    config.setIsLoaded(true);
    VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(4, 4),
                                                             *AppConfigManager::CDNBaseURLWithImageName("shield_3.png"));

    auto spinner = LoadingOverlay::make();
    EXPECT_NE(spinner->activityIndicator()->shieldImage()->image(), nullptr);
}

TEST_F(LoadingOverlayTest, AnIndicatorOutlivingTheManagersMakesNoneAgainWhenItGoes)
{
    // The multi-club edition: the indicator follows the chosen club.
    const std::filesystem::path resources = data.path() / "edition";
    std::filesystem::create_directories(resources);
    std::error_code error;
    ASSERT_TRUE(base::PropertyList::write(resources / AppConfigManager::kResourcePlistName,
                                          Json{{"licencia", AppConfigManager::kBoxLicenceMinimum + 1}}, error));
    // The folder with the licence is in force only while the indicator is made and woken; the
    // setting is emptied again right after.
    base::setResourcesDirectory(resources);
    auto indicator = std::make_shared<KLActivityIndicator>();
    indicator->awakeFromNib();
    base::setResourcesDirectory({});
    // Shows that the indicator really brought the franchise manager into being; without this the
    // last check could pass for a manager that was never made.
    ASSERT_NE(base::SharedRegistry::existing<KLFranchiseManager>(), nullptr);

    // The order is the point of the test: the managers go first, then the indicator, whose
    // clean-up must not call the franchise manager back to life.
    resetSharedObjects();
    indicator.reset();
    EXPECT_EQ(base::SharedRegistry::existing<KLFranchiseManager>(), nullptr);
}

} // namespace
