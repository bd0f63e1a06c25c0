#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/base/Paths.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/screens/squad/CardListTaps.h"
#include "tests/support/DesignEvents.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The club tab's screens against the stand-in server: the tab bar with its
// headers, the request manager on the server with the status policy, the
// configuration loaded, game analytics recorded and the stores' opener
// recorded.
class SquadScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Touches go to the screens through the window.
        root->removeFromSuperview();
        AppNavigator::install();
        AppCardMakers::install();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        AppConfigManager::sharedManager().setIsLoaded(true);
        AppConfigManager::sharedManager().setMaxEmployeeLvl(10);
        AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        TestNavigator& market = TestNavigator::install();
        market.buyShields = [this](int buyType) { storesOpened.push_back(buyType); };
        UserManager::sharedManager().setIdTeam(7);
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        base::setResourcesDirectory({});
    }

    void resetSharedState() override
    {
        ScreenTest::resetSharedState();
        base::Installed<services::GameAnalytics>::replace(nullptr);
    }

    // Pictures for people to look at are drawn with the build's rendered
    // pictures when it has them (call before the screen opens).
    static void useRenderedPictures()
    {
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    // The window as it is now, written for people to look at.
    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        window->layoutIfNeeded();
        EXPECT_TRUE(ui::LayerRenderer::render(*window->layer(), window->bounds().size, 1, base::now())
                        ->writePNG(folder / name));
    }

    // Waits (real time, the main loop turning) until `count` requests of the
    // script arrived.
    bool waitForRequests(const std::string& script, std::size_t count)
    {
        return runUntil([&] { return server.server().requestsFor(script).size() >= count; }, 10.0);
    }
    // Every request answered and what its answer posted to the main thread
    // ran (a generous ceiling, never a fixed wait).
    void settle()
    {
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }
    std::map<std::string, std::string> lastForm(const std::string& script)
    {
        auto all = server.server().requestsFor(script);
        return all.empty() ? std::map<std::string, std::string>{} : all.back().form;
    }

    // The message overlays on the window, oldest first.
    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                found.push_back(message);
        return found;
    }
    std::shared_ptr<ErrorMessageOverlay> lastMessage() const
    {
        auto all = messages();
        return all.empty() ? nullptr : all.back();
    }
    std::string lastMessageText() const
    {
        auto message = lastMessage();
        return message && message->txtView() ? message->txtView()->text() : std::string();
    }
    void closeMessages()
    {
        for (const auto& message : messages())
            message->removeFromSuperview();
    }

    // Answers the last question on screen with its Yes or No button, tapped
    // once its zoom has run out; false when the tap did not reach the button.
    bool answerLastQuestion(bool yes)
    {
        auto question = lastMessage();
        if (!question)
            return false;
        finishAnimations();
        return tapAnswer(*window, *question, yes);
    }

    // The topmost footballer picker on the window, if any.
    std::shared_ptr<FootballerFilterOverlay> picker() const
    {
        const auto& views = window->subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (auto found = std::dynamic_pointer_cast<FootballerFilterOverlay>(*it))
                return found;
        return nullptr;
    }

    // Taps the card of footballer `id` in the picker's list, through the
    // window, and lets the card hand the touch on; false when no shown card
    // of his takes the tap.
    bool tapFootballerInPicker(FootballerFilterOverlay& picker, int id)
    {
        auto card = shownCardOf(*picker.tableView(), id);
        if (!card)
            return false;
        const bool reached = tapCentre(*window, *card);
        advance(FootballerCardView::kTouchDelay);
        return reached;
    }

    // The design events recorded, as "id=value".
    std::vector<std::string> designEvents() const { return ::designEvents(analytics->queuedEvents()); }

    TestServer server;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    std::vector<int> storesOpened;
};
