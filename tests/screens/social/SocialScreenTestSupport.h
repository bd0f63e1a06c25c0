#pragma once

#include "Managers/KLConnectManager.h"
#include "platform/net/CookieStore.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"

#include <map>
#include <string>

// The account and help overlays against the stand-in server: the squad's
// harness (request manager on the server with the status policy, the
// configuration loaded, messages readable) with the game server's address
// for web pages, a session and the account texts.
class SocialScreenTest : public SquadScreenTest {
protected:
    void SetUp() override
    {
        SquadScreenTest::SetUp();
        AppConfigManager::sharedManager().setPHPBaseURL(server.baseUrl());
        AppConfigManager::sharedManager().setLang(std::string("es"));
        UserManager::sharedManager().setLang(std::string("en"));
        Json texts = screenTexts();
        texts["comun"]["aviso_legal"] = "Legal notice";
        texts["comun"]["politica_privacidad"] = "Privacy policy";
        texts["comun"]["bases_premios"] = "Prize rules";
        texts["comun"]["acepto_terms_cond"] = "I accept the terms";
        texts["seccion"]["ayuda"] = "Help";
        texts["error"]["politica_ko"] = "Tick the box to accept";
        texts["email"]["email_ko"] = "That address is not valid";
        addTexts(texts);
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    }

    // The screen's own texts, on top of the harness's.
    virtual void addTexts(Json& /*texts*/) {}

    // The requests of `script` once `count` have arrived and the answers in
    // flight have reached the main thread.
    std::vector<standin::ReceivedRequest> requestsAfter(const std::string& script, std::size_t count)
    {
        EXPECT_TRUE(waitForRequests(script, count)) << script;
        settle();
        return server.server().requestsFor(script);
    }

    // A user record's "connect" as the server sends it: the e-mail slot
    // ("1") with its address and opt-in value.
    static Json connectWithEmail(const std::string& email, int optIn)
    {
        return {{"1", {{"email", email}, {"optin", optIn}, {"validado", 1}, {"escudos", 0}}}};
    }
};
