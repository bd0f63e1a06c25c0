/*
 * Checks how the shared request handler judges server answers and when it shows the loading
 * spinner. The tests call its callbacks directly, without a network, and read the outcome from the
 * message overlays on the window, the managers and the calls recorded by the fixture. A true
 * result from the policy means that the answer counts as an error. The spinner tests set a switch,
 * announce the start and end of downloads by script name and move the manual clock. The handler
 * and managers are shared objects, so the tests rely on starting with fresh ones.
 */
#include "tests/screens/framework/KLRequestHandlerTestSupport.h"

#include "Managers/KLFacebookManager.h"
#include "Managers/UserManager.h"

#include <gtest/gtest.h>

namespace {

using KLRequestHandlerTest = RequestHandlerTest;

TEST_F(KLRequestHandlerTest, OnlyTheStatusesThatReachCallersAreProcessed)
{
    for (int status : {0, 99, 100, 601, 602, 603, 604, 605, 606, 607})
        EXPECT_TRUE(KLRequestHandler::shouldProcessRequestWithErrorType(status)) << status;
    // The values 98, 101, 600 and 608 sit just outside the accepted groups 99 to 100 and 601 to
    // 607, so they catch a range check that is off by one.
    for (int status : {1, 2, 5, 22, 98, 101, 600, 608, -1, -5, -7, -8, -1000})
        EXPECT_FALSE(KLRequestHandler::shouldProcessRequestWithErrorType(status)) << status;
}

// Screens call the policy themselves on the main thread: the visible part
// then happens at once.
TEST_F(KLRequestHandlerTest, MainThreadCallShowsAtOnceAndJudges)
{
    // Status 3 brings no text of its own, so the message comes from the downloaded texts. Status
    // 99 shows the server's "mensaje" and is still no error: a message on screen does not by
    // itself mean that the request failed.
    EXPECT_TRUE(handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", 3}}));
    EXPECT_EQ(shownMessage(), "3:Not enough shields");
    EXPECT_FALSE(handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", 99}, {"mensaje", "Saved"}}));
    EXPECT_EQ(shownMessage(), "99:Saved");
}

// A list, a text and null are errors without a message, while an object lacking a usable status
// passes as no error. A number in text form is converted, so "3" acts like 3. An unknown number
// falls back to message type 1, with the generic text unless the answer brings its own.
TEST_F(KLRequestHandlerTest, BadAnswersFollowTheirPathsWithoutCrashing)
{
    struct Case {
        const char* name;
        Json answer;
        bool isError;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a list", Json::array({{{"status", 1}}}), true, ""},
        {"a text", Json("status"), true, ""},
        {"null", Json(nullptr), true, ""},
        {"no status", Json{{"datos", 1}}, false, ""},
        {"status as a number text", Json{{"status", "3"}}, true, "3:Not enough shields"},
        {"status as a word", Json{{"status", "ok"}}, false, ""},
        {"status null", Json{{"status", nullptr}}, false, ""},
        {"unknown status", Json{{"status", 4242}}, true, "1:Something went wrong"},
        {"unknown status with a text", Json{{"status", -3}, {"mensaje", "Try later"}}, true, "1:Try later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A message left by an earlier case would be read as the result of a case that shows
        // nothing. messages() returns its own list, so removing views from the window does not
        // disturb this loop.
        for (const auto& message : messages())
            message->removeFromSuperview();
        EXPECT_EQ(handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(c.answer), c.isError);
        EXPECT_EQ(shownMessage(), c.shown);
    }
}

// The message overlay has nothing of its own for status 5: the user sees the
// generic message (the server's text when it sent one) and the caller is not
// called.
TEST_F(KLRequestHandlerTest, StatusFiveShowsTheGenericMessage)
{
    // The message has type 1 although the status is 5, which shows that the fallback was taken.
    EXPECT_TRUE(handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", 5}}));
    EXPECT_EQ(shownMessage(), "1:Something went wrong");
    EXPECT_TRUE(handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", 5}, {"mensaje", "No"}}));
    EXPECT_EQ(shownMessage(), "1:No");
}

// An answer its caller took without default handling comes back to be
// applied and judged; the policy's own check only judges and shows, so an
// answer the request manager applied already is not applied twice.
TEST_F(KLRequestHandlerTest, AnAnswerHandedBackIsAppliedBeforeThePolicyShowsIt)
{
    int budgetSets = 0;
    // Counts the notifications next to reading the value, so the test can expect exactly one from
    // checkAnswer and none from the policy's own check.
    auto counting = UserManager::sharedManager().observe("budget", [&](const std::string&) { budgetSets++; });

    EXPECT_TRUE(KLRequestHandler::checkAnswer({{"status", 3}, {"usuario", {{"id", "9"}, {"presupuesto", 700}}}}));
    EXPECT_EQ(shownMessage(), "3:Not enough shields");
    EXPECT_EQ(UserManager::sharedManager().budget(), 700);
    EXPECT_EQ(budgetSets, 1);

    // The 900 must not arrive: this call judges the answer but leaves the user's data alone, so
    // the budget stays at 700.
    handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(
        {{"status", 0}, {"usuario", {{"id", "9"}, {"presupuesto", 900}}}});
    EXPECT_EQ(UserManager::sharedManager().budget(), 700);
    EXPECT_EQ(budgetSets, 1);
}

// Records are added to those of earlier answers and do not replace them. The second answer's
// record therefore comes third, and the count of 3 holds only if the manager started empty.
TEST_F(KLRequestHandlerTest, PublicationsAreStoredInOrder)
{
    handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(
        {{"status", 0}, {"publicar", Json::array({{{"tipo", 1}}, {{"tipo", 2}}})}});
    handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", 0}, {"publicar", {{"tipo", 3}}}});
    const auto& publications = KLFacebookManager::sharedManager().arrayPublications();
    ASSERT_EQ(publications.size(), 3u);
    EXPECT_EQ(publications[0].type(), 1);
    EXPECT_EQ(publications[1].type(), 2);
    EXPECT_EQ(publications[2].type(), 3); // a single record counts as a list of one
}

TEST_F(KLRequestHandlerTest, ApplicationStatusesReachTheApplicationDelegate)
{
    handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -1}, {"titulo", "Paro"}});
    handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -6}});
    handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -7}});
    // Three answers lead to four recorded calls, and comparing the whole list fixes their order as
    // well as their number.
    EXPECT_EQ(appCalls, (std::vector<std::string>{"maintenance:Paro", "fakeView", "stopFakeSpinner", "obsolete"}));

    EXPECT_TRUE(handler().requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -5}}));
    EXPECT_EQ(regenerations, 1);
    // The flag is read inside the restart, so false here means that background execution was
    // switched off before the restart began, not after it.
    EXPECT_FALSE(backgroundAllowedAtRegeneration);
    // An empty result means that no message is on the window, so the three earlier statuses left
    // none behind either.
    EXPECT_EQ(shownMessage(), "");
}

// ---- spinner

TEST_F(KLRequestHandlerTest, SpinnerShowsOnlyOnceSwitchedOn)
{
    // While the switch is off, a download does not even build the overlay. The first download
    // after it is switched on builds it and puts it on the key window.
    handler().requestManagerWillBeginDownloadingDataOfRequestPHPName("liga");
    EXPECT_FALSE(handler().loadingOverlay());

    handler().setShowLoadingOverlay(true);
    handler().requestManagerWillBeginDownloadingDataOfRequestPHPName("liga");
    auto spinner = handler().loadingOverlay();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isShowing());
    EXPECT_EQ(spinner->superview().get(), window.get());

    // The overlay does not go at once: it still shows 0.4 s after the end of the download and is
    // gone at 0.5 s.
    handler().requestManagerDidEndDownloadingDataOfRequestPHPName("liga");
    advance(0.4);
    EXPECT_TRUE(spinner->isShowing());
    advance(0.1);
    EXPECT_FALSE(spinner->isShowing());

    // One overlay serves every request.
    handler().requestManagerWillBeginDownloadingDataOfRequestPHPName("retos");
    EXPECT_EQ(handler().loadingOverlay(), spinner);
    EXPECT_TRUE(spinner->isShowing());
}

TEST_F(KLRequestHandlerTest, MarkedScriptShowsNoSpinnerOnceAndLeavesAnotherRequestsSpinner)
{
    handler().setShowLoadingOverlay(true);
    handler().dontShowSpinnerOnNextRequest("usuario_refresh");

    handler().requestManagerWillBeginDownloadingDataOfRequestPHPName("usuario_refresh");
    EXPECT_FALSE(handler().loadingOverlay());

    handler().requestManagerWillBeginDownloadingDataOfRequestPHPName("liga");
    auto spinner = handler().loadingOverlay();
    ASSERT_TRUE(spinner);
    // The mark must still count when the marked download ends. Otherwise this call would hide the
    // spinner that "liga" put up, and it is the end call that leaves the list empty.
    handler().requestManagerDidEndDownloadingDataOfRequestPHPName("usuario_refresh");
    advance(1.0);
    EXPECT_TRUE(spinner->isShowing());
    EXPECT_TRUE(handler().arrayRequestsWithoutSpinner().empty());

    // Only once: its next download shows and hides the spinner as any other.
    handler().requestManagerDidEndDownloadingDataOfRequestPHPName("usuario_refresh");
    advance(0.5);
    EXPECT_FALSE(spinner->isShowing());
}

// With the spinner switched off, the end of a download does not use up the mark, so the name stays
// listed.
TEST_F(KLRequestHandlerTest, NameMarkedWhileTheSpinnerIsOffWaitsInTheList)
{
    handler().dontShowSpinnerOnNextRequest("usuario_refresh");
    handler().requestManagerDidEndDownloadingDataOfRequestPHPName("usuario_refresh");
    EXPECT_EQ(handler().arrayRequestsWithoutSpinner(), std::vector<std::string>{"usuario_refresh"});
}

TEST_F(KLRequestHandlerTest, DroppedSpinnerIsBuiltAfresh)
{
    handler().setShowLoadingOverlay(true);
    handler().requestManagerWillBeginDownloadingDataOfRequestPHPName("liga");
    // Holding on to the old overlay keeps its address in use, so two different pointers prove that
    // a new object was built.
    auto first = handler().loadingOverlay();
    handler().setLoadingOverlay(nullptr);
    handler().drawLoadingOverlay();
    ASSERT_TRUE(handler().loadingOverlay());
    EXPECT_NE(handler().loadingOverlay(), first);
}

// The address and the answer are kept exactly as the texts handed in, including the query part of
// the address.
TEST_F(KLRequestHandlerTest, KeepsTheLastRequestAndAnswer)
{
    handler().requestManagerFinishedProcessingRequest("http://x/liga.php?a=1", "{\"status\":0}");
    EXPECT_EQ(handler().lastRequest(), "http://x/liga.php?a=1");
    EXPECT_EQ(handler().lastResponse(), "{\"status\":0}");
}

} // namespace
