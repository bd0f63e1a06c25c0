/*
 * Walks through the creation of a team from the home answer to the form sent to the server: entry
 * step or name, choice of club, presentation, accept. The tests move from step to step by looking
 * for the overlay now showing in the window, pressing its buttons and checking which club is
 * stored. The stored club is the state the steps share: it is written when a choice is made,
 * survives the back steps and is overwritten by the next choice. At the end the request received
 * by the local server shows what was really sent.
 */
#include "tests/screens/framework/HomeScreenTestSupport.h"

#include "Managers/FantasyTeam.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/RealTeam.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/NameYourTeamOverlay.h"
#include "screens/framework/SelectFranchiseOverlay.h"
#include "screens/framework/SelectGameModeOverlay.h"
#include "screens/framework/YourTeamPresentationOverlay.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using standin::Answer;

// The creation of a team in the multi-club edition, from the home answer
// that offers the clubs to the "usuario_select_team" the stand-in server
// receives over loopback; on the manual clock.
class CreationFlowThreadsTest : public HomeScreenTest {
protected:
    void SetUp() override
    {
        HomeScreenTest::SetUp();
        AppConfigManager::setResourcePlistOverride("licencia", 10001);
        VSMRequestManager& manager = VSMRequestManager::sharedManager();
        // Requests and pictures both go to the local server, and the status policy of the program
        // handles errors and the loading spinner, so its cover takes part in the tests.
        manager.setURLBase(server_.baseUrl());
        manager.setShowLog(false);
        manager.setErrorHandler(KLRequestHandler::sharedHandler());
        manager.setLoadingHandler(KLRequestHandler::sharedHandler());
        auto& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server_.baseUrl() + "cdn/");
        config.setDictCoorporativeTeams(RealTeam::makeDictionaryOfRealTeamsWithDictionary(
            {{"1", {{"nombre", "Kolvane FC"}}}, {"2", {{"nombre", "Atletico Ribera"}}}}));
        // The user has no team yet, which is the situation the creation steps are for.
        UserManager::sharedManager().setPlaying(0);
        UserManager::sharedManager().setForzeReloadDesktop(false);
        // The chosen club is written to this copy, so it has to exist before the first club is
        // stored.
        KLFranchiseManager::sharedManager().createEditableCopyOfIfNeeded();
        Json texts = screenTexts();
        texts["box"] = {{"paso", "Step"}, {"equipo_vacio", "Choose a club first"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    }

    standin::StandInServer& server() { return server_.server(); }

    // Until every request has ended and its answer has been handed over.
    void settle()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and reports its own failures as well.
        ASSERT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        // One more turn of the main loop runs what the last answer may have queued there.
        base::RunLoop::main().runOnce();
    }

    template <class T>
    std::shared_ptr<T> shown()
    {
        // An overlay on its way in or out must have arrived before it is judged. The type alone is
        // not enough: a hidden overlay can still be a child of the window, hence the question
        // whether it is showing.
        finishAnimations();
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view); overlay && overlay->isShowing())
                return overlay;
        return nullptr;
    }

    // A tap on the club `idTeam` of a collection step.
    template <class Overlay>
    void tapClub(Overlay& overlay, int idTeam)
    {
        // Calls the selection method directly and not through a touch, so nothing lying over the
        // collection gets in the way. An id that is not in the list does nothing, and the caller's
        // next check of the stored club then fails.
        const auto& clubs = overlay.dataSource();
        for (size_t row = 0; row < clubs.size(); ++row)
            if (clubs[row]->idTeam() == idTeam)
                overlay.collectionViewDidSelectItemAtIndexPath(*overlay.franchiseCollection(), {0, int(row)});
    }

    static int storedClub() { return KLFranchiseManager::storedFranchise(); }

    // The last "usuario_select_team" the server received, as a form.
    std::map<std::string, std::string> accept(YourTeamPresentationOverlay& presentation)
    {
        // Earlier requests are dropped so that waiting for one request means this one, and the
        // answer is queued before the press so that it is ready when the request arrives.
        server().clearRequests();
        server().enqueue("usuario_select_team", Answer::json({{"status", 0}, {"datos", Json::object()}}));
        presentation.terminarPress();
        EXPECT_TRUE(server().waitForRequests(1, 5.0));
        settle();
        const auto sent = server().requestsFor("usuario_select_team");
        // With nothing received, an empty form is returned, since back() needs a list with at
        // least one entry; the comparison in the test then fails with a readable message.
        return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
    }

    TestServer server_;
};

TEST_F(CreationFlowThreadsTest, AnOfficialClubTappedStaysStoredThroughABackStepAndTheOneConfirmedIsSent)
{
    // Both real and invented clubs are offered, which makes the entry step come first. With
    // invented clubs alone the flow starts at the name instead.
    fill({{"equipos_iniciales",
           {{"equipos_reales", {{{"id", 1}, {"name", "Kolvane FC"}}, {{"id", 2}, {"name", "Atletico Ribera"}}}},
            {"equipos_fantasy", {{{"id", 10001}, {"nombre", "Rovers"}}}}}}});
    auto mode = shown<SelectGameModeOverlay>();
    ASSERT_TRUE(mode);

    // A club tapped on the entry step is stored and presented at once.
    tapClub(*mode, 2);
    EXPECT_EQ(storedClub(), 2);
    auto presentation = shown<YourTeamPresentationOverlay>();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->lblNombreEquipo()->text(), "Atletico Ribera");
    EXPECT_FALSE(mode->isShowing());

    // Back to the entry step: the stored club stays.
    presentation->backPress();
    mode = shown<SelectGameModeOverlay>();
    ASSERT_TRUE(mode);
    EXPECT_EQ(storedClub(), 2);
    // The choice is kept twice, in the stored copy and in the manager's memory, and the back step
    // must leave both at 2.
    EXPECT_EQ(KLFranchiseManager::sharedManager().idFranchise(), 2);

    // The official-club button opens the collection of the real clubs.
    mode->elegirEquipo();
    auto clubs = shown<SelectFranchiseOverlay>();
    ASSERT_TRUE(clubs);
    EXPECT_EQ(clubs->dataSource().size(), 2u);
    // Unlike the entry step, this one only marks the tapped club; it takes the continue button to
    // overwrite the stored 2 with 1.
    tapClub(*clubs, 1);
    EXPECT_EQ(storedClub(), 2) << "a tap alone stores nothing";
    clubs->continuarPress();
    EXPECT_EQ(storedClub(), 1);
    presentation = shown<YourTeamPresentationOverlay>();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->lblNombreEquipo()->text(), "Kolvane FC");

    // The whole form is compared, so this also shows that no team name goes along with an official
    // club.
    EXPECT_EQ(accept(*presentation), (std::map<std::string, std::string>{{"id_franquicia", "1"}}));
    EXPECT_FALSE(presentation->isShowing());
}

// The presentation's accept tapped twice quickly sends the club once: two
// answers presented the welcome squad twice.
TEST_F(CreationFlowThreadsTest, TwoQuickTapsOnAcceptSendTheClubOnce)
{
    fill({{"equipos_iniciales",
           {{"equipos_reales", {{{"id", 1}, {"name", "Kolvane FC"}}, {{"id", 2}, {"name", "Atletico Ribera"}}}}}}});
    auto mode = shown<SelectGameModeOverlay>();
    ASSERT_TRUE(mode);
    tapClub(*mode, 2);
    auto presentation = shown<YourTeamPresentationOverlay>();
    ASSERT_TRUE(presentation);
    server().clearRequests();
    server().enqueue("usuario_select_team", Answer::json({{"status", 0}, {"datos", Json::object()}}));
    // A second answer stands ready, so that a second request, if one were sent, would be answered
    // like the first and show up in the count below.
    server().enqueue("usuario_select_team", Answer::json({{"status", 0}, {"datos", Json::object()}}));
    // The licences' map lies over the steps until it has shown its points.
    for (double waited = 0; !reachesAtCentre(*window, *presentation->btnTerminar()) && waited < 30; waited += 0.5)
        advance(0.5);

    tap(*presentation->btnTerminar());
    // The second finger comes at once, where the first was: it meets the
    // spinner's cover, there before any turn of the loop.
    const gfx::Point p = presentation->btnTerminar()->convertPointToView(
        presentation->btnTerminar()->bounds().center(), window.get());
    // The topmost view at that point no longer belongs to the presentation, so a touch there
    // cannot reach the accept button.
    EXPECT_FALSE(window->hitTest(p, nullptr)->isDescendantOfView(presentation.get()));
    // Sent to the window and not to the button, so that the window's own hit testing decides who
    // receives the second finger.
    window->sendTouch(ui::TouchPhase::Began, p);
    window->sendTouch(ui::TouchPhase::Ended, p);
    settle();
    EXPECT_EQ(server().requestsFor("usuario_select_team").size(), 1u);
    EXPECT_FALSE(presentation->isShowing());
}

TEST_F(CreationFlowThreadsTest, AnOwnClubIsNamedChosenAndSentWithItsName)
{
    fill({{"equipos_iniciales", {{"equipos_fantasy", {{{"id", 10001}, {"nombre", "Rovers"}},
                                                      {{"id", 10002}, {"nombre", "Wanderers"}}}}}}});
    auto naming = shown<NameYourTeamOverlay>();
    ASSERT_TRUE(naming) << "no real clubs: the name comes first";
    // The spaces around the name are deliberate: they are still there when the presentation shows
    // it below, so the name is not trimmed.
    naming->txtNombreEquipo()->setText("  Rayo FC ");
    naming->seguirPress();
    auto clubs = shown<SelectFranchiseOverlay>();
    ASSERT_TRUE(clubs);
    EXPECT_EQ(clubs->dataSource().size(), 2u);

    // Continue without a club: a message, nothing stored.
    clubs->continuarPress();
    auto message = shown<ErrorMessageOverlay>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->txtView()->text(), "Choose a club first");
    message->hide();
    // 0 stands for no stored club.
    EXPECT_EQ(storedClub(), 0);

    // A spinner is put in place by hand, so the check after the choice has something that can be
    // dropped.
    KLRequestHandler::sharedHandler()->setLoadingOverlay(LoadingOverlay::make());
    tapClub(*clubs, 10002);
    clubs->continuarPress();
    EXPECT_EQ(storedClub(), 10002);
    EXPECT_FALSE(KLRequestHandler::sharedHandler()->loadingOverlay()) << "the spinner showing the old club is dropped";
    auto presentation = shown<YourTeamPresentationOverlay>();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->lblNombreEquipo()->text(), "  Rayo FC ") << "an invented club shows the typed name";

    // Back to the clubs and back to the name: the stored club stays.
    presentation->backPress();
    clubs = shown<SelectFranchiseOverlay>();
    ASSERT_TRUE(clubs);
    clubs->atrasPress();
    naming = shown<NameYourTeamOverlay>();
    ASSERT_TRUE(naming);
    EXPECT_EQ(storedClub(), 10002);

    // The name is changed on the second pass. The form below carries "Rayo FC" without spaces, so
    // the latest name is sent and not the first one.
    naming->txtNombreEquipo()->setText("Rayo FC");
    naming->seguirPress();
    clubs = shown<SelectFranchiseOverlay>();
    ASSERT_TRUE(clubs);
    tapClub(*clubs, 10001);
    clubs->continuarPress();
    presentation = shown<YourTeamPresentationOverlay>();
    ASSERT_TRUE(presentation);
    // An invented club sends two fields, the typed name and the id, where an official club sends
    // the id alone.
    EXPECT_EQ(accept(*presentation),
              (std::map<std::string, std::string>{{"nombre_equipo", "Rayo FC"}, {"id_franquicia", "10001"}}));
    EXPECT_EQ(storedClub(), 10001);
    EXPECT_FALSE(presentation->isShowing());
}

} // namespace
