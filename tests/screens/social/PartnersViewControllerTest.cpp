#include "screens/social/PartnersViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/social/Partner.h"
#include "screens/social/PartnerCell.h"
#include "screens/social/PartnerPrizeCell.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/social/PartnersTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/WaitForQuiet.h"
#include "screens/framework/ShopNotifications.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Adds one helper to the shared partners fixture, so that a test can check the visible views and
// the selected section button in a single comparison instead of four visibility checks and a
// number.
class PartnersViewControllerTest : public PartnersTest {
protected:
    // The views a section shows, then the selected section button.
    static std::string sectionOf(const PartnersViewController& screen)
    {
        // The words are added in a fixed order and each visible view adds its own, so two sections
        // left showing at once give something like "partners invite 0" and fail the comparison,
        // just as a missing view does.
        std::string views;
        if (shown(screen.tableMyPartners()))
            views += "partners ";
        if (shown(screen.viewSendInvitation()))
            views += "invite ";
        // Received and sent invitations share this table and therefore this word; the number at
        // the end tells them apart, "invitations 2" for received and "invitations 3" for sent.
        if (shown(screen.tableGetPartners()))
            views += "invitations ";
        if (shown(screen.tablePrizes()))
            views += "prizes ";
        return views + std::to_string(screen.selectedSection());
    }
};

// A plain TEST without the fixture: a Partner is built straight from a Json record, so neither
// server nor window is needed.
TEST(PartnerRecordTest, ReadsNumbersAndTextsAndNamesAnInvitationByServerAndUser)
{
    // Level and state come as texts here and the other numbers as numbers, because the record has
    // to read both forms: "14" becomes 14, and "1" becomes the rejected state.
    Partner partner(Json{{"nivel", "14"}, {"division", 2}, {"id", 12345}, {"estado", "1"}, {"id_server", 3},
                         {"nombre", "Marta"}});
    EXPECT_EQ(partner.level(), 14);
    EXPECT_EQ(partner.division(), 2);
    EXPECT_EQ(partner.myId(), 12345);
    EXPECT_EQ(partner.state(), Partner::kRejected);
    EXPECT_EQ(partner.idServer(), 3);
    EXPECT_EQ(partner.name(), "Marta");
    EXPECT_EQ(partner.invitationIdentifier(), "3:12345");

    // A null name reads as an empty text, and an id of the wrong type or an absent server as 0, so
    // the identifier is still well formed: "0:0".
    Partner empty(Json{{"nombre", nullptr}, {"id", Json::array()}});
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.invitationIdentifier(), "0:0");
}

TEST_F(PartnersViewControllerTest, TheFinanceMenuAndTheNewspaperOpenTheScreenThatAsksForItsLists)
{
    // Queued before the screen opens, because opening is what sends the request. The steps of
    // openPartners are not reused here, since the way the screen gets opened is the thing under
    // test.
    server.server().enqueue("socios", "dame_datos", Answer::json(answer(twoPartners())));
    showTabBar();
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kPartners);
    advance(1.0);
    auto screen = KLViewController::isThisControllerAdded<PartnersViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(tabBar->selectedIndex(), PartnersViewController::kSelection);
    EXPECT_EQ(screen->getControllerName(), "Partners");
    auto requests = requestsAfter("socios", 1);
    // The form's "op" field names the operation; the first request after opening has to be the one
    // that fetches the lists.
    EXPECT_EQ(requests.front().form.at("op"), "dame_datos");
    EXPECT_EQ(screen->lblYourCode()->text(), kFanCode);
    EXPECT_EQ(screen->txtYourCode()->text(), "Your fan code");
    EXPECT_EQ(screen->arrayMyPartners().size(), 2u);
    EXPECT_EQ(screen->navigationItem()->prompt(), " ");

    // The count follows the user's partners wherever they change.
    UserManager::sharedManager().setFans(1234);
    // The expected text comes from the same formatter, so the test ties the label to the new count
    // without fixing which thousands separator is used.
    EXPECT_EQ(screen->lblSocios()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1234));

    // Opened again, the screen already in the stack comes back.
    Navigator::shared().openPartners();
    advance(1.0);
    // Compares the pointers, not just the presence of a partners screen: a second instance pushed
    // on the stack would fail here.
    EXPECT_EQ(KLViewController::isThisControllerAdded<PartnersViewController>(), screen);
    EXPECT_EQ(stackSize(PartnersViewController::kSelection),
              tabBar->getNavigationForSelection(PartnersViewController::kSelection)->viewControllers().size());
}

TEST_F(PartnersViewControllerTest, TheFirstAnswerShowsThePartnersOrTheInviteFormWhenThereAreNone)
{
    struct Case {
        Json partners;
        std::string shows;
        std::string title;
        std::string count;
    };
    // With two partners the list opens as section 0; with none the invite form opens as section 1,
    // and the count reads "0" instead of staying blank.
    for (const Case& c : {Case{twoPartners(), "partners 0", "Your partners", "2"},
                          Case{Json::array(), "invite 1", "Send an invitation", "0"}}) {
        SCOPED_TRACE(c.shows);
        auto screen = openPartners(answer(c.partners));
        ASSERT_TRUE(screen);
        EXPECT_EQ(sectionOf(*screen), c.shows);
        EXPECT_EQ(screen->txtCurrentSection()->text(), c.title);
        EXPECT_EQ(screen->lblSocios()->text(), c.count);
        // The user's own partner count is taken from the length of the list in the answer, so it
        // has to agree with both the label and the table's rows.
        EXPECT_EQ(UserManager::sharedManager().fans(), int(c.partners.size()));
        EXPECT_EQ(screen->tableMyPartners()->numberOfRowsInSection(0), int(c.partners.size()));
        // Leaves the screen so that the next round opens a new one that reads its own first
        // answer.
        tabBar->getNavigationForSelection(PartnersViewController::kSelection)->popToRootViewController(false);
        advance(1.0);
        // Without this the next openPartners, which waits for a total of one request, would be
        // satisfied by this round's request and could go on before the new answer had been read.
        server.server().clearRequests();
    }
}

TEST_F(PartnersViewControllerTest, ALinksCodeIsTypedIntoTheInviteFormAfterEveryAnswerEvenWithPartners)
{
    // Two partners alone would lead to "partners 0", as the previous test shows; the link's code
    // is what turns the result into the invite form.
    auto screen = openPartners(answer(twoPartners()), "KOLV-0777");
    ASSERT_TRUE(screen);
    EXPECT_EQ(sectionOf(*screen), "invite 1");
    EXPECT_EQ(screen->txtFieldFriendCode()->text(), "KOLV-0777");

    // A section change empties the field; a purchase in the shop while the
    // screen shows asks again, and the answer types the code in again.
    screen->goToSelection(PartnersViewController::kSectionPartners);
    EXPECT_EQ(screen->txtFieldFriendCode()->text(), "");
    // The answer is the same as the first one, so the return to the invite form and the refilled
    // field can come only from the code the screen still remembers.
    answerWith("dame_datos", answer(twoPartners()), [] {
        base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    });
    EXPECT_EQ(sectionOf(*screen), "invite 1");
    EXPECT_EQ(screen->txtFieldFriendCode()->text(), "KOLV-0777");
}

TEST_F(PartnersViewControllerTest, OnlyAShopPurchaseWhileTheScreenShowsAsksAgain)
{
    auto screen = openPartners(answer(twoPartners()));
    ASSERT_TRUE(screen);
    // Called directly to put the screen in its not-showing state while the test still holds it, so
    // that the notification finds an object that could answer but must not.
    screen->viewDidDisappear(false);
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    settle();
    // The single request is the one made on opening. Settling first gives an unwanted second
    // request the time to turn up.
    EXPECT_EQ(server.server().requestsFor("socios").size(), 1u);
}

TEST_F(PartnersViewControllerTest, ReceivedInvitationsPutABadgeOnTheInvitationsHeadingAndSetThePendingCount)
{
    // Five invitations with ids 100 to 104, each in state 0, which is the pending one; the badge,
    // the button's title and the user's pending count must all read five.
    Json five = Json::array();
    for (int i = 0; i < 5; ++i)
        five.push_back(partner(100 + i, 1, "Manager " + std::to_string(i), 1, 1, 0));
    auto screen = openPartners(answer(twoPartners(), five));
    ASSERT_TRUE(screen);
    auto badges = badgesOn(*screen->btnInvitations());
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0]->badgeText(), "5");
    EXPECT_DOUBLE_EQ(badges[0]->badgeScale(), 0.6);
    EXPECT_FALSE(badges[0]->isShining());
    // The badge sits exactly one badge width from the heading's left edge, so its position follows
    // the width it takes for its text.
    EXPECT_EQ(badges[0]->frame().x(), badges[0]->frame().width());
    EXPECT_EQ(badges[0]->frame().y(), 2);
    EXPECT_TRUE(shown(screen->btnNumInvitationReceivedInside()));
    EXPECT_EQ(screen->btnNumInvitationReceivedInside()->currentTitle(), "5");
    EXPECT_FALSE(shown(screen->btnNumInvitationsReceived()));
    EXPECT_EQ(UserManager::sharedManager().numPartnersRequest(), 5);

    // The second answer has no received invitations, so everything the first one set has to be
    // undone: the badge is removed rather than left reading "0", the inner button hides and the
    // pending count returns to 0.
    answerWith("dame_datos", answer(twoPartners()), [&] { screen->refreshController(); });
    EXPECT_TRUE(badgesOn(*screen->btnInvitations()).empty());
    EXPECT_FALSE(shown(screen->btnNumInvitationReceivedInside()));
    EXPECT_EQ(UserManager::sharedManager().numPartnersRequest(), 0);
}

TEST_F(PartnersViewControllerTest, AcceptAndRejectSendTheInvitationAsServerColonUser)
{
    // Id 12345 on server 3, which the accept request must send as "3:12345", server first.
    const Json received = Json::array({partner(12345, 3, "Paolo", 7, 6, 0)});
    auto screen = openPartners(answer(twoPartners(), received));
    ASSERT_TRUE(screen);
    screen->goToSelection(PartnersViewController::kSectionReceived);
    // The row is asked for after the change of section, because the same table also serves the
    // sent invitations, whose rows show a state button instead of accept and reject.
    auto row = std::dynamic_pointer_cast<PartnerCell>(screen->tableGetPartners()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_TRUE(shown(row->btnAccept()));
    EXPECT_TRUE(shown(row->btnReject()));
    EXPECT_FALSE(shown(row->btnState()));

    // The answer to an action carries complete lists that replace the old ones: one partner comes
    // back where two were held, so the size of 1 checked below proves the screen read this answer
    // rather than adding to its own list.
    answerWith("aceptar_invitacion", answer(Json::array({partner(12345, 3, "Paolo")})),
               [&] { press(*row->btnAccept()); });
    EXPECT_EQ(lastForm("socios").at("id_usuario"), "3:12345");
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Fans:Aceptada"}));
    // No invitation is left and there is a partner to show, so the screen moves from the received
    // section to the partners.
    EXPECT_EQ(sectionOf(*screen), "partners 0");
    EXPECT_EQ(screen->arrayMyPartners().size(), 1u);
}

TEST_F(PartnersViewControllerTest, EachActionLeadsToItsSectionOnceTheServerTookIt)
{
    // One pending invitation, reused as the whole received list: rejecting it empties the list,
    // while collecting a prize leaves it waiting.
    const Json one = Json::array({partner(12345, 3, "Paolo", 7, 6, 0)});
    const Json collectable = Json::array({prize("p2", shields(10), 100)});
    struct Case {
        const char* name;
        Json first;
        const char* op;
        Json after;
        std::string shows;
    };
    // The section reached depends on the lists in the answer as well as on the action. Rejecting
    // the last invitation leads to the partners if there are some and to the invite form if not;
    // collecting with an invitation still waiting leads to the received list, and sending leads to
    // the sent list.
    const std::vector<Case> cases = {
        {"reject the last with partners", answer(twoPartners(), one), "rechazar_invitacion", answer(twoPartners()),
         "partners 0"},
        {"reject the last without partners", answer(Json::array(), one), "rechazar_invitacion",
         answer(Json::array()), "invite 1"},
        {"collect with invitations waiting", answer(twoPartners(), one, Json::array(), collectable),
         "recoger_premio", answer(twoPartners(), one, Json::array(), collectable), "invitations 2"},
        {"send", answer(twoPartners()), "enviar_invitacion",
         answer(twoPartners(), Json::array(), Json::array({partner(9, 1, "New", 1, 0, 0)})), "invitations 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openPartners(c.first);
        ASSERT_TRUE(screen);
        const std::string op = c.op;
        // The screen's methods are called directly rather than through taps, because the cases are
        // about where an accepted answer leads; other tests cover the buttons.
        answerWith(op, c.after, [&] {
            if (op == "rechazar_invitacion")
                screen->rejectInvitation(screen->arrayReceived().front()->invitationIdentifier());
            else if (op == "recoger_premio")
                screen->collectPrize("p2");
            else
                screen->sendInvitationWithCode("KOLV-0001");
        });
        EXPECT_EQ(sectionOf(*screen), c.shows);
        tabBar->getNavigationForSelection(PartnersViewController::kSelection)->popToRootViewController(false);
        advance(1.0);
        server.server().clearRequests();
    }
}

TEST_F(PartnersViewControllerTest, ARefusedActionChangesNothingAndReportsNothing)
{
    auto screen = openPartners(answer(twoPartners(), Json::array({partner(12345, 3, "Paolo", 7, 6, 0)})));
    ASSERT_TRUE(screen);
    screen->goToSelection(PartnersViewController::kSectionReceived);
    // A refusal the status policy stops (1), and those it hands on to the
    // screen (100, 601-607): none of them is taken as accepted.
    for (int status : {1, 100, 601, 602, 603, 604, 605, 606, 607}) {
        SCOPED_TRACE(status);
        // The refused answer carries empty lists on purpose. Had the screen read them, the two
        // partners and the one invitation checked below would be gone.
        Json refused = answer(Json::array());
        refused["status"] = status;
        refused["mensaje"] = "Not now";
        answerWith("rechazar_invitacion", refused, [&] { screen->rejectInvitation("3:12345"); });
        EXPECT_TRUE(designEvents().empty());
        EXPECT_EQ(screen->arrayMyPartners().size(), 2u);
        EXPECT_EQ(screen->arrayReceived().size(), 1u);
        // The section must stay put too: with empty lists, an accepted answer would have led to
        // the invite form.
        EXPECT_EQ(sectionOf(*screen), "invitations 2");
    }
}

TEST_F(PartnersViewControllerTest, TheInviteFormSendsTheCodeAsTypedAndNothingWhenEmpty)
{
    auto screen = openPartners(answer(Json::array()));
    ASSERT_TRUE(screen);
    // An empty field must stop the send before any request is made, so after settling the total is
    // still the one request from opening.
    screen->txtFieldFriendCode()->setText("");
    press(*screen->btnSendInvitation());
    settle();
    EXPECT_EQ(server.server().requestsFor("socios").size(), 1u);

    // The first code is full of characters that have a meaning of their own in an encoded form, so
    // an unescaped "&" or "+" would reach the server changed or cut short. The second, 200 letters
    // long, shows that the field and the request don't shorten it.
    for (const std::string& code : {std::string("AB?C&D=1+2"), std::string(200, 'k')}) {
        // A sent invitation shows the sent list: the form is one section away.
        screen->goToSelection(PartnersViewController::kSectionInvite);
        screen->txtFieldFriendCode()->setText(code);
        answerWith("enviar_invitacion", answer(Json::array()), [&] { press(*screen->btnSendInvitation()); });
        EXPECT_EQ(lastForm("socios").at("op"), "enviar_invitacion");
        EXPECT_EQ(lastForm("socios").at("codigo_amigo"), code);
    }
    // One event for each of the two codes sent, and none for the earlier press with the empty
    // field.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Fans:Enviada", "Fans:Enviada"}));
}

TEST_F(PartnersViewControllerTest, TheSectionButtonsShowTheirListAndTheEmptyTexts)
{
    // One sent invitation for each state, in the order of the titles compared further down, so
    // each row can be checked by its index.
    const Json sent = Json::array({partner(1, 2, "Jonas", 5, 8, Partner::kPending),
                                   partner(2, 2, "Chloe", 17, 2, Partner::kRejected),
                                   partner(3, 4, "Sven", 12, 3, Partner::kAccepted)});
    auto screen = openPartners(answer(Json::array(), Json::array(), sent));
    ASSERT_TRUE(screen);
    const auto& buttons = screen->arraySectionButtons();
    ASSERT_EQ(buttons.size(), 5u);
    // This title comes from the shared "comun" texts, not from the "socios" group that supplies
    // the screen's other section texts.
    EXPECT_EQ(buttons[4]->currentTitle(), "Prizes");

    // A button's index in the array equals its section number, which is why the digit that
    // sectionOf adds matches the index pressed.
    press(*buttons[0]);
    EXPECT_EQ(sectionOf(*screen), "partners 0");
    EXPECT_EQ(screen->txtNoPartners()->text(), "No partners yet");
    press(*buttons[2]);
    EXPECT_EQ(sectionOf(*screen), "invitations 2");
    EXPECT_EQ(screen->txtCurrentSection()->text(), "Invitations received");
    EXPECT_EQ(screen->txtNoPartners()->text(), "No invitations");
    // The three sent invitations must not leak into the received list, though both use this table.
    EXPECT_EQ(screen->tableGetPartners()->numberOfRowsInSection(0), 0);

    press(*buttons[3]);
    // The empty-list text has to be cleared once there are rows, or "No invitations" from the
    // received section would remain with the three sent ones.
    EXPECT_EQ(screen->txtNoPartners()->text(), "");
    ASSERT_EQ(screen->tableGetPartners()->numberOfRowsInSection(0), 3);
    const std::vector<std::string> titles = {"Pending", "Rejected", "Accepted"};
    for (int i = 0; i < 3; ++i) {
        auto row = std::dynamic_pointer_cast<PartnerCell>(screen->tableGetPartners()->cellForRowAtIndexPath({0, i}));
        ASSERT_TRUE(row);
        EXPECT_TRUE(shown(row->btnState()));
        EXPECT_FALSE(shown(row->btnAccept()));
        EXPECT_EQ(row->btnState()->currentTitle(), titles[std::size_t(i)]);
    }
    press(*buttons[4]);
    EXPECT_EQ(sectionOf(*screen), "prizes 4");
    EXPECT_EQ(screen->txtCurrentSection()->text(), "Prizes");
}

TEST_F(PartnersViewControllerTest, DivisionsShowTheirOrdinalAndBadge)
{
    struct Case {
        int division;
        std::string text;
        std::string image;
    };
    // The ordinal follows the number, while the pictures are limited: 1 and 10 have their own, and
    // 12 and 999 share one. Zero and negative divisions give neither text nor picture, so no "0th
    // division" appears.
    for (const Case& c : {Case{1, "1st division", "divisionmini_1a.png"}, Case{10, "10th division", "divisionmini_10a.png"},
                          Case{12, "12th division", "divisionmini_Da.png"}, Case{999, "999th division", "divisionmini_Da.png"},
                          Case{0, "", ""}, Case{-3, "", ""}}) {
        SCOPED_TRACE(c.division);
        EXPECT_EQ(PartnerCell::divisionText(c.division), c.text);
        auto cell = PartnerCell::make(PartnerCell::kPartnerIdentifier);
        ASSERT_TRUE(cell);
        cell->fillWithPartner(std::make_shared<Partner>(partner(1, 1, "A", 4, c.division)), nullptr);
        EXPECT_EQ(cell->lblDivision()->text(), c.text);
        EXPECT_EQ(cell->lblLevel()->text(), "4");
        if (c.image.empty())
            EXPECT_FALSE(cell->imgDivision()->image());
        else
            EXPECT_EQ(PartnerCell::divisionImageName(c.division), c.image);
        // A row made for a partner, not for an invitation, offers nothing to accept, reject or
        // wait for.
        EXPECT_FALSE(shown(cell->btnAccept()));
        EXPECT_FALSE(shown(cell->btnState()));
    }
}

TEST_F(PartnersViewControllerTest, APartnersRowOpensTheirSheetAndItsChallengeEndsOnTheResultScreen)
{
    struct Sheet {
        int idRival, idTeam;
        bool fromTournament;
        Navigator::Challenged challenged;
    };
    std::vector<Sheet> sheets;
    // Replaces the navigator with one whose hooks record calls, so the test sees what the screen
    // asks for without opening the team sheet or the result screen.
    TestNavigator& league = TestNavigator::install();
    league.teamSheet = [&](int idRival, int idTeam, bool fromTournament, Navigator::Challenged c) {
        sheets.push_back({idRival, idTeam, fromTournament, std::move(c)});
    };
    std::vector<std::shared_ptr<MatchResults>> results;
    league.matchResults = 
        [&](const std::shared_ptr<MatchResults>& result, bool) { results.push_back(result); };

    auto screen = openPartners(answer(twoPartners()));
    ASSERT_TRUE(screen);
    // Shown beforehand so that the check after the selection proves the row closes it, rather than
    // finding it hidden from the start.
    screen->optionsView()->setHidden(false);
    // The row is selected and the screen's selection method then called by hand, which together
    // stand for a tap. Row 1 is the second partner, so the sheet must get id 20533 and not 20417.
    screen->tableMyPartners()->selectRowAtIndexPath(ui::IndexPath{0, 1}, false);
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableMyPartners(), {0, 1});
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].idRival, 20533);
    // The team is the user's own, set to 7 in SetUp, not one belonging to the partner.
    EXPECT_EQ(sheets[0].idTeam, 7);
    EXPECT_FALSE(sheets[0].fromTournament);
    EXPECT_FALSE(shown(screen->optionsView()));
    EXPECT_TRUE(screen->tableMyPartners()->indexPathForSelectedRow());
    // The highlight stays until the delay has run out; the extra hundredth of a second puts the
    // clock just past it, so the check doesn't depend on the exact boundary.
    advance(PartnersViewController::kDeselectDelay + 0.01);
    EXPECT_FALSE(screen->tableMyPartners()->indexPathForSelectedRow());

    auto result = std::make_shared<MatchResults>();
    // Plays the sheet's part by calling the callback it was given; the screen has to pass the same
    // result object on to the result screen.
    sheets[0].challenged(result);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], result);
}

TEST_F(PartnersViewControllerTest, BadListsAreSkippedAndAnAnswerWithoutListsKeepsThem)
{
    // One usable partner sits among a text, a number, a null and an empty array, and one usable
    // prize stands beside a 7. The received and sent lists aren't lists at all. Bad entries are
    // dropped one by one, and a value that isn't a list counts as empty.
    Json bad = answer(Json::array({partner(1, 1, "Kept"), "text", 4, nullptr, Json::array()}), "not a list",
                      5, Json::array({prize("p", shields(1), 10), 7}));
    auto screen = openPartners(bad);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->arrayMyPartners().size(), 1u);
    EXPECT_TRUE(screen->arrayReceived().empty());
    EXPECT_TRUE(screen->arraySended().empty());
    EXPECT_EQ(screen->arrayPrizes().size(), 1u);

    // Here "datos" itself is a text, so the answer names no lists, which is different from naming
    // empty ones: the partner and the prize already held must stay.
    answerWith("dame_datos", Json{{"status", 0}, {"datos", "none"}}, [&] { screen->refreshController(); });
    EXPECT_EQ(screen->arrayMyPartners().size(), 1u);
    EXPECT_EQ(screen->arrayPrizes().size(), 1u);
}

TEST_F(PartnersViewControllerTest, TheCodeFieldsKeyboardMovesTheScreenUpAndBackOnce)
{
    auto screen = openPartners(answer(Json::array()));
    ASSERT_TRUE(screen);
    // The resting position is read first, so the test checks the movement of 140 points and the
    // exact return, whatever height the screen starts at.
    const double top = screen->view()->frame().y();
    screen->txtFieldFriendCode()->becomeFirstResponder();
    // The keyboard's notifications are posted by hand after the change of focus, and a second is
    // then let pass so that the movement has ended before the frame is read.
    base::NotificationCenter::defaultCenter().post(ui::Keyboard::kWillShowNotification);
    advance(1.0);
    EXPECT_EQ(screen->view()->frame().y(), top - 140);
    screen->txtFieldFriendCode()->resignFirstResponder();
    base::NotificationCenter::defaultCenter().post(ui::Keyboard::kWillHideNotification);
    advance(1.0);
    EXPECT_EQ(screen->view()->frame().y(), top);
}

TEST_F(PartnersViewControllerTest, ACollectionIsReportedOnlyOnceTheServerGaveThePrize)
{
    // One prize of each kind: shields, cash, experience and an item. Each is at 100 percent, so
    // every row can be collected.
    const Json prizes = Json::array({prize("s", shields(10), 100), prize("c", {{"tipo", 2}, {"cantidad", 50000}}, 100),
                                     prize("x", {{"tipo", 5}, {"cantidad", 500}}, 100),
                                     prize("i", {{"tipo", 3}, {"cantidad", 1}, {"datos", Json::object()}}, 100)});
    auto screen = openPartners(answer(twoPartners(), Json::array(), Json::array(), prizes));
    ASSERT_TRUE(screen);
    screen->goToSelection(PartnersViewController::kSectionPrizes);
    ASSERT_EQ(screen->tablePrizes()->numberOfRowsInSection(0), 4);
    auto row = [&](int index) {
        return std::dynamic_pointer_cast<PartnerPrizeCell>(screen->tablePrizes()->cellForRowAtIndexPath({0, index}));
    };
    ASSERT_TRUE(row(0));
    ASSERT_TRUE(shown(row(0)->btnPickPrize()));

    // Nothing is reported while the answer is on its way.
    {
        // Holding the answers opens a gap between the request's arrival and its answer, in which
        // the test can see that the prize was asked for but not yet reported.
        auto hold = server.server().holdAnswers();
        server.server().enqueue("socios", "recoger_premio", Answer::json(answer(twoPartners(), Json::array(),
                                                                                Json::array(), prizes)));
        press(*row(0)->btnPickPrize());
        ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
        EXPECT_EQ(lastForm("socios").at("id_premio"), "s");
        EXPECT_TRUE(designEvents().empty());
        hold.release();
    }
    ASSERT_TRUE(runUntil([&] { return !designEvents().empty(); }, 10.0));
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Socios=10"}));

    // A refused collection reports nothing; cash, experience and items as
    // their kind says.
    for (int status : {2, 100, 601, 602, 603, 604, 605, 606, 607}) {
        SCOPED_TRACE(status);
        Json refused = answer(twoPartners());
        refused["status"] = status;
        screen->goToSelection(PartnersViewController::kSectionPrizes);
        answerWith("recoger_premio", refused, [&] { press(*row(1)->btnPickPrize()); });
        // The one event is the shields collection from before; a refusal must not add to it.
        EXPECT_EQ(designEvents().size(), 1u);
        // Whatever the refusal opened lies over the list and would take the next round's tap.
        closeWhatTheRefusalOpened();
    }
    for (int index : {1, 2, 3}) {
        screen->goToSelection(PartnersViewController::kSectionPrizes);
        // The last rows lie below the list's fold, as a player scrolls to them.
        screen->tablePrizes()->scrollToRowAtIndexPath({0, index}, ui::TableViewScrollPosition::Bottom, false);
        // The answer returns the same prizes, so the rows keep their indexes for the next round.
        answerWith("recoger_premio", answer(twoPartners(), Json::array(), Json::array(), prizes),
                   [&] { press(*row(index)->btnPickPrize()); });
    }
    // Four prizes were collected but three events are expected: the item reports nothing.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Socios=10", "Cash:Socios=50000", "Exp:Socios=500"}));
}

// A prize's "Recoger" tapped twice quickly collects once: the second
// request brought an error after the success.
TEST_F(PartnersViewControllerTest, TwoQuickTapsOnAPrizeCollectItOnce)
{
    const Json prizes = Json::array({prize("s", shields(10), 100)});
    auto screen = openPartners(answer(twoPartners(), Json::array(), Json::array(), prizes));
    ASSERT_TRUE(screen);
    screen->goToSelection(PartnersViewController::kSectionPrizes);
    auto cell = std::dynamic_pointer_cast<PartnerPrizeCell>(screen->tablePrizes()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    const std::size_t before = server.server().requestsFor("socios").size();
    // Two answers are queued, a success and then a refusal, so a second request would get the
    // refusal and show an error. The count of one further request and the absent error overlay
    // check the same thing from both ends.
    server.server().enqueue("socios", "recoger_premio", Answer::json(answer(twoPartners())));
    Json refused = answer(twoPartners());
    refused["status"] = 604;
    server.server().enqueue("socios", "recoger_premio", Answer::json(refused));
    // Needed here because the double tap doesn't go through press, which otherwise waits for
    // moving views to come to rest.
    finishAnimations();
    ASSERT_TRUE(doubleTapCentre(*window, *cell->btnPickPrize()));
    ASSERT_TRUE(waitForRequestsHandled());
    EXPECT_EQ(server.server().requestsFor("socios").size(), before + 1);
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Socios=10"}));
    finishAnimations();
    EXPECT_FALSE(std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay()));
}

TEST_F(PartnersViewControllerTest, PicturesOfTheSectionsForPeopleToLookAt)
{
    useRenderedPictures();
    // Local play's lists.
    showTabBar();
    // Opened without openPartners, which would queue an answer of its own in place of the lists
    // wanted for the pictures.
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<PartnersViewController>(
        PartnersViewController::kNibName);
    ASSERT_TRUE(screen);
    advance(1.0);
    ASSERT_TRUE(waitForRequests("socios", 1));
    settle();
    // Stops before any picture is taken if the lists didn't arrive, since the images themselves
    // are not compared here.
    ASSERT_FALSE(screen->arrayMyPartners().empty());
    advance(1.0);
    snapshot("partners_0_partners.png");
    for (int section : {1, 2, 3, 4}) {
        screen->goToSelection(section);
        settle();
        advance(1.0);
        snapshot("partners_" + std::to_string(section) + ".png");
    }
    screen->copyCode();
    settle();
    advance(1.0);
    snapshot("partners_share_overlay.png");
}

// On a tablet the screen and its partners' rows fill the tablet's width
// instead of a phone-sized corner, and a row's controls take their taps.
TEST_F(PartnersViewControllerTest, OnATabletTheScreenAndItsRowsAreDrawnAtTheTabletsSize)
{
    // The device and its screen are set before the window is made, so that the window and
    // everything opened in it take the tablet's size from the start.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    window = ui::Window::make();
    window->makeKeyAndVisible();
    auto screen = openPartners(answer(twoPartners()));
    ASSERT_TRUE(screen);
    // Frames are read straight afterwards, so any layout still waiting has to be carried out
    // first.
    window->layoutIfNeeded();
    EXPECT_EQ(screen->tableMyPartners()->frame().width(), 768);
    auto row = std::dynamic_pointer_cast<PartnerCell>(screen->tableMyPartners()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->frame().width(), 768);
    EXPECT_GT(row->lblName()->frame().width(), 200);
    EXPECT_GT(screen->lblYourCode()->frame().width(), 200);
}

// The prizes' rows are as tall as their cells on every device (a tablet's
// row is the tablet cell's 110 pt): a phone-sized row would cut a tablet
// prize's collect button in half.
TEST_F(PartnersViewControllerTest, OnEveryDeviceThePrizesRowsAreAsTallAsTheirCells)
{
    const Json prizes = Json::array({prize("s", shields(10), 100), prize("c", {{"tipo", 2}, {"cantidad", 50000}}, 100)});
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto screen = openPartners(answer(twoPartners(), Json::array(), Json::array(), prizes));
        ASSERT_TRUE(screen);
        screen->goToSelection(PartnersViewController::kSectionPrizes);
        auto& table = *screen->tablePrizes();
        ASSERT_EQ(table.numberOfRowsInSection(0), 2);
        const double wanted = each.idiom == device::UserInterfaceIdiom::Pad ? 110 : 64;
        for (int row : {0, 1}) {
            const gfx::Rect place = table.rectForRowAtIndexPath({0, row});
            EXPECT_EQ(place.height(), wanted);
            auto cell = std::dynamic_pointer_cast<PartnerPrizeCell>(table.cellForRowAtIndexPath({0, row}));
            ASSERT_TRUE(cell);
            const ui::View& pick = *cell->btnPickPrize();
            // The button's bounds are in its own coordinates and the row's rectangle in the
            // table's; converting them lets the edges be compared. On a phone, for example, a
            // button in the first row has to fit within that row's 64 points.
            const gfx::Rect button = pick.convertRectToView(pick.bounds(), &table);
            EXPECT_GE(button.minY(), place.minY());
            EXPECT_LE(button.maxY(), place.maxY());
        }
        tabBar->getNavigationForSelection(PartnersViewController::kSelection)->popToRootViewController(false);
        advance(1.0);
        server.server().clearRequests();
    }
}

// The code field keeps the space its device's interface file gives before
// the text: a tablet's is twice a phone's.
TEST_F(PartnersViewControllerTest, OnEveryDeviceTheCodeFieldKeepsTheDevicesSpaceBeforeItsText)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto screen = openPartners(answer(twoPartners()));
        // Checks both pointers before the field's left view is read, since going on with a null
        // one would crash the run instead of failing the test.
        ASSERT_TRUE(screen && screen->txtFieldFriendCode());
        const auto& space = screen->txtFieldFriendCode()->leftView();
        ASSERT_TRUE(space);
        EXPECT_EQ(space->frame().width(), each.idiom == device::UserInterfaceIdiom::Pad ? 20 : 10);
        // The space has to stay while the user types as well as when the field is empty, or the
        // text would jump sideways.
        EXPECT_EQ(screen->txtFieldFriendCode()->leftViewMode(), ui::TextFieldViewMode::Always);
        tabBar->getNavigationForSelection(PartnersViewController::kSelection)->popToRootViewController(false);
        advance(1.0);
        server.server().clearRequests();
    }
}

} // namespace
