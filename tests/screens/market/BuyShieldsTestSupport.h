/*
 * Puts the store overlay on a test window with fixture data and drives it step by step. SetUp
 * points the shared managers at the fixture's own server and at recording services; a test can
 * then price the products, open a store, tap a page's buy button, let the purchase settle and read
 * back the requests, messages or design events. Timed steps move with advance, while answers from
 * the server are polled for with runUntil, so a step that involves both needs both. The managers
 * are shared by the whole process, so what a test installs has to be taken out again afterwards.
 */
#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/device/StoreStandIn.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/LocalOfferWall.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TextView.h"
#include "server/Fixtures.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/market/BuyShieldsCell.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/DesignEvents.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/viewclasses/MessageRecordingScreens.h"
#include "tests/support/BuildPaths.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The shields and cash store against the stand-in server and the store
// stand-in: the request manager on the server with the status policy, the
// configuration's packs priced by the store, game analytics and the offer
// wall recorded, the market's openers installed.
class BuyShieldsTest : public ScreenTest {
protected:
    static constexpr int kStartShields = 40; // the stand-in user's
    static constexpr int kStartBudget = 150000;

    void SetUp() override
    {
        // The base set-up runs first, so that the settings below are layered over it and not
        // undone by it.
        ScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setShowLog(false);
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        auto& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        config.setEscudosOferta(50);
        config.setEscudosGratisOferta(25);
        config.setIAPPproductInformation(configurationPacks());
        // Each test gets new recorders, so events from an earlier test cannot be counted. The
        // fixture keeps its own pointer to them because designEvents reads the recorder directly,
        // not through the installed service.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        offerWall = std::make_shared<services::LocalOfferWall>();
        base::Installed<services::OfferWall>::replace(offerWall);
        I18nManager::sharedManager().textsDownloaded(storeTexts(), Json::array());

        UserManager& user = UserManager::sharedManager();
        user.setIdTeam(1);
        user.setUserId(std::string("u-77"));
        user.setShields(kStartShields);
        user.setBudget(kStartBudget);

        MessageRecordingScreens::install(storeMessages);
    }

    void TearDown() override
    {
        // A request still running could answer into screens and managers that the base tear-down
        // is taking apart, so the requests are waited for first.
        settle();
        ScreenTest::TearDown();
        // useRenderedPictures may have changed this directory, which is not a member of the
        // fixture and would carry over to the next test.
        base::setResourcesDirectory({});
    }

    void resetSharedState() override
    {
        // The base reset comes first, then the two services that SetUp installed are removed. The
        // recorders themselves live on as long as the fixture's pointers hold them.
        ScreenTest::resetSharedState();
        base::Installed<services::GameAnalytics>::replace(nullptr);
        base::Installed<services::OfferWall>::replace(nullptr);
    }

    static Json storeTexts()
    {
        // Starts from the common screen texts. The shieldcash and oferta_principiante sections are
        // set whole, but comun is filled key by key so that its other entries stay.
        Json texts = screenTexts();
        texts["shieldcash"] = {{"msg_wait_retrieving_products", "Wait for the store"},
                               {"comprar_escudos", "Buy shields"},
                               {"comprar_cash", "Buy cash"},
                               {"escudos_gratis", "Free shields"},
                               {"popular", "Popular!"},
                               {"puede_tardar", "It may take a while"},
                               {"wac_pago_completado", "Thank you!"}};
        texts["comun"]["gratis"] = "free";
        texts["comun"]["escudos"] = "Shields";
        texts["comun"]["presupuesto"] = "Budget";
        texts["comun"]["continuar"] = "Continue";
        texts["oferta_principiante"] = {{"titulo", "Beginner offer"},
                                        {"no_puedes", "Don't miss it"},
                                        {"antes_de", "Buy %d shields in time"},
                                        {"regalamos", "and get %d more"}};
        return texts;
    }

    static Json configurationPacks()
    {
        // The fixture must hold both config and config_carrito: the lookup runs on a const object,
        // which cannot add a missing key.
        const auto config = standin::lookUpFixture(standin::defaultFixturesDir(), "app_configuration", "", "");
        return config.answer["config"]["config_carrito"];
    }
    static Json fixturePacks(const std::string& tipo)
    {
        // Here tipo is the last lookup argument and picks which list of the same dame_datos
        // operation is answered.
        return standin::lookUpFixture(standin::defaultFixturesDir(), "shieldcash", "dame_datos", "", tipo).answer;
    }

    static StoreKitManager& store() { return StoreKitManager::sharedStoreKitManager(); }
    static device::StoreStandIn& storeStandIn() { return device::StoreStandIn::shared(); }

    // The store prices the configuration's packs, as after login.
    void priceProducts()
    {
        store().serverProductsReceived(configurationPacks());
        advance(device::StoreStandIn::kDefaultProductsDelay + 0.01);
    }

    // A store opened as the header's counters open it, with its packs shown.
    std::shared_ptr<BuyShieldsOverlay> openStore(int type)
    {
        // Counted before the overlay is shown, so that an earlier opening's request is not taken
        // for this one. With 2 requests already made, the wait below is for the third.
        const std::size_t asked = server.server().requestsFor("shieldcash").size();
        auto opened = BuyShieldsOverlay::make();
        opened->showWithBuyType(type);
        EXPECT_TRUE(waitForRequests("shieldcash", asked + 1));
        // The request reaching the server is not enough: its answer must also be handled before
        // there are packs to show, and the opening animation must end before taps are tried.
        settle();
        finishAnimations();
        return opened;
    }

    bool waitForRequests(const std::string& script, std::size_t count)
    {
        // Counts requests that have reached the server, whether or not their answers were handled,
        // and gives false after 10 seconds. Follow it with settle before checking the screen.
        return runUntil([&] { return server.server().requestsFor(script).size() >= count; }, 10.0);
    }
    // Every request ended and what it posted to the main thread ran.
    void settle()
    {
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
        // The second pass is for work that was posted while the first one ran.
        base::RunLoop::main().runOnce();
    }
    std::map<std::string, std::string> lastForm(const std::string& script)
    {
        auto all = server.server().requestsFor(script);
        // With no request for the script the map is empty, so a caller that reads a field with at
        // gets an exception and not a blank value.
        return all.empty() ? std::map<std::string, std::string>{} : all.back().form;
    }

    // Turns the strip to page k, as a swipe does, and taps that page's buy
    // button at its centre (the strip takes no taps while it turns).
    bool tapBuy(BuyShieldsOverlay& opened, std::size_t k)
    {
        // The strip is turned only when it is not already at the page's offset. For page 2 of a
        // strip 320 wide that offset is 640. Skipping the turn also skips the wait for the lock.
        if (opened.scrollView()->contentOffset().x != double(k) * opened.scrollView()->frame().width()) {
            opened.scrollToPage(int(k));
            advance(BuyShieldsOverlay::kScrollLockSeconds + 0.05);
        }
        const auto pages = opened.pages();
        // A page number past the end gives false before any page is touched, the same result as a
        // tap that fails.
        return k < pages.size() && tap(*pages[k]->btnBuy());
    }

    // The store settles the payment and the server checks its receipt.
    void letTheStoreSettle()
    {
        advance(device::StoreStandIn::kDefaultPurchaseDelay + 0.01);
        EXPECT_TRUE(runUntil([] { return !store().isPurchaseInProgress(); }, 10.0));
        settle();
    }

    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        // Messages come in the window's subview order, and one that is still attached but no
        // longer showing is left out.
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view); message && message->isShowing())
                found.push_back(message);
        return found;
    }
    std::string lastMessageText() const
    {
        auto all = messages();
        // An empty string means no message, a message without a text view or an empty text; use
        // messages to tell these apart.
        return all.empty() || !all.back()->txtView() ? std::string() : all.back()->txtView()->text();
    }
    int loadingOverlaysShowing() const
    {
        int count = 0;
        for (const auto& view : window->subviews())
            if (auto loading = std::dynamic_pointer_cast<LoadingOverlay>(view); loading && loading->isShowing())
                ++count;
        return count;
    }

    // The design events recorded, as "id=value".
    std::vector<std::string> designEvents() const
    {
        // Sent events come first and queued ones after them, so a check on the whole list does not
        // depend on whether the recorder has sent its queue yet.
        std::vector<services::RecordedCall> calls = analytics->sentEvents();
        calls.insert(calls.end(), analytics->queuedEvents().begin(), analytics->queuedEvents().end());
        // The store manager's own purchase events are not the store's.
        std::erase_if(calls, [](const services::RecordedCall& call) {
            // An event without an id reads as an empty string here and is kept.
            return call.arguments.value("eventId", "").starts_with("Arbol:");
        });
        // The leading colons reach the free function; without them the name would find this
        // method, which takes no arguments.
        return ::designEvents(calls);
    }

    // Pictures for people to look at are drawn with the build's rendered
    // pictures when it has them (call before the store opens).
    static void useRenderedPictures()
    {
        // Without a built images folder the directory is left as it was, so tests still run, with
        // whatever pictures it gives.
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }
    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        // Layout is brought up to date first, since the layers are drawn as they stand. Passing
        // the current time draws running animations at this moment, so advance past them for a
        // still picture.
        window->layoutIfNeeded();
        EXPECT_TRUE(ui::LayerRenderer::render(*window->layer(), window->bounds().size, 1, base::now())
                        ->writePNG(folder / name));
    }

    TestServer server;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    std::shared_ptr<services::LocalOfferWall> offerWall;
    std::vector<std::string> storeMessages;
};
