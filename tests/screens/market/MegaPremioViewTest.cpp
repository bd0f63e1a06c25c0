/*
 * Opens the beginner offer from the home screen's button and checks its texts, its countdown, the
 * way out to the shields store and a picture. The remaining time lives in the shared UserManager,
 * so a test sets it before openFromHome(), which lays out the home, taps the offer and returns the
 * overlay on top, or null if there was none to tap. From there the tests drive the overlay with
 * taps, the clock and the foreground notification.
 */
#include "tests/screens/market/BuyShieldsTestSupport.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/RootViewController.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/market/MegaPremioView.h"

#include <gtest/gtest.h>

namespace {

class MegaPremioViewTest : public BuyShieldsTest {
protected:
    // The home screen's offer, tapped through the window once the home
    // has laid out its panels with the offer's time known (the home shows
    // it to a user who plays).
    std::shared_ptr<MegaPremioView> openFromHome()
    {
        UserManager::sharedManager().setPlaying(1);
        if (!tabBar)
            showTabBar();
        home->reordenarVistaswithProgressBar(nullptr);
        if (home->viewMegaPrize()->isHidden() || !tap(*home->mpImage()))
            return nullptr;
        // Null as well when the tap put another kind of overlay on top, which is why callers
        // assert the result before using it.
        auto offer = std::dynamic_pointer_cast<MegaPremioView>(topOverlay());
        finishAnimations();
        return offer;
    }
};

TEST_F(MegaPremioViewTest, TheHomeOfferButtonShowsTheOfferWithItsTextsAndCountdown)
{
    UserManager::sharedManager().setTime_megapremio(3600);
    auto offer = openFromHome();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->isShowing());
    EXPECT_EQ(offer->txtTitulo()->text(), "BEGINNER OFFER");
    EXPECT_EQ(offer->btnContinuar()->currentTitle(), "CONTINUE");
    EXPECT_EQ(offer->lblNoPuedes()->text(), "Don't miss it");
    EXPECT_EQ(offer->lblSiAntes()->text(), "Buy 50 shields in time");
    EXPECT_EQ(offer->lblRegalamos()->text(), "and get 25 more");
    EXPECT_TRUE(offer->timerLabel()->isRunning());
    EXPECT_EQ(offer->timerLabel()->timeToEnd(), 3600);
    EXPECT_TRUE(offer->imgAnimate()->animating());
}

TEST_F(MegaPremioViewTest, ServerTextsAreFilledNeverUsedAsFormats)
{
    EXPECT_EQ(MegaPremioView::fillNumber("for %d shields", 50), "for 50 shields");
    // One number fills one %d: the first becomes 7 and the second stays as text. Passed to printf,
    // the missing second argument would be undefined behaviour, as would the %s and %n of the next
    // case.
    EXPECT_EQ(MegaPremioView::fillNumber("%d and %d", 7), "7 and %d");
    EXPECT_EQ(MegaPremioView::fillNumber("no number %s %n", 7), "no number %s %n");
    EXPECT_EQ(MegaPremioView::fillNumber("", 7), "");
}

TEST_F(MegaPremioViewTest, TheCountdownIsReadAgainAfterABackgroundAndItsEndCloses)
{
    // The offer's time counts from the moment the user record was read.
    UserManager::sharedManager().pharseUser(
        {{"usuario", {{"id_equipo", 1}, {"escudos", kStartShields}, {"presupuesto", kStartBudget}}}});
    UserManager::sharedManager().setTime_megapremio(600);
    auto offer = openFromHome();
    ASSERT_TRUE(offer);
    // The ticker did not run while the application was away.
    offer->timerLabel()->setTimeToEnd(590);
    advance(200);
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    EXPECT_EQ(offer->timerLabel()->timeToEnd(), UserManager::sharedManager().megapremioTimer());
    // 600 seconds less the 200 advanced leave 400 at most, and less if opening the offer took
    // time.
    EXPECT_LE(offer->timerLabel()->timeToEnd(), 400);
    EXPECT_TRUE(offer->isShowing());

    // At most 400 seconds remain, so 420 one-second steps reach the end with 20 to spare; the loop
    // stops as soon as the offer closes.
    for (int second = 0; second < 420 && offer->isShowing(); ++second)
        advance(1.0);
    EXPECT_FALSE(offer->isShowing());
}

TEST_F(MegaPremioViewTest, ContinueOpensTheShieldsStoreOnTheOffer)
{
    priceProducts();
    UserManager::sharedManager().setTime_megapremio(600);
    auto offer = openFromHome();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(tap(*offer->btnContinuar()));
    EXPECT_FALSE(offer->isShowing());
    EXPECT_FALSE(offer->imgAnimate()->animating());
    auto opened = std::dynamic_pointer_cast<BuyShieldsOverlay>(topOverlay());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->buyType(), BuyShieldsOverlay::kBuyShields);
    ASSERT_TRUE(waitForRequests("shieldcash", 1));
    settle();
    // Stops the test before pages()[0] would read from an empty list.
    ASSERT_FALSE(opened->pages().empty());
    EXPECT_EQ(opened->pages()[0]->content().kind, BuyShieldsCell::PageKind::BeginnerOffer);
}

TEST_F(MegaPremioViewTest, PictureOfTheOffer)
{
    useRenderedPictures();
    UserManager::sharedManager().setTime_megapremio(5400);
    auto offer = openFromHome();
    ASSERT_TRUE(offer);
    advance(1.0);
    snapshot("mega_premio.png");
}

} // namespace
