#pragma once

#include "app/KolvaneAppDelegateiPhone.h"

#include "Managers/AppConfigManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/LaunchOptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GameKitHelper.h"
#include "server/Fixtures.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The application delegate's tests: the edition delegate launched against
// the stand-in server on the manual clock, the composition root installed.

using standin::Answer;

// The edition delegate with the loading view's steps written down.
class RecordingDelegate : public KolvaneAppDelegateiPhone {
public:
    std::vector<std::string> steps;
    std::vector<Json> panels;

protected:
    void loadingViewStep(const std::string& step, const Json& answer) override
    {
        steps.push_back(step);
        if (step == "showMaintenance" || step == "showObsolete")
            panels.push_back(answer);
        KolvaneAppDelegateiPhone::loadingViewStep(step, answer);
    }
};

inline bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

class AppDelegateTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        resetSharedState();
        LaunchOptions options;
        options.server = "127.0.0.1:" + std::to_string(testServer.server().port());
        LaunchOptions::setCurrent(options);
        installCoreWiring();
    }

    void TearDown() override
    {
        delegate.reset();
        resetSharedState();
        MainLoopTest::TearDown();
    }

    static void resetSharedState()
    {
        resetSharedObjects();
    }

    standin::StandInServer& server() { return testServer.server(); }

    void launch()
    {
        delegate = std::make_shared<RecordingDelegate>();
        ui::Application::shared().setDelegate(delegate);
        ui::Application::shared().launch();
    }

    // Launches and lets the road run until `done` holds.
    bool launchUntil(const std::function<bool()>& done)
    {
        launch();
        advance(KolvaneAppDelegate::kLoadCoreDelay);
        return runUntil(done, 20.0);
    }

    bool loggedIn() const { return UserManager::sharedManager().userId().has_value(); }

    // The configuration fixture's answer with changes. Its addresses (the
    // content network's pictures, the web pages) are this test's server:
    // a test never looks a host name up, and leaves no look-up running when
    // it ends.
    Json configurationAnswer(const std::function<void(Json&)>& change = {}) const
    {
        auto fixture =
            standin::lookUpFixture(standin::defaultFixturesDir(), "app_configuration", "", testServer.baseUrl());
        Json answer = fixture.answer;
        if (change)
            change(answer);
        return answer;
    }

    // The game scripts asked, in order (pictures and the push registration
    // left out).
    std::vector<std::string> scripts()
    {
        std::vector<std::string> names;
        for (const auto& request : testServer.server().requests())
            if (!request.script.empty() && request.script != "apns")
                names.push_back(request.script);
        return names;
    }

    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        if (!delegate || !delegate->window())
            return found;
        for (const auto& view : delegate->window()->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                found.push_back(message);
        return found;
    }

    std::string lastMessage() const
    {
        auto all = messages();
        if (all.empty())
            return "";
        return std::to_string(all.back()->type()) + ":" + all.back()->txtView()->text();
    }

    TempDataDir data;
    TestServer testServer;
    std::shared_ptr<RecordingDelegate> delegate;
};
