/*
 * Opens the account screen over shared managers that hold one known user, then taps it or calls
 * its handlers and compares what it shows, what it stores in the user defaults and what the test
 * server receives. Data goes in through the managers before the screen is made, because making and
 * showing it is what fills its labels, ticks and switches. The linked e-mail and its opt-in value
 * arrive as a connect dictionary, notification choices as stored booleans, and texts as the game's
 * text tables. The managers are singletons, so a test that opens the screen several times resets
 * what it varies and gets the earlier screen off before the next opening.
 */
#include "screens/social/MyAccountView.h"

#include "platform/device/DeviceFacts.h"

#include "Managers/LeagueManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "screens/framework/GenericPickerView.h"
#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/social/SocialScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/RecordingLocalNotificationScheduler.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Adds to the social fixture a user with known values, a recorder for local notifications and a
// log of the help sections asked for.
class MyAccountViewTest : public SocialScreenTest {
protected:
    // The base's set-up runs first, and the values below are laid over it. Tests override single
    // settings afterwards, but before they make the screen, which reads them at that moment.
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        auto& user = UserManager::sharedManager();
        user.setUserId(std::string("1234"));
        user.setName(std::string("Marta"));
        user.setTeamName(std::string("Kolvane FC"));
        user.setFanCode(std::string("KOLV-0001"));
        user.setCountry(std::string("es"));
        // With 1 the maker account's box is shown; the test of the stacked boxes sets 0 to take it
        // away.
        AppConfigManager::sharedManager().setConfig_vsmaccount_abierto(1);
        AppConfigManager::sharedManager().setOptInConf(1);
        // This number ends up in the partner code's caption while partners are locked: "From level
        // $$$" becomes "From level 5".
        AppConfigManager::sharedManager().setConfig_min_nivel_socios(5);
        notifications = RecordingLocalNotificationScheduler::install();
        TestNavigator& social = TestNavigator::install();
        // The lambda captures the fixture, so a help page asked for through the navigator is only
        // noted here, in the order of the taps.
        social.help = [this](int section) { helpSections.push_back(section); };
    }

    // Called again by the capitals test, which builds a new text table for each case and then
    // overwrites two of these entries.
    void addTexts(Json& texts) override
    {
        texts["seccion"]["mi_cuenta"] = "My account";
        // update() merges by key, so captions the base already put under "mi_cuenta" stay, while
        // the assignment to "alertas" further down replaces that whole block.
        texts["mi_cuenta"].update({{"conectar", "Connect"},
                                   {"mis_datos", "My data"},
                                   {"alertas", "Alerts"},
                                   {"cerrar_ses", "Log out"},
                                   {"borrar_cuenta", "Erase account"},
                                   {"email_ko", "Write a valid address"},
                                   {"escribe_email", "Your e-mail"},
                                   {"optin1", "Send me the game's news"},
                                   {"optin2", "Send me offers from partners"},
                                   {"vsm_account", "Maker account"},
                                   {"vsm_text", "Keep your club safe"},
                                   {"fb_connect", "Social network"},
                                   {"fb_text", "Play with your friends"},
                                   {"free_shields", "$$$ free shields"},
                                   {"no_validado", "Not validated"},
                                   {"pais_incorrecto", "No country"},
                                   {"energia_completa", "Energy full"},
                                   {"info_subastas", "Auctions"},
                                   {"pais", "Country"},
                                   {"idioma", "Language"}});
        texts["comun"].update({{"cambiar", "Change"}, {"bloqueado_nivel", "From level $$$"}});
        texts["soporte"]["email"] = "E-mail";
        texts["alertas"] = {{"logout_general", "Log out?"}, {"borrar_cuenta", "Erase everything?"}};
    }

    // Returns the screen at rest on its first tab. The animations are finished because positions
    // are compared exactly and a moving view takes no tap. An e-mail entry that opens by itself
    // still needs the caller to advance the clock before its panel is measured.
    std::shared_ptr<MyAccountView> open()
    {
        auto account = MyAccountView::make();
        account->setSection(0);
        account->show();
        finishAnimations();
        return account;
    }

    // Replaces the connect manager's content, so it has to come before open(). The opt-in number
    // holds both ticks: 1 is the first, 2 the second, 3 both, 0 neither.
    void linkEmail(const std::string& email, int optIn)
    {
        KLConnectManager::sharedManager().initWithDictionary(connectWithEmail(email, optIn));
    }

    // Installed in SetUp and kept so that a test can read which families of notifications were
    // cancelled and how many calls were made.
    std::shared_ptr<RecordingLocalNotificationScheduler> notifications;
    // Sections in the order they were requested; the legal links test compares the whole list, so
    // a repeated or swapped link shows.
    std::vector<int> helpSections;
};

// Which ticks the opt-in panel opens with, by the configured mode and the
// value stored for the user (negative: not chosen yet).
TEST_F(MyAccountViewTest, OptInTicksByModeAndStoredValue)
{
    struct Case {
        int mode;
        int stored;
        bool panel;
        bool first;
        bool second;
    };
    // Without a stored choice the mode decides: mode 1 starts with both ticks off, mode 2 with
    // both on. A stored choice wins over the mode, so {2, 2} shows only the second tick although
    // mode 2 would set both. Mode 0 has no panel and leaves the ticks off even with 3 stored.
    const std::vector<Case> cases = {{1, -1, true, false, false}, {2, -1, true, true, true},  {1, 0, true, false, false},
                                     {1, 1, true, true, false},   {2, 2, true, false, true},  {1, 3, true, true, true},
                                     {0, 3, false, false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE("mode " + std::to_string(test.mode) + " stored " + std::to_string(test.stored));
        AppConfigManager::sharedManager().setOptInConf(test.mode);
        linkEmail("", test.stored);
        auto account = open();
        advance(1.0);
        EXPECT_FALSE(account->txtFieldEmail()->isHidden()) << "an empty address opens the entry at once";
        // The panel is closed by giving it no height, so 0 is what mode 0 must show even though
        // the address entry itself is open.
        EXPECT_EQ(account->optInView()->frame().height(), test.panel ? 145.0 : 0.0);
        EXPECT_EQ(account->btnOptIn1()->isSelected(), test.first);
        EXPECT_EQ(account->btnOptIn2()->isSelected(), test.second);
        // The managers outlive the screen, so this one is hidden and given time to leave before
        // the next case changes the mode and opens another.
        account->hide();
        advance(1.0);
    }
}

// The opposite of the empty address: with one known, the caption shows it and the entry waits for
// the user to ask for it.
TEST_F(MyAccountViewTest, AnAddressShowsInTheCaptionWithThePanelClosed)
{
    linkEmail("me@club.es", 1);
    auto account = open();
    advance(1.0);
    EXPECT_EQ(account->lblEmail()->text(), "me@club.es");
    EXPECT_TRUE(account->txtFieldEmail()->isHidden());
    EXPECT_EQ(account->optInView()->frame().height(), 0.0);
}

// changeUserEmail() does two jobs by the state of the entry: closed, it opens it with the present
// values; open, it submits. The four calls here are therefore open, submit, open, submit, and just
// the last one should reach the server.
TEST_F(MyAccountViewTest, SameAddressAndTicksSendNothingAChangedTickSendsTheLink)
{
    linkEmail("me@club.es", 1);
    auto account = open();
    // The stored value 1 comes back as the first tick on and the second off, the starting point
    // that the later comparison for changes relies on.
    account->changeUserEmail(); // opens the entry with the address and the ticks
    advance(1.0);
    ASSERT_FALSE(account->txtFieldEmail()->isHidden());
    EXPECT_EQ(account->txtFieldEmail()->text(), "me@club.es");
    EXPECT_TRUE(account->btnOptIn1()->isSelected());
    account->changeUserEmail(); // submits unchanged
    advance(1.0);
    EXPECT_EQ(account->optInView()->frame().height(), 0.0);

    account->changeUserEmail();
    advance(1.0);
    // Differs from the linked address in its capitals alone. The request below carries it in small
    // letters, so what makes this submit count as a change is the second tick.
    account->txtFieldEmail()->setText("Me@Club.ES");
    // The second tick lies below the list's visible part: scrolled to, as a
    // player's finger would.
    const auto& tick = account->btnOptIn2();
    account->scrollView()->scrollRectToVisible(tick->convertRectToView(tick->bounds(), account->scrollView().get()),
                                               false);
    EXPECT_TRUE(tap(*tick));
    // Queued before the submit, so that the request finds its answer waiting.
    server.server().enqueue("mi_cuenta", "conectar", Answer::json({{"status", 0}}));
    account->changeUserEmail();
    // Waits for the first request of this script. Exactly one in the list proves both that the
    // changed submit was sent and that the unchanged one before it was not.
    const auto sent = requestsAfter("mi_cuenta", 1);
    ASSERT_EQ(sent.size(), 1u) << "the unchanged submit sent nothing";
    EXPECT_EQ(sent.back().form.at("op"), "conectar");
    EXPECT_EQ(sent.back().form.at("tipo"), "1");
    // The form field is itself JSON text. Parsed, it is compared by content, so the order of its
    // keys does not matter. Both ticks go as booleans, not as the combined number that the connect
    // dictionary uses.
    const Json datos = Json::parse(sent.back().form.at("datos"));
    EXPECT_EQ(datos, (Json{{"email", "me@club.es"}, {"optin1", true}, {"optin2", true}}));
}

// The overlay moves up by a fixed shift while the field is edited and must come back to the very
// height it had, so that repeated edits do not let it drift.
TEST_F(MyAccountViewTest, TheEntrysKeyboardLiftsTheOverlayAndPutsItBack)
{
    linkEmail("me@club.es", 0);
    auto account = open();
    // Read before the entry opens, because from then on the frame holds the lifted position.
    const double y = account->frame().y();
    account->changeUserEmail();
    advance(1.0);
    EXPECT_TRUE(account->txtFieldEmail()->isFirstResponder());
    EXPECT_EQ(account->frame().y(), y - MyAccountView::kKeyboardShift);
    account->hidekeyboardButtonClick();
    advance(1.0);
    EXPECT_EQ(account->frame().y(), y);
}

// On every device, with my account's e-mail field being edited (opened by
// a tap on its "Change"), the keyboard's place covers the bottom of the
// screen: a tap on the tab bar there switches no tab and leaves my account
// on screen.
TEST_F(MyAccountViewTest, WhileTheAddressIsTypedTheKeyboardCoversTheTabBar)
{
    linkEmail("me@club.es", 0);
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is set before the tab bar and the screen are built, since both are laid out
        // for the device they are made on. The tab bar comes first and the account screen opens
        // over it.
        becomeDevice(each, *window);
        showTabBar();
        auto account = open();
        ASSERT_TRUE(tap(*account->btnChangeEmail()));
        advance(1.0);
        ASSERT_TRUE(account->txtFieldEmail()->isFirstResponder());

        auto keyboard = window->keyboardPanel();
        ASSERT_TRUE(keyboard);
        // Views keep their bounds in their own coordinates; both rectangles are converted to the
        // window's so that their edges can be compared.
        const gfx::Rect covered = keyboard->convertRectToView(keyboard->bounds(), window.get());
        EXPECT_DOUBLE_EQ(covered.maxY(), window->bounds().maxY());
        EXPECT_DOUBLE_EQ(covered.width(), window->bounds().width());
        // Tab 0 is the selected one, so a tap that got through to tab 1 would show as a changed
        // index.
        auto club = tabBar->getButtonForSelection(1);
        ASSERT_TRUE(club);
        const gfx::Rect tab = club->convertRectToView(club->bounds(), window.get());
        EXPECT_TRUE(covered.minX() <= tab.minX() && covered.minY() <= tab.minY() && covered.maxX() >= tab.maxX() &&
                    covered.maxY() >= tab.maxY())
            << "the tab button shows beside the keyboard";

        // Taps the point where the button lies whatever covers it, and gives back the view that
        // took the tap. That view has to be the keyboard's panel or something inside it.
        auto reached = tapWhereItLies(*club);
        advance(1.0);
        EXPECT_TRUE(reached && (reached == keyboard || reached->isDescendantOfView(keyboard.get())))
            << "the tap reaches " << describe(reached.get());
        EXPECT_EQ(tabBar->selectedIndex(), 0) << "the tab bar switched tab under the keyboard";
        EXPECT_TRUE(account->isShowing());
        EXPECT_TRUE(account->txtFieldEmail()->isFirstResponder());

        // Editing ends before the screen is hidden, so the keyboard is not carried over to the
        // next device.
        account->txtFieldEmail()->resignFirstResponder();
        account->hide();
        advance(1.0);
    }
}

TEST_F(MyAccountViewTest, BadAddressIsToldAndNothingSent)
{
    // With no address the entry opens together with the screen, so the single changeUserEmail()
    // below is already the submit.
    linkEmail("", -1);
    auto account = open();
    // Has an @ but no dot in its domain, which is enough to be refused.
    account->txtFieldEmail()->setText("a@b");
    account->changeUserEmail();
    EXPECT_EQ(lastMessageText(), "Write a valid address");
    // A request that was wrongly sent could still be on its way; it is given time to arrive before
    // the list is found empty.
    settle();
    EXPECT_TRUE(server.server().requestsFor("mi_cuenta").empty());
}

// Opening alone writes a value for the switches: energy off, the other five on. It must not set
// the changed flag, which is kept for choices the user made and decides whether stored values are
// followed.
TEST_F(MyAccountViewTest, FirstOpeningStoresTheSwitchDefaults)
{
    auto& defaults = base::UserDefaults::standard();
    auto account = open();
    EXPECT_FALSE(defaults.boolForKey("klocalNotificationEnergyFull"));
    for (const char* key : {"klocalNotificationImprovement", "klocalNotificationTraining", "klocalNotificationLeague",
                            "kremoteNotificationFans", "kremoteNotificationAuctions"})
        EXPECT_TRUE(defaults.boolForKey(key)) << key;
    EXPECT_FALSE(defaults.boolForKey(MyAccountView::kPrefsChangedKey));
}

TEST_F(MyAccountViewTest, SwitchesFollowTheStoredChoicesOnceTheUserChangedThem)
{
    auto& defaults = base::UserDefaults::standard();
    // With this flag set, the opening has to take the stored values as they are. If it wrote the
    // defaults again, four more switches would be on below.
    defaults.setBool(true, MyAccountView::kPrefsChangedKey);
    for (const auto& row : MyAccountView::kSwitches)
        defaults.setBool(std::string(row.key) == "klocalNotificationTraining", row.key);
    auto account = open();
    // Training is the third row of kSwitches, hence index 2. The switches on screen follow the
    // order of that table.
    for (std::size_t i = 0; i < MyAccountView::kSwitches.size(); ++i)
        EXPECT_EQ(account->arraySwitchButtons()[i]->isOn(), i == 2) << i;
}

// Both kinds of switch store their choice under their own key. A local one then cancels the
// notifications already scheduled with its prefix, while a remote one sends its kind and 1 or 0 to
// the server.
TEST_F(MyAccountViewTest, SwitchingOffCancelsAFamilyOrTellsTheServer)
{
    auto& defaults = base::UserDefaults::standard();
    auto account = open();
    const auto& switches = account->arraySwitchButtons();
    // Stops here if a switch is missing, because the indexes below would otherwise read past the
    // end.
    ASSERT_EQ(switches.size(), 6u);

    // The opening has just stored this one as on, so the false read back below comes from the
    // handler. The handler is called by hand with the switch already in its new state, which it
    // reads.
    switches[1]->setOn(false);
    account->switchNotificationPush(switches[1]);
    EXPECT_EQ(notifications->cancelledPrefixes, std::vector<std::string>{"improvement_notification"});
    EXPECT_FALSE(defaults.boolForKey("klocalNotificationImprovement"));
    EXPECT_TRUE(defaults.boolForKey(MyAccountView::kPrefsChangedKey));

    switches[5]->setOn(false);
    account->switchNotificationPush(switches[5]);
    EXPECT_FALSE(defaults.boolForKey("kremoteNotificationAuctions"));
    // The number is the total of requests to wait for, not the new ones: 1 here and 2 after the
    // next switch. The latest is the one looked at.
    auto sent = requestsAfter("config_push", 1);
    EXPECT_EQ(sent.back().form.at("activo"), "0");
    EXPECT_EQ(sent.back().form.at("tipo"), "subastas");
    // The one call counted is the cancelling of the improvement family above.
    EXPECT_EQ(notifications->calls(), 1u) << "the server's switches cancel nothing here";

    switches[4]->setOn(true);
    account->switchNotificationPush(switches[4]);
    sent = requestsAfter("config_push", 2);
    EXPECT_EQ(sent.back().form.at("activo"), "1");
    EXPECT_EQ(sent.back().form.at("tipo"), "socios");
}

// A switch stays disabled while the section it belongs to is closed to the user. The partner
// code's label follows the same condition: the level needed while closed, the code itself once
// open.
TEST_F(MyAccountViewTest, LeagueAndPartnersSwitchesWaitForTheirSections)
{
    auto account = open();
    EXPECT_FALSE(account->arraySwitchButtons()[MyAccountView::kLeagueSwitch]->isEnabled());
    EXPECT_FALSE(account->arraySwitchButtons()[MyAccountView::kPartnersSwitch]->isEnabled());
    EXPECT_EQ(account->lblPartnerCode()->text(), "From level 5");
    account->hide();
    advance(1.0);

    // A league update other than none enables the first switch, and the "socios" button under
    // "finanzas" the second. The screen is opened anew to take up both.
    LeagueManager::sharedManager().setLastUpdateLeague(1);
    UserManager::sharedManager().setSection_buttons({{"finanzas", {{"socios", 1}}}});
    account = open();
    EXPECT_TRUE(account->arraySwitchButtons()[MyAccountView::kLeagueSwitch]->isEnabled());
    EXPECT_TRUE(account->arraySwitchButtons()[MyAccountView::kPartnersSwitch]->isEnabled());
    EXPECT_EQ(account->lblPartnerCode()->text(), "KOLV-0001");
}

TEST_F(MyAccountViewTest, WithoutTheMakerAccountItsBoxGoesAndTheOthersMoveUpOnce)
{
    // The interface file stacks the maker's, the social network's and the
    // e-mail boxes 100 points apart.
    AppConfigManager::sharedManager().setConfig_vsmaccount_abierto(0);
    // Made but not shown: the boxes are already placed when make() returns.
    auto account = MyAccountView::make();
    EXPECT_TRUE(account->VSMViewContainer()->isHidden());
    EXPECT_EQ(account->FBViewContainer()->frame().y(), 0.0);
    EXPECT_EQ(account->EmailViewContainer()->frame().y(), 100.0);
    // The texts are filled again on each refresh, so the move must not add up. Taking 100 points
    // off a second time would leave the boxes at -100 and 0 instead of 0 and 100.
    account->fillMyAccountTexts();
    EXPECT_EQ(account->FBViewContainer()->frame().y(), 0.0);
    EXPECT_EQ(account->EmailViewContainer()->frame().y(), 100.0);

    AppConfigManager::sharedManager().setConfig_vsmaccount_abierto(1);
    account = MyAccountView::make();
    EXPECT_FALSE(account->VSMViewContainer()->isHidden());
    EXPECT_EQ(account->FBViewContainer()->frame().y(), 100.0);
    EXPECT_EQ(account->EmailViewContainer()->frame().y(), 200.0);
}

// The three boxes' pictures come from the content network and the file
// keeps them faint until they come: a downloaded one fades in, and one the
// cache already holds (every opening after the first) is there at once at
// full strength, not left faint.
TEST_F(MyAccountViewTest, TheBoxPicturesShowAtFullStrengthDownloadedOrCached)
{
    // Pictures are asked for from this base address, so it must point to the test server before
    // the screen opens.
    AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    for (const char* box : {"email", "facebook", "vsmaccount"})
        server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "personalizada." + box +
                                     "_disconnect_7.png",
                                 imagetest::pngBytes(28, 6));
    // Takes the screen as an argument because the test opens two, and reads the image views anew
    // on each call.
    const auto boxes = [](const MyAccountView& account) {
        return std::vector<std::shared_ptr<ui::ImageView>>{account.imgVSMAccount(), account.imgFBConnect(),
                                                          account.imgEmailAccount()};
    };
    auto account = open();
    // Downloads end at their own pace, so the wait is for all three pictures to be there. The fade
    // that starts with their arrival is finished separately before the strength is read.
    ASSERT_TRUE(runUntil(
        [&] {
            const auto all = boxes(*account);
            return std::all_of(all.begin(), all.end(), [](const auto& box) { return bool(box->image()); });
        },
        10.0));
    finishAnimations();
    for (const auto& box : boxes(*account))
        EXPECT_EQ(box->alpha(), 1.0) << "downloaded";
    account->hide();
    advance(1.0);

    // There is no wait for downloads this time: the pictures have to be in place by the time
    // open() returns.
    account = open();
    for (const auto& box : boxes(*account)) {
        EXPECT_TRUE(box->image()) << "cached";
        EXPECT_EQ(box->alpha(), 1.0) << "cached";
    }
}

// The pages are switched by moving them: the chosen one stands at x 8 and the others at 320, a
// phone's full width, beyond the right edge.
TEST_F(MyAccountViewTest, TabsShowOnePageAtATime)
{
    auto account = open();
    EXPECT_EQ(account->sectionView(), MyAccountView::kTabConnect);
    EXPECT_EQ(account->connectView()->frame().x(), 8.0);
    EXPECT_EQ(account->dataView()->frame().x(), 320.0);
    ASSERT_TRUE(tap(*account->arraySectionButtons()[2]));
    EXPECT_EQ(account->sectionView(), MyAccountView::kTabAlerts);
    EXPECT_EQ(account->alertsView()->frame().x(), 8.0);
    EXPECT_EQ(account->connectView()->frame().x(), 320.0);
    // The scrolling height belongs to the page shown; one kept from another tab would cut a longer
    // page off or leave empty space under a shorter one.
    EXPECT_EQ(account->scrollView()->contentSize().height, account->alertsView()->frame().height());
    EXPECT_TRUE(account->arraySectionButtons()[2]->isSelected());
    EXPECT_FALSE(account->arraySectionButtons()[0]->isSelected());
    // The selected tab again changes nothing.
    account->showSection(MyAccountView::kTabData);
    ASSERT_TRUE(tap(*account->arraySectionButtons()[1]));
    EXPECT_EQ(account->sectionView(), MyAccountView::kTabData);
}

// On every device the panel is drawn at the device's measures, the opened
// opt-in panel is the device's height (twice a phone's on a tablet) and tall
// enough for both its ticks, the e-mail field keeps the device's space
// before its text, and each tab's page lies
// across the scroll view while the other two wait wholly beside it.
TEST_F(MyAccountViewTest, OnEveryDeviceTheTabsPagesAndTheOptInTicksLieWhereTheyAreSeen)
{
    AppConfigManager::sharedManager().setOptInConf(2);
    linkEmail("", -1); // no address yet: the entry and its opt-in panel open at once
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // A new window for each device, made before the screen so that the panel is laid out to
        // its measures.
        window = keyWindowOn(each);
        auto account = open();
        advance(1.0);
        expectPanelDrawnForDevice(*account->contentView(), *window, each);
        EXPECT_EQ(account->optInView()->frame().height(), each.idiom == device::UserInterfaceIdiom::Pad ? 290 : 145);
        ASSERT_TRUE(account->txtFieldEmail()->leftView());
        EXPECT_EQ(account->txtFieldEmail()->leftView()->frame().width(),
                  each.idiom == device::UserInterfaceIdiom::Pad ? 10 : 5);
        EXPECT_TRUE(liesWithin(*account->btnOptIn1(), *account->optInView()));
        EXPECT_TRUE(liesWithin(*account->btnOptIn2(), *account->optInView()));
        // The e-mail box has to hold the opened panel too, or the ticks would lie outside their
        // box.
        EXPECT_TRUE(liesWithin(*account->optInView(), *account->EmailViewContainer()));

        const auto& scroll = account->scrollView();
        // In the order of the tab constants, which the comparison of page and tab below depends
        // on.
        const std::shared_ptr<ui::View> pages[] = {account->connectView(), account->dataView(), account->alertsView()};
        // The connect tab is the one open at the start, so it comes last; in this order each tap
        // really changes the page, and each page is seen both shown and waiting.
        for (const int tab : {MyAccountView::kTabData, MyAccountView::kTabAlerts, MyAccountView::kTabConnect}) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            ASSERT_TRUE(tap(*account->arraySectionButtons()[tab]));
            for (int page = 0; page < 3; ++page) {
                const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
                EXPECT_EQ(pages[page]->frame().x(), page == tab ? (tablet ? 15 : 8) : (tablet ? 640 : 320));
                // The frame's x alone does not tell whether a page can be seen. In the scroll
                // view's coordinates the shown page must fit between both edges, and a waiting one
                // must start at the right edge or after it.
                const gfx::Rect frame = pages[page]->convertRectToView(pages[page]->bounds(), scroll.get());
                if (page == tab) {
                    EXPECT_GE(frame.minX(), scroll->bounds().minX());
                    EXPECT_LE(frame.maxX(), scroll->bounds().maxX());
                } else {
                    EXPECT_GE(frame.minX(), scroll->bounds().maxX());
                }
            }
        }
        account->hide();
        advance(1.0);
    }
}

TEST_F(MyAccountViewTest, ValuesOfTheUser)
{
    auto account = open();
    EXPECT_EQ(account->txtSeccion()->text(), "MY ACCOUNT");
    EXPECT_EQ(account->lblUserName()->text(), "Marta");
    EXPECT_EQ(account->lblTeamName()->text(), "Kolvane FC");
    EXPECT_EQ(account->lblUserId()->text(), "1234");
    UserManager::sharedManager().setCountry(std::string());
    // The country was changed behind the open screen, so the labels are filled again to take it
    // up. An empty country gives the text for a wrong one instead of a blank.
    account->fillMyAccountTexts();
    EXPECT_EQ(account->lblUserCountry()->text(), "No country");
    // The leading letter alone is compared, so the version itself can change freely.
    EXPECT_EQ(account->lblVersion()->text().substr(0, 1), "v");
}

// The title and the tabs are in capitals of the device's current locale,
// whatever language the game is played in: a Greek device drops the Greek
// accents, a Turkish one dots its capital i, and a Spanish device keeps the
// accents of a Greek game.
TEST_F(MyAccountViewTest, TitlesAreInCapitalsOfTheDevicesLocale)
{
    // The same Greek texts appear under two locales: "Σύνδεση" becomes "ΣΥΝΔΕΣΗ" on a Greek device
    // and "ΣΎΝΔΕΣΗ" on a Spanish one. Capitals made by the game's language would swap these
    // results. The last row, with both in Spanish, is the plain case.
    const struct {
        const char* locale;
        const char* lang;
        const char* title;
        const char* tab;
        const char* titleShown;
        const char* tabShown;
    } cases[] = {
        {"el-GR", "es", "Ο λογαριασμός μου", "Σύνδεση", "Ο ΛΟΓΑΡΙΑΣΜΟΣ ΜΟΥ", "ΣΥΝΔΕΣΗ"},
        {"tr-TR", "es", "Mi cuenta", "Conexión", "Mİ CUENTA", "CONEXİÓN"},
        {"es-ES", "el", "Ο λογαριασμός μου", "Σύνδεση", "Ο ΛΟΓΑΡΙΑΣΜΌΣ ΜΟΥ", "ΣΎΝΔΕΣΗ"},
        {"es-ES", "es", "Mi cuenta", "Conexión", "MI CUENTA", "CONEXIÓN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ", game in " + c.lang);
        device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{c.locale});
        AppConfigManager::sharedManager().setLang(std::string(c.lang));
        // Built from the start for each case. addTexts() writes the same two entries, so it has to
        // run before they are overwritten with the case's own.
        Json texts = screenTexts();
        addTexts(texts);
        texts["seccion"]["mi_cuenta"] = c.title;
        texts["mi_cuenta"]["conectar"] = c.tab;
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        auto account = open();
        EXPECT_EQ(account->txtSeccion()->text(), c.titleShown);
        ASSERT_FALSE(account->arraySectionButtons().empty());
        EXPECT_EQ(account->arraySectionButtons()[0]->currentTitle(), c.tabShown);
        account->hide();
        finishAnimations();
    }
}

// The data page's change buttons open the choice wheel titled with what it
// changes, the caption of the button's row.
TEST_F(MyAccountViewTest, TheChoiceWheelIsTitledWithTheRowItChanges)
{
    auto account = open();
    // The change buttons lie on the data page, which must have moved into view before they can be
    // tapped.
    account->showSection(MyAccountView::kTabData);
    finishAnimations();
    struct Case {
        const char* name;
        std::shared_ptr<ui::Button> button;
        std::string title;
    };
    const Case cases[] = {{"country", account->btnChangeCountry(), "Country"},
                          {"language", account->btnChangeLanguage(), "Language"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.button);
        ASSERT_TRUE(tap(*c.button));
        finishAnimations();
        // The wheel is put on the window, not inside the account screen, so it is looked for among
        // the window's own subviews.
        std::shared_ptr<GenericPickerView> picker;
        for (const auto& view : window->subviews())
            if (auto found = std::dynamic_pointer_cast<GenericPickerView>(view))
                picker = found;
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->lblTitle()->text(), c.title);
        EXPECT_FALSE(picker->lblTitle()->isHidden());
        // Taken away at once, so that the search in the next round can only find the wheel that
        // round opened.
        picker->removeFromSuperview();
    }
}

// On every device the language wheel opened from the data page closes with
// its done button and leaves nothing of itself behind: once it has slid away
// it is off the window, and a tap where its title strip stood reaches the
// account screen under it.
TEST_F(MyAccountViewTest, OnEveryDeviceTheLanguageWheelLeavesNothingOnTheScreenOnceDone)
{
    I18nManager::sharedManager().setAvailableLangs(Json::array({{{"es", "Español"}}, {{"en", "English"}}}));
    UserManager::sharedManager().setLang(std::string("es")); // done keeps it: nothing to send
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto account = open();
        // The window is new for each device and the screen opens on its first tab, so the data
        // page is chosen each time.
        ASSERT_TRUE(tap(*account->arraySectionButtons()[MyAccountView::kTabData]));
        finishAnimations();
        ASSERT_TRUE(tap(*account->btnChangeLanguage()));
        std::shared_ptr<GenericPickerView> picker;
        for (const auto& view : window->subviews())
            if (auto found = std::dynamic_pointer_cast<GenericPickerView>(view))
                picker = found;
        ASSERT_TRUE(picker);
        advance(GenericPickerView::kAnimationDuration); // slid up: a moving view takes no tap

        // The strip and its button are reached from the title, their neighbour in the wheel: the
        // title's parent is the strip, and the button found in it is the one that closes the
        // wheel.
        const auto strip = picker->lblTitle()->superview();
        ASSERT_TRUE(strip);
        std::shared_ptr<ui::Button> done;
        for (const auto& view : strip->subviews())
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
                done = button;
        ASSERT_TRUE(done);
        // Kept from before the close, since the place is tapped again after the wheel and its
        // strip have gone. That its middle is inside the window also shows that the wheel did
        // slide up.
        const gfx::Rect stripOnScreen = strip->convertRectToView(strip->bounds(), window.get());
        EXPECT_TRUE(window->bounds().contains(stripOnScreen.center()));
        ASSERT_TRUE(tap(*done));

        // Goes on in small steps until the wheel has left, for at most 100 x 0.05 = 5 seconds, so
        // a wheel that stays fails the next check instead of hanging the test.
        for (int step = 0; step < 100 && picker->superview(); ++step)
            advance(0.05);
        EXPECT_FALSE(picker->superview()) << "the wheel stays on the window";
        for (const auto& view : window->subviews())
            EXPECT_FALSE(std::dynamic_pointer_cast<GenericPickerView>(view));
        // An invisible remainder of the wheel would take this touch; the view hit must belong to
        // the account screen.
        const auto hit = window->hitTest(stripOnScreen.center(), nullptr);
        EXPECT_TRUE(hit && hit->isDescendantOfView(account.get())) << describe(hit.get());
        EXPECT_TRUE(server.server().requestsFor("mi_cuenta").empty());

        account->hide();
        advance(1.0);
    }
}

TEST_F(MyAccountViewTest, LegalLinksOpenTheHelpPages)
{
    auto account = open();
    // The links are on the data page, which is opened first because a tap needs them on screen.
    ASSERT_TRUE(tap(*account->arraySectionButtons().at(1)));
    advance(1.0);
    for (const auto& see : account->arraySeeButtons())
        EXPECT_TRUE(tap(*see));
    // One section for each link, in the order of the buttons, which also proves that there are
    // exactly three.
    EXPECT_EQ(helpSections, (std::vector<int>{1, 2, 3}));
}

// A linked account logs out (ask 13, "usuario_logout"); a device-only one
// erases the account (ask 14, "usuario_baja").
TEST_F(MyAccountViewTest, LogoutOrErase)
{
    struct Case {
        bool linked;
        const char* title;
        int ask;
        const char* question;
        const char* script;
    };
    for (const auto& test : {Case{false, "Erase account", 14, "Erase everything?", "usuario_baja"},
                             Case{true, "Log out", 13, "Log out?", "usuario_logout"}}) {
        SCOPED_TRACE(test.script);
        // Both cases have an e-mail address, so an address alone does not make the account a
        // linked one. The entry "3" with its id does, and it turns the erase button into a log
        // out.
        Json connect = connectWithEmail("me@club.es", 0);
        if (test.linked)
            connect["3"] = {{"id_vsm", 77}, {"nick", "marta77"}, {"validado", 1}, {"escudos", 5}};
        KLConnectManager::sharedManager().initWithDictionary(connect);
        server.server().enqueue(test.script, Answer::json({{"status", 0}}));
        auto account = open();
        EXPECT_EQ(account->btnEraseLogout()->currentTitle(), test.title);
        account->eraseLogutAccount();
        // Nothing is sent by the button itself; it puts up a question, and the yes given below
        // starts the request.
        auto question = lastMessage();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->type(), test.ask);
        EXPECT_EQ(lastMessageText(), test.question);
        question->userSaidYes();
        // Called for its wait alone: the screen is only expected to close once the request has
        // been made.
        requestsAfter(test.script, 1);
        advance(1.0);
        EXPECT_FALSE(account->isShowing());
        // Clears what the answer left on screen, so that lastMessage() in the next case finds that
        // case's own question.
        closeMessages();
    }
}

TEST_F(MyAccountViewTest, AnAccountLinkRefillsTheScreen)
{
    auto account = open();
    EXPECT_EQ(account->lblVSMAccount()->text(), "Keep your club safe");
    // The new link is put in the manager before the notice is posted, because the screen reads it
    // there: the notice carries an empty object. The nick replaces the invitation even though
    // "validado" is 0.
    KLConnectManager::sharedManager().initWithDictionary(
        {{"3", {{"id_vsm", 77}, {"nick", "marta77"}, {"validado", 0}, {"escudos", 5}}}});
    base::NotificationCenter::defaultCenter().post(kKLConnectManagerDidRefresh, std::make_shared<Json>(Json::object()));
    EXPECT_EQ(account->lblVSMAccount()->text(), "marta77");
    EXPECT_TRUE(account->btnVSMConnect()->isSelected());
    EXPECT_EQ(account->btnEraseLogout()->currentTitle(), "Log out");
}

TEST_F(MyAccountViewTest, OptInPanelSnapshot)
{
    useRenderedPictures();
    // Mode 2 with nothing stored opens the panel with both ticks on, the state that the picture
    // holds.
    AppConfigManager::sharedManager().setOptInConf(2);
    linkEmail("", -1);
    auto account = open();
    advance(1.0);
    snapshot("my-account-opt-in.png");
}

} // namespace
