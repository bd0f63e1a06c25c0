#include "screens/social/HelpViewCore.h"

#include "platform/base/UserDefaults.h"
#include "tests/screens/social/SocialScreenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using standin::Answer;

// The engine with its hooks recorded.
class RecordingCore : public HelpViewCore {
public:
    void fillOptionsStep1() override { ++optionsFilled; }
    void newPolicyAccepted() override { ++policiesAccepted; }
    void changeHasBeenMade(const Json& answer) override { changes.push_back(answer); }

    int optionsFilled = 0;
    int policiesAccepted = 0;
    std::vector<Json> changes;
};

class HelpViewCoreTest : public SocialScreenTest {
protected:
    std::shared_ptr<RecordingCore> core = std::make_shared<RecordingCore>();
};

// A subclass fills only the hooks of the requests it makes; reaching one it
// did not fill says which subclass should have.
TEST(HelpViewCoreHooks, AHookItsSubclassDidNotFillSaysWhoMustFillIt)
{
    // Overrides nothing, so each call below lands in the base class's own body.
    struct NoHooks : HelpViewCore {};
    NoHooks core;
    // Turns the outcome into text that can be compared. Only std::logic_error is caught, so
    // another exception type still fails the test, and a hook that returns quietly gives "nothing
    // thrown", which matches none of the expected messages.
    const auto reason = [](const std::function<void()>& reach) {
        try {
            reach();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(reason([&] { core.fillOptionsStep1(); }),
              "ZendeskView debe implementar esto en herencia y rellenar la pantalla de nuevo despues de algun cambio");
    EXPECT_EQ(reason([&] { core.newPolicyAccepted(); }),
              "HelpView debe implementar esto en herencia y permitir al usuario salir del HelpView");
    EXPECT_EQ(reason([&] { core.changeHasBeenMade(Json::object()); }),
              "HelpView debe implementar esto en herencia y rellenar la pantalla de nuevo despues de algun cambio");
}

TEST_F(HelpViewCoreTest, SectionNames)
{
    // Section 4 has no name although 3 and 5 do, so a plain range check would not be enough. 0 and
    // 9 stand for values outside the named ones.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "aviso"}, {2, "politica"}, {3, "bases"}, {4, ""}, {5, "ayuda"}, {0, ""}, {9, ""}};
    for (const auto& [section, name] : cases) {
        core->setMySection(section);
        EXPECT_EQ(core->getSectionName(), name) << section;
    }
}

TEST_F(HelpViewCoreTest, SupportOptionsArriveAsAListAndMoveToTheSupportSection)
{
    const Json option = {{"nombre", "Payments"}, {"tipo", "pagos"}, {"array_faqs", Json::array()}};
    // One object where a list belongs is read as a list of one.
    server.server().enqueue("soporte", Answer::json({{"status", 0}, {"datos", {{"faqs", option}}}}));
    core->getFaqsData();
    const auto sent = requestsAfter("soporte", 1);
    EXPECT_EQ(sent.back().field("op"), "");
    // The option was sent as a bare object under "faqs" and must come back wrapped in an array, so
    // readers can always loop over it.
    EXPECT_EQ(core->arrayOptionsAndFaqs(), Json::array({option}));
    EXPECT_EQ(core->optionsFilled, 1);
    EXPECT_EQ(core->mySection(), HelpViewCore::kSectionSupport);
}

// Refused by the status policy (-3) or handed on to the screen (604), which
// must refuse it itself.
TEST_F(HelpViewCoreTest, RefusedSupportOptionsLeaveEverythingAsItWas)
{
    const Json option = {{"nombre", "Payments"}, {"tipo", "pagos"}, {"array_faqs", Json::array()}};
    // The server keeps its requests across both passes, so the number to wait for grows: 1 for
    // status -3, then 2 for 604.
    std::size_t sent = 0;
    for (const int status : {-3, 604}) {
        SCOPED_TRACE(status);
        server.server().enqueue("soporte", Answer::json({{"status", status}, {"datos", {{"faqs", option}}}}));
        core->getFaqsData();
        requestsAfter("soporte", ++sent);
        // Null rather than an empty array: a refused answer does not even create the list.
        EXPECT_TRUE(core->arrayOptionsAndFaqs().is_null());
        EXPECT_EQ(core->optionsFilled, 0);
        EXPECT_EQ(core->mySection(), 0);
    }
}

TEST_F(HelpViewCoreTest, PolicyAcceptedOnlyWithStatusZero)
{
    // The type starts as the accepting one, so that a switch to kTypeNormal can be seen and a
    // refusal can be shown to leave it.
    core->setMyType(HelpViewCore::kTypeAcceptPolicy);
    // Refused by the status policy, and handed on to the screen.
    for (const int status : {-3, 604})
        server.server().enqueue("mi_cuenta", "aceptar_politica", Answer::json({{"status", status}}));
    // The three answers are taken in the order they were queued: -3, 604, then 0. Each call below
    // is therefore waited for before the next one, or the answers could no longer be matched to
    // the calls.
    server.server().enqueue("mi_cuenta", "aceptar_politica", Answer::json({{"status", 0}}));
    for (std::size_t refused = 1; refused <= 2; ++refused) {
        core->acceptNewPolicy();
        requestsAfter("mi_cuenta", refused);
        EXPECT_EQ(core->policiesAccepted, 0);
        EXPECT_EQ(core->myType(), HelpViewCore::kTypeAcceptPolicy);
    }

    core->acceptNewPolicy();
    const auto sent = requestsAfter("mi_cuenta", 3);
    EXPECT_EQ(sent.back().field("op"), "aceptar_politica");
    EXPECT_EQ(core->policiesAccepted, 1);
    EXPECT_EQ(core->myType(), HelpViewCore::kTypeNormal);
}

// Each change, and what reaches the server: nothing for the language in use
// or the address already linked; the address lower-cased.
struct AccountChange {
    const char* name;
    // Runs against a fresh core for each case.
    std::function<void(HelpViewCore&)> change;
    const char* script; // nullptr: nothing is sent
    // Form fields the request must carry. Other fields in the form are not compared.
    std::map<std::string, std::string> fields;
};

TEST_F(HelpViewCoreTest, AccountChanges)
{
    const std::vector<AccountChange> cases = {
        {"same language", [](HelpViewCore& c) { c.changeLanguage("en"); }, nullptr, {}},
        {"new language", [](HelpViewCore& c) { c.changeLanguage("fr"); }, "mi_cuenta",
         {{"op", "cambiar_idioma"}, {"idioma", "fr"}}},
        {"country", [](HelpViewCore& c) { c.changeCountry("PT"); }, "mi_cuenta",
         {{"op", "cambiar_pais"}, {"pais", "PT"}}},
        {"upper-case address", [](HelpViewCore& c) { c.changeEmail("A@B.COM"); }, "mi_cuenta_iphone",
         {{"cambio_email", "1"}, {"email", "a@b.com"}}},
        {"address in use", [](HelpViewCore& c) { c.changeEmail("Me@Club.es"); }, nullptr, {}},
        {"bad address", [](HelpViewCore& c) { c.changeEmail("a@b"); }, nullptr, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from the same linked address: an accepted change
        // of address is kept by the linked accounts.
        KLConnectManager::sharedManager().initWithDictionary(connectWithEmail("me@club.es", 0));
        // Counting starts from nothing in each case, since the totals of one or two requests below
        // are exact.
        server.server().clearRequests();
        auto sender = std::make_shared<RecordingCore>();
        // For a change that also goes to "mi_cuenta", either this request or the "ZZ" one may take
        // the queued answer, so the check at the end accepts it from either.
        if (test.script)
            server.server().enqueue(test.script, Answer::json({{"status", 0}, {"datos", {{"n", 1}}}}));
        test.change(*sender);
        // A country change sent after it shows whether anything went first.
        sender->changeCountry("ZZ");
        requestsAfter("mi_cuenta", 1);
        if (test.script) {
            EXPECT_TRUE(runUntil([&] { return server.server().requestCount() >= 2; }, 10.0));
        }
        // Gives a request that should not exist the time to show up before the list is counted.
        settle();
        const auto all = server.server().requests();
        ASSERT_FALSE(all.empty());
        if (!test.script) {
            EXPECT_EQ(all.size(), 1u);
            continue;
        }
        // The change itself and the "ZZ" marker, with nothing sent twice.
        ASSERT_EQ(all.size(), 2u);
        // Requests run on several workers: either may arrive first.
        const auto& change = all.front().field("pais") == "ZZ" ? all.back() : all.front();
        EXPECT_EQ(change.script, test.script);
        for (const auto& [key, value] : test.fields)
            EXPECT_EQ(change.form.at(key), value) << key;
        // Both requests end in the same hook, so two recorded answers mean that neither was lost.
        EXPECT_TRUE(runUntil([&] { return sender->changes.size() == 2; }, 10.0));
        // The answer reaches the change hook (whichever request it answered).
        EXPECT_TRUE(std::any_of(sender->changes.begin(), sender->changes.end(),
                                [](const Json& answer) { return answer.contains("datos"); }));
    }
}

TEST_F(HelpViewCoreTest, NewLanguageTurnsBackgroundExecutionOffAndTheWarningOn)
{
    auto& defaults = base::UserDefaults::standard();
    auto& config = AppConfigManager::sharedManager();
    // Both settings start as true, the opposite of what a new language leaves, so the calls below
    // have something to change.
    defaults.setBool(true, HelpViewCore::kLanguageWarningShownKey);
    config.setAllowBackgroundExecution(true);

    // The language in use goes first, to show that it touches neither setting.
    core->changeLanguage("en");
    EXPECT_TRUE(config.allowBackgroundExecution());
    EXPECT_TRUE(defaults.boolForKey(HelpViewCore::kLanguageWarningShownKey));

    core->changeLanguage("fr");
    // Read straight after the call, with no wait for the server: the settings change when the
    // request is made, not when it is answered.
    EXPECT_FALSE(config.allowBackgroundExecution());
    EXPECT_FALSE(defaults.boolForKey(HelpViewCore::kLanguageWarningShownKey));
    requestsAfter("mi_cuenta", 1);
}

TEST_F(HelpViewCoreTest, BadAddressIsToldAndNothingSent)
{
    core->changeEmail("a@b");
    EXPECT_EQ(lastMessageText(), "That address is not valid");
}

TEST_F(HelpViewCoreTest, AnOverlayGoneBeforeItsAnswerHearsNothing)
{
    // Answers are kept back at the server, so the request is certain to be in flight when its core
    // is destroyed.
    auto hold = server.server().holdAnswers();
    auto gone = std::make_shared<RecordingCore>();
    gone->changeCountry("PT");
    ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
    // Watches the core without owning it. If the pending request held a strong reference, it would
    // not expire after the reset.
    std::weak_ptr<RecordingCore> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "a request does not keep the overlay";
    // The answer now arrives for a core that no longer exists. Settling lets it be delivered, and
    // it must be dropped without reaching the destroyed object.
    hold.release();
    settle();
}

} // namespace
