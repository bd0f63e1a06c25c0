#include "app/KolvaneAppDelegateiPhone.h"
#include "tests/app/AppDelegateTestSupport.h"

#include "app/LocalPushPlayerOverlay.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextField.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/framework/Navigator.h"
#include "screens/market/BuyShieldsCell.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/social/MyAccountView.h"
#include "screens/social/PartnersViewController.h"
#include "tests/app/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// A push that arrives while the player types into a field puts its panel
// over the field: the typing ends first, so the keyboard goes down and the
// panel's buttons take their taps. On the phones, where the keyboard would
// stand over them.

// The device a case runs on, by its name, in gtest's messages.
inline void PrintTo(const DeviceCase& each, std::ostream* out) { *out << each.name; }

namespace {

class PushWhileTyping : public AppDelegateTest, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void SetUp() override
    {
        AppDelegateTest::SetUp();
        becomeDevice(GetParam());
    }
    void TearDown() override
    {
        AppDelegateTest::TearDown();
        becomeDevice(everyDevice()[0]);
    }

    void reachHome()
    {
        AppConfigManager::sharedManager().setPHPBaseURL(testServer.baseUrl());
        ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
        advance(5.0);
        ASSERT_FALSE(delegate->loadingFakeView());
        closeWhatCameAtLogin();
    }

    // The day's newspaper and the messages of the login, closed as a player
    // closes them, so the screens under them take the taps.
    void closeWhatCameAtLogin()
    {
        for (int step = 0; step < 40 && !topOf<NewsPaperView>(); ++step) {
            advance(0.5);
            waitForRequestsHandled();
        }
        auto newspaper = topOf<NewsPaperView>();
        ASSERT_TRUE(newspaper);
        advance(1.0); // its slide in
        ASSERT_TRUE(tapThroughWindow(window(), *newspaper->btnClose()));
        advance(1.0);
        base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
        advance(1.0);
    }

    ui::Window& window() { return *delegate->window(); }

    template <class T>
    std::shared_ptr<T> topOf() const
    {
        const auto& views = delegate->window()->subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (auto view = std::dynamic_pointer_cast<T>(*it))
                return view;
        return nullptr;
    }

    // A finger on `control` (a field, a button that offers one), then the
    // text typed into the field that edits then, as the keyboard types it.
    void typeAfterTapping(const ui::View& control, const std::string& text)
    {
        ASSERT_TRUE(tapThroughWindow(window(), control));
        advance(0.5);
        ASSERT_TRUE(window().keyboardPanel());
        auto input = std::dynamic_pointer_cast<ui::KeyInput>(ui::Keyboard::firstResponder());
        ASSERT_TRUE(input);
        input->insertText(text);
    }

    void push(const Json& payload)
    {
        device::RemoteNotifications::shared().deliverRemoteNotification(payload);
        waitForRequestsHandled();
        advance(1.0); // the panel's zoom in
    }

    // Whether a finger at the control's middle reaches it.
    bool reaches(const ui::View& control)
    {
        window().layoutIfNeeded();
        const gfx::Point p = control.convertPointToView(control.bounds().center(), &window());
        const auto hit = window().hitTest(p, nullptr);
        return hit && (hit.get() == &control || hit->isDescendantOfView(&control));
    }
};

TEST_P(PushWhileTyping, APartnersPushOverThePartnerCodeIsAnsweredThroughItsButtons)
{
    reachHome();
    Navigator::shared().openPartners();
    ASSERT_TRUE(waitForRequestsHandled());
    advance(1.0);
    auto partners = KLViewController::isThisControllerAdded<PartnersViewController>();
    ASSERT_TRUE(partners);
    ASSERT_TRUE(tapThroughWindow(window(), *partners->arraySectionButtons().at(1))); // the invitation's section
    advance(0.5);
    typeAfterTapping(*partners->txtFieldFriendCode(), "KOLV-0002");

    push({{"aps", {{"alert", "Lola quiere ser tu socia"}}}, {"vsm_msg", {{"accion", "SOCIOS"}}}});
    auto panel = topOf<LocalPushPlayerOverlay>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(partners->txtFieldFriendCode()->isFirstResponder());
    EXPECT_FALSE(window().keyboardPanel());
    EXPECT_TRUE(reaches(*panel->btnAction())) << "\"Ir\"";
    EXPECT_TRUE(tapThroughWindow(window(), *panel->btnClose())) << "\"Cerrar\"";
    advance(1.0);
    EXPECT_FALSE(panel->isShowing());
    EXPECT_EQ(partners->txtFieldFriendCode()->text(), "KOLV-0002") << "what was typed stays";
}

TEST_P(PushWhileTyping, AShieldsStoreOpenedByAPushOverMyAccountsEmailCanBeBoughtFrom)
{
    reachHome();
    Navigator::shared().showMyAccountView(0);
    advance(1.0);
    auto account = topOf<MyAccountView>();
    ASSERT_TRUE(account);
    // With an address already, its change button offers the entry.
    const auto& email = account->txtFieldEmail();
    typeAfterTapping(email->isHidden() ? *account->btnChangeEmail() : static_cast<const ui::View&>(*email),
                     "manager@kolvane.test");
    ASSERT_TRUE(email->isFirstResponder());

    push({{"vsm_msg", {{"accion", "IR_A"}, {"tipo", 6}}}});
    auto store = topOf<BuyShieldsOverlay>();
    ASSERT_TRUE(store);
    EXPECT_FALSE(account->txtFieldEmail()->isFirstResponder());
    EXPECT_FALSE(ui::Keyboard::isVisible());
    EXPECT_FALSE(window().keyboardPanel());
    ASSERT_TRUE(waitForRequestsHandled());
    advance(1.0);
    bool buyable = false;
    for (const auto& page : store->pages())
        buyable = buyable || (page->btnBuy() && reaches(*page->btnBuy()));
    EXPECT_TRUE(buyable) << "no \"Comprar\" of the store takes a tap";
}

INSTANTIATE_TEST_SUITE_P(Phones, PushWhileTyping, ::testing::Values(everyDevice()[0], everyDevice()[1]),
                         [](const auto& info) { return std::string(info.index == 0 ? "phone" : "widePhone"); });

} // namespace
