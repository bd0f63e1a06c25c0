#pragma once

#include "Libraries/KLCustomBadge.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/social/PartnersViewController.h"
#include "tests/screens/social/SocialScreenTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// The partners screen against the stand-in server: the social harness with
// the partners' texts, the user's fan code and club, and the screen opened
// as the newspaper's action opens it.
class PartnersTest : public SocialScreenTest {
protected:
    static constexpr const char* kFanCode = "KOLV-0042";

    void SetUp() override
    {
        SocialScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"en"});
        UserManager::sharedManager().setFanCode(std::string(kFanCode));
        UserManager::sharedManager().setIdTeam(7);
    }

    void addTexts(Json& texts) override
    {
        texts["socios"] = {{"codigo_socio", "Your fan code"},
                           {"invitaciones", "Invitations"},
                           {"introduce_codigo", "Type a manager's fan code"},
                           {"btn_enviar_inv", "Send"},
                           {"tus_socios", "Your partners"},
                           {"invitar", "Invite"},
                           {"enviar_inv", "Send an invitation"},
                           {"recibidas", "Received"},
                           {"inv_recibidas", "Invitations received"},
                           {"enviadas", "Sent"},
                           {"inv_enviadas", "Invitations sent"},
                           {"no_socios", "No partners yet"},
                           {"no_hay_inv", "No invitations"},
                           {"aceptar_inv", "Accept"},
                           {"rechazar_inv", "Reject"},
                           {"inv_pendiente", "Pending"},
                           {"inv_rechazada", "Rejected"},
                           {"inv_aceptada", "Accepted"},
                           {"share_code", "Share your code"},
                           {"consigue_fans", "Get partners with your code"},
                           {"copy_dashboard", "Copy"},
                           {"share_fb", "Post it"},
                           {"share_tw", "Send it short"},
                           {"copiado_ok", "Code $$$ copied"},
                           {"publicar_twitter_ios", "Join me with &PARAM1& &PARAM2& at &PARAM3&"}};
        texts["publicaciones"] = {{"mensaje_codigo", "Play with my code $$$"},
                                  {"titulo_codigo", "My fan code"},
                                  {"publica_ok", "Posted"}};
        texts["comun"]["premios"] = "Prizes";
        texts["comun"]["recoger"] = "Collect";
        texts["comun"]["escudos"] = "shields";
        texts["comun"]["cash"] = "cash";
        texts["liga"]["division"] = "division";
    }

    static Json partner(int id, int server, const std::string& name, int level = 5, int division = 3, int state = 2)
    {
        return {{"id", id}, {"id_server", server}, {"nombre", name}, {"nivel", level}, {"division", division},
                {"estado", state}};
    }

    static Json prize(const std::string& id, Json reward, Json percent, int collected = 0, const char* partners = "5")
    {
        return {{"id", id}, {"socios", partners}, {"premio", std::move(reward)}, {"porcentaje", std::move(percent)},
                {"recogido", collected}};
    }
    static Json shields(int amount) { return {{"tipo", 1}, {"cantidad", amount}}; }

    static Json answer(Json partners, Json received = Json::array(), Json sent = Json::array(),
                       Json prizes = Json::array(), int status = 0)
    {
        return {{"status", status},
                {"datos", {{"socios", std::move(partners)}, {"enviadas", std::move(sent)},
                           {"recibidas", std::move(received)}, {"premios", std::move(prizes)}}}};
    }

    static Json twoPartners() { return Json::array({partner(20417, 3, "Marta"), partner(20533, 3, "Rui")}); }

    // The partners as the finance menu and the links open them (a link's
    // code handed over at once), the first answer read.
    std::shared_ptr<PartnersViewController> openPartners(const Json& first, const std::string& linkCode = {})
    {
        server.server().enqueue("socios", "dame_datos", standin::Answer::json(first));
        showTabBar();
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<PartnersViewController>(
            PartnersViewController::kNibName);
        if (!screen)
            return nullptr;
        if (!linkCode.empty())
            screen->autoCompletePartnerCode(linkCode);
        advance(1.0);
        EXPECT_TRUE(waitForRequests("socios", 1));
        settle();
        return screen;
    }

    // Queues the answer of `op`, runs `action` and waits for its answer.
    void answerWith(const std::string& op, const Json& body, const std::function<void()>& action)
    {
        const std::size_t before = server.server().requestsFor("socios").size();
        server.server().enqueue("socios", op, standin::Answer::json(body));
        action();
        EXPECT_TRUE(waitForRequests("socios", before + 1)) << op;
        settle();
    }

    // A player's tap at the button's centre, through the window, once what
    // slides or zooms in has come to rest (a moving view takes no tap).
    void press(const ui::Button& button)
    {
        finishAnimations();
        EXPECT_TRUE(tap(button));
    }

    // Takes off the window what a refused answer put over the screen (an
    // error message, or the shields store when shields are short), so that
    // the next tap reaches the screen again. The tests that use it are about
    // what the refusal reports, not about closing what it opened.
    void closeWhatTheRefusalOpened()
    {
        finishAnimations();
        const std::vector<std::shared_ptr<ui::View>> views = window->subviews();
        for (const auto& view : views)
            if (std::dynamic_pointer_cast<ScreenOverlay>(view))
                view->removeFromSuperview();
    }

    static bool shown(const std::shared_ptr<ui::View>& view) { return view && !view->isHidden(); }

    // The badges on a view.
    static std::vector<std::shared_ptr<KLCustomBadge>> badgesOn(const ui::View& view)
    {
        std::vector<std::shared_ptr<KLCustomBadge>> found;
        for (const auto& sub : view.subviews())
            if (auto badge = std::dynamic_pointer_cast<KLCustomBadge>(sub))
                found.push_back(badge);
        return found;
    }
};
