#include "Libraries/VSMRequestManager.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/NewsPaperView.h"
#include "tests/screens/framework/KLRequestHandlerTestSupport.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using standin::Answer;

// The more menu's road: "noticias" asked of the stand-in server over
// loopback, through the status policy as in the program.
class NewsPaperViewThreadsTest : public RequestHandlerTest {
protected:
    void SetUp() override
    {
        RequestHandlerTest::SetUp();
        I18nManager::sharedManager().textsDownloaded(
            {{"error", {{"error_generico", "Something went wrong"}}},
             {"comun", {{"btn_aceptar", "Accept"}, {"ir", "Go"}}},
             {"noticias", {{"sin_noticias", "No news today"}}}},
            Json::array());
        // The manager is shared by the whole process, so it is set up after the base fixture has
        // run. One handler serves as both error and loading handler, which puts the status policy
        // between the answer and the paper.
        VSMRequestManager& manager = VSMRequestManager::sharedManager();
        manager.setURLBase(testServer_.baseUrl());
        manager.setShowLog(false);
        manager.setErrorHandler(KLRequestHandler::sharedHandler());
        manager.setLoadingHandler(KLRequestHandler::sharedHandler());
    }

    // Asks for the news and waits until the answer has been handled.
    std::shared_ptr<NewsPaperView> loadNews()
    {
        auto paper = NewsPaperView::make();
        // The server's count grows over a test's rounds, so the wait is for one request more than
        // before the call.
        const std::size_t before = server().requestCount();
        paper->showAndLoadNews();
        EXPECT_TRUE(server().waitForRequests(before + 1, 5.0));
        // A request that has reached the server is not yet an answered one, so a second wait lasts
        // until none is pending. The extra turn of the main loop then runs work still queued
        // there.
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
        advance(0.35);
        return paper;
    }

    // Looks through the window itself, so a paper is found whoever holds it.
    bool paperOnWindow() const
    {
        for (const auto& view : window->subviews())
            if (std::dynamic_pointer_cast<NewsPaperView>(view))
                return true;
        return false;
    }

    standin::StandInServer& server() { return testServer_.server(); }
    TestServer testServer_;
};

// Entries with a title and a type only: news(2) gives "News 0" and "News 1".
Json news(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"titulo", "News " + std::to_string(i)}, {"tipo", 1}});
    return list;
}

TEST_F(NewsPaperViewThreadsTest, AnAnswerWithNewsShowsThePaper)
{
    server().enqueue("noticias", Answer::json({{"status", 0},
                                              {"datos", {{"noticias", news(2)}, {"banner", {{"tipo", 3}}}}}}));
    auto paper = loadNews();
    const auto requests = server().requestsFor("noticias");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form.count("op"), 0u);
    EXPECT_TRUE(paper->isShowing());
    EXPECT_EQ(paper->numberOfPages(), 2);
    EXPECT_EQ(paper->pageControl()->numberOfPages(), 2);
    // The banner's type is read even though it came without a picture.
    EXPECT_EQ(paper->myBanner().type(), 3);
    EXPECT_EQ(shownMessage(), "");
}

struct AnswerCase {
    const char* name;
    Answer answer;
    const char* message; // the newest message shown, "" for none
};

// Anything but news shows no paper; a status that reaches the paper shows
// "no news", the others only what the status policy shows.
TEST_F(NewsPaperViewThreadsTest, AnswersWithoutNewsShowNoPaper)
{
    // The answers with status 99 and status 1 do carry a news entry, so there it is the status
    // that keeps the paper away and not a lack of news.
    const AnswerCase cases[] = {
        {"empty list", Answer::json({{"status", 0}, {"datos", {{"noticias", Json::array()}}}}), ""},
        {"no datos", Answer::json({{"status", 0}}), ""},
        {"list of garbage", Answer::json({{"status", 0}, {"datos", {{"noticias", Json::array({1, "x"})}}}}), ""},
        {"noticias not a list", Answer::json({{"status", 0}, {"datos", {{"noticias", "x"}}}}), ""},
        {"status 99", Answer::json({{"status", 99}, {"mensaje", "Later"}, {"datos", {{"noticias", news(1)}}}}),
         "1:No news today"},
        {"status 604", Answer::json({{"status", 604}}), "1:No news today"},
        {"status 1", Answer::json({{"status", 1}, {"mensaje", "Refused"}, {"datos", {{"noticias", news(1)}}}}),
         "1:Refused"},
        {"not JSON", Answer::raw(200, "text/html", "<html>oops</html>"), "1:Something went wrong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().enqueue("noticias", c.answer);
        loadNews();
        EXPECT_FALSE(paperOnWindow());
        EXPECT_EQ(shownMessage(), c.message);
        // Left standing, a message would be read as the result of the next round, where "" may be
        // expected.
        for (const auto& message : messages())
            message->removeFromSuperview();
        // The generic error is given once per 10 s.
        advance(11);
    }
}

} // namespace
