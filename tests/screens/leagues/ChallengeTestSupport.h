#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The league screens against the stand-in server over loopback: the tab bar
// with its headers, the request manager with the status policy, the manager
// 1234 of club 7 logged in.
class LeagueServerTest : public ScreenTest {
protected:
    static constexpr int kUserId = 1234;
    static constexpr int kUserTeam = 7;

    void SetUp() override
    {
        ScreenTest::SetUp();
        // Touches go to the screens, not to the overlays' empty root.
        root->removeFromSuperview();
        AppNavigator::install();
        AppCardMakers::install();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setShowLog(false);
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        requests.setLoadingHandler(KLRequestHandler::sharedHandler());
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        UserManager& user = UserManager::sharedManager();
        user.setUserId(std::to_string(kUserId));
        user.setIdTeam(kUserTeam);
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        base::setResourcesDirectory({});
    }

    standin::StandInServer& stand() { return server.server(); }

    // The answers in flight handed to the main thread, and what they started.
    void settle()
    {
        ASSERT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
        advance(1.0); // the spinner's delayed hide and its animation too
    }

    // The forms the server received for one op of a script, in order.
    std::vector<std::map<std::string, std::string>> forms(const std::string& script, const std::string& op)
    {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& request : server.server().requestsFor(script)) {
            auto it = request.form.find("op");
            if (it != request.form.end() && it->second == op)
                found.push_back(request.form);
        }
        return found;
    }

    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                found.push_back(message);
        return found;
    }
    void closeMessages()
    {
        for (const auto& message : messages())
            message->removeFromSuperview();
    }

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

    TestServer server;
};
