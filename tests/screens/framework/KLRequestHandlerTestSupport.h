/*
 * Prepares the shared managers for tests of the request handler and turns what a user would see,
 * or what the application would be asked to do, into plain values to compare. SetUp fills in texts
 * and settings and puts recorders in place of the application's entry points. A test then calls
 * handler() and reads appCalls, regenerations and shownMessage().
 */
#pragma once

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "screens/framework/KLRequestHandler.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/LoadingOverlay.h"
#include "tests/support/KeyWindowFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/viewclasses/TestScreenHost.h"

#include <memory>
#include <string>
#include <vector>

// A headless key window on the manual clock, fresh managers, the texts the
// messages show, and what the status policy asks of the application recorded.
class RequestHandlerTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        I18nManager::sharedManager().textsDownloaded(
            {{"error", {{"error_generico", "Something went wrong"}, {"msg_ko_dinero", "Not enough cash"},
                        {"msg_ko_escudos", "Not enough shields"}, {"msg_ko_energia", "No energy"}}},
             {"comun", {{"btn_aceptar", "Accept"}}},
             {"mi_cuenta", {{"no_borrar_tramposo", "Cheaters cannot leave"}}}},
            Json::array());
        AppConfigManager::sharedManager().setIsLoaded(true);
        // Starts as true, so a test can see the policy switch it off.
        AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
        // Made at start, as the program's wiring makes it.
        UserManager::sharedManager();
        recordApplicationCalls();
    }

    void resetSharedState() override
    {
        resetSharedObjects();
    }

    static KLRequestHandler& handler() { return *KLRequestHandler::sharedHandler(); }

    // The application delegate's panels and session restart, recorded.
    void recordApplicationCalls()
    {
        TestScreenHost& host = TestScreenHost::install();
        // The recorders capture this fixture and write to its fields, so they must not be called
        // once it is gone.
        host.maintenancePanel = [this](const Json& answer) {
            appCalls.push_back("maintenance:" + answer.value("titulo", ""));
        };
        host.loadingViewWithoutAnimation = [this] { appCalls.push_back("fakeView"); };
        host.loadingViewSpinnerStop = [this] { appCalls.push_back("stopFakeSpinner"); };
        host.obsoletePanel = [this](const Json&) { appCalls.push_back("obsolete"); };
        host.sessionRestart = [this] {
            // The setting is copied at the moment of the restart, because reading it afterwards
            // would not tell whether it changed before or after.
            backgroundAllowedAtRegeneration = AppConfigManager::sharedManager().allowBackgroundExecution();
            ++regenerations;
        };
    }

    // The message overlays on the window, oldest first.
    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        // The result shares ownership of the overlays, so a caller may remove them from the window
        // while going through it.
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                found.push_back(message);
        return found;
    }

    // "type:text" of the newest message ("custom" marks the footballer
    // message), or "" when none shows.
    std::string shownMessage() const
    {
        auto all = messages();
        if (all.empty())
            return "";
        const auto& top = all.back();
        const bool custom = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(top) != nullptr;
        // Status 3 gives "3:Not enough shields", for example. A "?" stands for an overlay without
        // a text view, which keeps it apart from one whose text is empty.
        return (custom ? "custom " : "") + std::to_string(top->type()) + ":" +
               (top->txtView() ? top->txtView()->text() : std::string("?"));
    }

    std::vector<std::string> appCalls;
    int regenerations = 0;
    // Starts as true, so a restart that never ran cannot pass for one with background execution
    // off.
    bool backgroundAllowedAtRegeneration = true;
};
