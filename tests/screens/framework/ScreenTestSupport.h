#pragma once

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "screens/framework/GameKitHelper.h"
#include "Managers/I18nManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "platform/device/Device.h"
#include "platform/device/StoreStandIn.h"
#include "platform/device/Screen.h"
#include "platform/services/BetaReporting.h"
#include "platform/services/MediatedBannerNetwork.h"
#include "platform/services/SessionBannerNetwork.h"
#include "platform/ui/Button.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarController.h"
#include "screens/framework/RootViewController.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/support/viewclasses/TestScreenHost.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The application's screens as the application delegate sets them up: the
// tab bar controller with the home screen as the window's root, the two
// header bars in its view (the small one the master), and the delegate's
// header choice recorded. On the manual clock; nothing else installed.
class ScreenTest : public OverlayTest {
protected:
    void SetUp() override
    {
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "Linux", "8.0", "phone"));
        device::Screen::setMain(device::Screen::phone());
        OverlayTest::SetUp();
        I18nManager::sharedManager().textsDownloaded(screenTexts(), Json::array());
        TestScreenHost& host = TestScreenHost::install();
        host.tabBar = [this] { return tabBar; };
        host.header = [this] { return header; };
        host.headerChoice = [this](bool full) { headerChoices.push_back(full ? "full" : "small"); };
    }

    void TearDown() override
    {
        tabBar.reset();
        header.reset();
        fullHeader.reset();
        home.reset();
        OverlayTest::TearDown();
    }

    static Json screenTexts()
    {
        Json texts = OverlayTest::texts();
        texts["seccion"] = {{"inicio", "Home"},       {"equipo", "Club"},   {"finanzas", "Finances"},
                            {"tienda", "Shop"},       {"socios", "Partners"}, {"mas", "More"},
                            {"contratar_empleado", "Hire"}, {"sprints", "Sprints"}};
        texts["comun"]["mas"] = "More";
        texts["cabecera_iphone"] = {{"nivel", "Level"}};
        texts["shieldcash"] = {{"msg_wait_retrieving_products", "Wait for the store"}};
        return texts;
    }

    // The tab bar controller on the window with its headers, as after login.
    void showTabBar()
    {
        home = std::make_shared<RootViewController>();
        tabBar = KLTabBarController::make(home);
        window->setRootViewController(tabBar);
        fullHeader = Kolvane::makeViewWithNibName<HeaderView>("HeaderFullView");
        header = Kolvane::makeViewWithNibName<HeaderView>("HeaderView");
        tabBar->view()->addSubview(fullHeader);
        tabBar->view()->addSubview(header);
        advance(1.0);
    }

    // Taps the home menu's entry whose title is the section text
    // `reference`, through the window, once the menu has come in; an entry
    // that has a switch in the user's "inicio" sections is switched on
    // first. False when the tap does not reach it.
    bool tapHomeEntry(const std::string& reference, bool switched = false)
    {
        if (switched) {
            UserManager& user = UserManager::sharedManager();
            Json sections = user.section_buttons().is_object() ? user.section_buttons() : Json::object();
            if (!sections["inicio"].is_object())
                sections["inicio"] = Json::object();
            sections["inicio"][reference] = 1;
            user.setSection_buttons(sections);
            home->drawButtons();
        }
        finishAnimations();
        const std::string title = I18nManager::getTextWithSection("seccion", reference);
        const auto& titles = home->menuTitles();
        const auto found = std::find(titles.begin(), titles.end(), title);
        const auto index = std::size_t(found - titles.begin());
        if (found == titles.end() || index >= home->arrayButtons().size())
            return false;
        return tap(*home->arrayButtons()[index]);
    }

    std::size_t stackSize(int tab) const { return tabBar->getNavigationForSelection(tab)->viewControllers().size(); }

    std::shared_ptr<RootViewController> home;
    std::shared_ptr<KLTabBarController> tabBar;
    std::shared_ptr<HeaderView> header;
    std::shared_ptr<HeaderView> fullHeader;
    std::vector<std::string> headerChoices;
};
