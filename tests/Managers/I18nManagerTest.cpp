/*
 * Checks the text look-ups of I18nManager and the loading that feeds them. Texts and the list of
 * languages come in together, either handed to textsDownloaded() or fetched by loadConfig() from
 * the source set with setTextsSource(). An accepted load notifies observers of "isLoaded" at once
 * but tells the delegate only when the main loop runs, so tests about the delegate have to run the
 * loop. The static look-ups then read the shared manager by section and reference, with no
 * argument, one optional argument or a list of pairs.
 */
#include "Managers/I18nManager.h"

#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class I18nRecordingDelegate : public LoadingManagerDelegate {
public:
    // Keeps the address of the manager that reported, so a test can check both who called and how
    // many times.
    void managerDidFinishLoading(LoadingManagerProtocol& manager) override { told.push_back(&manager); }
    std::vector<LoadingManagerProtocol*> told;
};

// A delegate that does not answer managerDidFinishLoading.
class SilentDelegate : public LoadingManagerDelegate {};

class I18nManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
    }
    void TearDown() override
    {
        MainLoopTest::TearDown();
    }

    static I18nManager& manager() { return I18nManager::sharedManager(); }

    static void loadTexts()
    {
        manager().textsDownloaded(texts(), Json::array({"es", "en"}));
    }

    // Each entry serves a case: "dos" has its placeholder twice, "numero" is not a text, "nada" is
    // present but empty, and "pares" repeats both of its marks.
    static Json texts()
    {
        return {
            {"comun", {{"p_dia", "d"}, {"dos", "$$$ y $$$"}, {"numero", 7}}},
            {"retos", {{"pares", "{a} vs {b}, {a} gana a {b}"}, {"nada", ""}}},
            {"error", {{"generico", "Error"}}},
        };
    }
};

// The forms differ when a text is missing: the one with a single optional argument answers
// nullopt, the plain one and the pair list answer an empty text.
TEST_F(I18nManagerTest, LookupsBeforeLoadingGiveEmptyText)
{
    EXPECT_FALSE(manager().isLoaded());
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "");
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia", std::string("5")), std::nullopt);
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia", std::vector<std::string>{"a", "b"}), "");
    EXPECT_TRUE(I18nManager::getTextsWithSection("comun").is_null());
}

TEST_F(I18nManagerTest, PlainLookup)
{
    loadTexts();
    struct Case {
        const char* section;
        const char* reference;
        const char* text;
    } cases[] = {
        {"comun", "p_dia", "d"},
        {"comun", "numero", "7"}, // a number from the server reads as its text
        {"comun", "falta", ""},
        {"falta", "p_dia", ""},
        {"retos", "nada", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(I18nManager::getTextWithSection(c.section, c.reference), c.text) << c.section << "/" << c.reference;
    EXPECT_EQ(I18nManager::getTextsWithSection("error"), (Json{{"generico", "Error"}}));
    EXPECT_EQ(manager().availableLangs(), Json::array({"es", "en"}));
}

TEST_F(I18nManagerTest, AMissingTextIsLoggedOnceNamingItsSectionAndReference)
{
    loadTexts();
    ::testing::internal::CaptureStderr();
    // The first miss is logged and the second, through another form of the look-up, is not, so the
    // forms share the memory of what was reported. No other test in this suite asks for this
    // reference.
    I18nManager::getTextWithSection("retos", "sin_texto");
    I18nManager::getTextWithSection("retos", "sin_texto", std::string("5"));
    I18nManager::getTextWithSection("retos", "nada"); // present, though empty
    I18nManager::getTextWithSection("comun", "p_dia");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[I18nManager] missing text retos/sin_texto\n");
}

TEST_F(I18nManagerTest, SingleArgumentFillsEveryPlaceholder)
{
    loadTexts();
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "dos", std::string("5")), "5 y 5");
    // The inserted text equals the placeholder itself. The search must go on after what it put in,
    // since one starting again from the beginning would never end.
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "dos", std::string("$$$")), "$$$ y $$$");
    // No argument means no replacement, so the placeholders stay visible.
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "dos", std::nullopt), "$$$ y $$$");
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "falta", std::string("5")), std::nullopt);
}

TEST_F(I18nManagerTest, PairListReplacesInOrder)
{
    loadTexts();
    using Args = std::vector<std::string>;
    // After the first pair the text is "Ana vs {b}, Ana gana a {b}"; the second pair then fills
    // both {b}.
    EXPECT_EQ(I18nManager::getTextWithSection("retos", "pares", Args{"{a}", "Ana", "{b}", "Berto"}),
              "Ana vs Berto, Ana gana a Berto");
    // The second pair also works on what the first one put in.
    EXPECT_EQ(I18nManager::getTextWithSection("retos", "pares", Args{"{a}", "[{b}]", "{b}", "B"}), "[B] vs B, [B] gana a B");
    EXPECT_EQ(I18nManager::getTextWithSection("retos", "pares", Args{}), "{a} vs {b}, {a} gana a {b}");
    EXPECT_EQ(I18nManager::getTextWithSection("retos", "falta", Args{"{a}", "x"}), "");
    // An empty search text would match at every position, so such a pair has to leave the text
    // alone.
    EXPECT_EQ(I18nManager::getTextWithSection("retos", "pares", Args{"", "x"}), "{a} vs {b}, {a} gana a {b}");
}

TEST_F(I18nManagerTest, OddPairListThrowsBeforeReplacing)
{
    loadTexts();
    // Caught by hand rather than with EXPECT_THROW because the wording of the message is checked
    // too.
    try {
        I18nManager::getTextWithSection("retos", "pares", std::vector<std::string>{"{a}", "Ana", "{b}"});
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No podemos tener un array con un numero impar de argumentos");
    }
    // Even a text that does not exist throws, so the number of arguments is checked before a
    // missing text could return early.
    EXPECT_THROW(I18nManager::getTextWithSection("falta", "falta", std::vector<std::string>{"x"}), std::logic_error);
}

TEST_F(I18nManagerTest, LoadingTellsTheDelegateLaterOnTheMainLoop)
{
    auto delegate = std::make_shared<I18nRecordingDelegate>();
    manager().setDelegate(delegate);
    loadTexts();
    EXPECT_TRUE(manager().isLoaded());
    EXPECT_TRUE(delegate->told.empty()); // not waited for
    ASSERT_TRUE(runUntil([&] { return !delegate->told.empty(); }));
    EXPECT_EQ(delegate->told, std::vector<LoadingManagerProtocol*>{&manager()});
}

TEST_F(I18nManagerTest, DelegateThatDoesNotAnswerOrIsGoneIsNotTold)
{
    auto silent = std::make_shared<SilentDelegate>();
    manager().setDelegate(silent);
    loadTexts();
    auto gone = std::make_shared<I18nRecordingDelegate>();
    manager().setDelegate(gone);
    loadTexts();
    std::weak_ptr<I18nRecordingDelegate> watch = gone;
    // The last owner goes while the notice of the load above is still waiting for the main loop.
    // The expired pointer then shows that neither the manager nor the waiting notice keeps a
    // delegate alive.
    gone.reset();
    advance(1.0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(I18nManagerTest, TextsThatAreMissingOrNoDictionaryChangeNothing)
{
    auto delegate = std::make_shared<I18nRecordingDelegate>();
    loadTexts();
    // Set after the good load, whose notice has not run yet. That the delegate stays untold shows
    // that a load's notice does not go to a delegate set later.
    manager().setDelegate(delegate);
    int notified = 0;
    auto observer = manager().observe("isLoaded", [&](const std::string&) { ++notified; });

    // The array holds a valid dictionary, yet it is refused as well: the value itself must be an
    // object.
    const Json notTexts[] = {nullptr, Json::array({texts()}), "textos", 3};
    for (const Json& value : notTexts)
        manager().textsDownloaded(value, Json::array({"fr"}));
    advance(1.0);
    EXPECT_TRUE(manager().isLoaded());
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "d");
    EXPECT_EQ(manager().availableLangs(), Json::array({"es", "en"}));
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(delegate->told.empty());
    observer.reset();
}

TEST_F(I18nManagerTest, MissingLanguageListBecomesEmpty)
{
    // Only the texts decide whether a load counts; a null list of languages is stored as an empty
    // array.
    manager().textsDownloaded(texts(), nullptr);
    EXPECT_TRUE(manager().isLoaded());
    EXPECT_EQ(manager().availableLangs(), Json::array());
}

TEST_F(I18nManagerTest, ReloadNotifiesObserversTwice)
{
    std::pair<Json, Json> served{texts(), Json::array({"es"})};
    // The source reads served by reference, so the change made below is what the second
    // loadConfig() receives.
    manager().setTextsSource([&] { return served; });
    std::vector<bool> seen;
    auto observer = manager().observe("isLoaded", [&](const std::string& key) {
        EXPECT_EQ(key, "isLoaded");
        // Reading the flag inside the callback records its state at the moment of the notice, so
        // the order false, then true of a reload can be checked.
        seen.push_back(manager().isLoaded());
    });

    manager().loadConfig(); // first load: nothing to reset
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    served.first["comun"]["p_dia"] = "día";
    manager().loadConfig();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "día");
    observer.reset();
}

TEST_F(I18nManagerTest, ResetDropsTheTextsOnlyWhenLoaded)
{
    int notified = 0;
    auto observer = manager().observe("isLoaded", [&](const std::string&) { ++notified; });
    // Nothing is loaded yet, so this reset is silent. The total of 2 below comes from one load and
    // the one reset that had texts to drop.
    manager().resetConfig();
    EXPECT_EQ(notified, 0);
    loadTexts();
    manager().resetConfig();
    EXPECT_EQ(notified, 2);
    EXPECT_FALSE(manager().isLoaded());
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "");
    EXPECT_EQ(manager().availableLangs(), Json::array());
    observer.reset();
}

TEST_F(I18nManagerTest, LoadWithoutTextsKeepsThePreviousTexts)
{
    auto delegate = std::make_shared<I18nRecordingDelegate>();
    loadTexts();
    manager().setDelegate(delegate);
    int notified = 0;
    auto observer = manager().observe("isLoaded", [&](const std::string&) { ++notified; });

    manager().loadConfig(); // no source installed yet
    // The languages are valid but the texts are null: both are dropped together, so "fr" does not
    // replace the stored list.
    manager().setTextsSource([] { return std::pair<Json, Json>{nullptr, Json::array({"fr"})}; });
    manager().loadConfig();
    advance(1.0);
    EXPECT_TRUE(manager().isLoaded());
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "d");
    EXPECT_EQ(manager().availableLangs(), Json::array({"es", "en"}));
    // A count of 0 also shows that loadConfig() does not reset first and find out later that there
    // is nothing to load; that would have notified "isLoaded" as false.
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(delegate->told.empty());
    observer.reset();
}

} // namespace
