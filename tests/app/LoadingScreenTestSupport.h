#pragma once

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "app/KLLocalNotificationsSon.h"
#include "screens/framework/KLRequestHandler.h"
#include "app/LoadingFakeView.h"
#include "app/LoadingFakeViewDelegate.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "tests/support/viewclasses/TestScreenHost.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/KeyWindowFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/app/WindowTaps.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Records what the loading view asks of the application delegate, with the
// clock's time.
class RecordingLoadingDelegate : public LoadingFakeViewDelegate {
public:
    void hideLoadingFakeView() override { hideRequests.push_back(base::now()); }
    void loadingViewFinishedAnimation() override { ++finished; }
    std::vector<double> hideRequests;
    int finished = 0;
};

// A headless key window on the manual clock, fresh managers, the texts of
// the loading screen and the form, and a root view standing for the window's
// content.
class LoadingScreenTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        I18nManager::sharedManager().textsDownloaded(texts(), Json::array());
        AppConfigManager::sharedManager().setArrayPaises(Json::array({
            {{"abreviatura", "es"}, {"nombre", "España"}},
            {{"abreviatura", "fr"}, {"nombre", "France"}},
        }));
    }

    void TearDown() override
    {
        KeyWindowTest::TearDown();
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
        device::Screen::setMain(device::Screen::phone());
    }

    void resetSharedState() override
    {
        resetSharedObjects();
    }

    static Json texts()
    {
        return {
            {"comun",
             {{"reconectando", "Reconnecting"}, {"btn_login_facebook", "Social"}, {"btn_login_vsm", "Maker"},
              {"btn_login_anonimo", "New manager"}, {"acepto_terms_cond", "I accept"}, {"btn_aceptar", "Accept"},
              {"btn_cancelar", "Cancel"}}},
            {"mi_cuenta", {{"nombre_manager", "Manager name"}, {"pais_incorrecto", "Choose a country"}}},
            {"error",
             {{"entrenador_vacio", "Name missing"}, {"pais_incorrecto", "Country missing"},
              {"politica_ko", "Accept the terms"}, {"error_generico", "Something went wrong"}}},
        };
    }

    // A view shown in the window as the application delegate shows it.
    std::shared_ptr<LoadingFakeView> showLoadingView(bool animated = true)
    {
        auto view = LoadingFakeView::make();
        view->setDelegate(delegate);
        window->addSubview(view);
        view->showWithAnimation(animated);
        return view;
    }

    // The player's "new manager" login: the login buttons slide in (as when
    // the loading ends without a user) unless they are in place, and the
    // button is tapped at its middle through the window.
    void tapNewManager(LoadingFakeView& view)
    {
        if (view.btnLoginNone()->frame().x() >= view.bounds().width()) {
            view.showLoginButtons();
            advance(LoadingFakeView::kButtonsDuration);
        }
        EXPECT_TRUE(tapThroughWindow(*window, *view.btnLoginNone()));
    }

    // A resources folder whose edition plist has this edition number.
    void useEdition(int licence)
    {
        const std::filesystem::path source = base::resourcesDirectory();
        const std::filesystem::path resources = data.path() / "resources";
        std::filesystem::create_directories(resources);
        std::filesystem::create_directory_symlink(source / "interfaces", resources / "interfaces");
        std::error_code error;
        base::PropertyList::write(resources / AppConfigManager::kResourcePlistName,
                                  Json{{"licencia", licence}, {"url_game", "127.0.0.1:8080"}}, error);
        base::setResourcesDirectory(resources);
    }

    // The message overlays on the window, oldest first.
    std::vector<std::string> shownMessages() const
    {
        std::vector<std::string> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                found.push_back(message->txtView() ? message->txtView()->text() : "?");
        return found;
    }

    std::shared_ptr<RecordingLoadingDelegate> delegate = std::make_shared<RecordingLoadingDelegate>();
};
