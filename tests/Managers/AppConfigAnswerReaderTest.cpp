/*
 * Checks how a server answer is turned into configuration values, without the manager that applies
 * them. The reader is built from one JSON answer; it judges the status, writes two separate groups
 * of values into an AppConfigValues record and offers a few values through its own getters. Tables
 * send right and wrong shapes for a key and compare the outcome as JSON, so that texts, numbers,
 * switches and records can share one loop.
 */
#include "Managers/AppConfigAnswerReader.h"

#include "Managers/KLScrambler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The result is dereferenced unchecked, so the text must be one the scrambler accepts: not empty
// and pure ASCII.
std::string scrambled(const std::string& plain) { return *KLScrambler::encriptaTexto(plain, KLScrambler::kBuiltInKey); }

// An absent text becomes JSON null, so a row that expects nullptr expects no value at all, which
// differs from an empty text.
Json optionalJson(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

// One value as the reader gives it, made comparable as JSON.
using Reading = std::function<Json(const AppConfigAnswerReader&, const AppConfigValues&)>;

// Reads both groups of `answer` into a fresh record and returns `read` of it.
Json readValue(const Json& answer, const Reading& read)
{
    // Both groups are read, so a row need not say which group its key belongs to. The reader is
    // passed on too, because some values are available from its getters and are not written to the
    // record.
    const AppConfigAnswerReader reader(answer);
    AppConfigValues values;
    reader.readEveryAnswerValues(values);
    reader.readAppliedAnswerValues(values);
    return read(reader, values);
}

const Reading lang = [](const auto&, const AppConfigValues& v) { return optionalJson(v.lang); };
const Reading zendeskURL = [](const auto&, const AppConfigValues& v) { return optionalJson(v.zendeskURL); };
const Reading adOpen = [](const auto&, const AppConfigValues& v) { return Json(v.adOpen); };
const Reading background = [](const auto&, const AppConfigValues& v) { return Json(v.allowBackgroundExecution); };
const Reading statsKey = [](const auto&, const AppConfigValues& v) { return optionalJson(v.stats_key); };
const Reading serverTexts = [](const auto&, const AppConfigValues& v) { return v.serverTexts; };
const Reading missionTimes = [](const auto&, const AppConfigValues& v) { return v.missionTimes; };
const Reading countries = [](const auto&, const AppConfigValues& v) { return v.arrayPaises; };
const Reading trainingSpeed = [](const auto&, const AppConfigValues& v) {
    return Json(v.config_velocidad_entrenamiento);
};
// The clubs are compared by number alone, which is enough to tell a usable dictionary from a wrong
// shape.
const Reading clubCount = [](const auto&, const AppConfigValues& v) { return Json(v.dictCoorporativeTeams.size()); };
const Reading betaOpen = [](const auto&, const AppConfigValues& v) { return Json(v.testflightOpen); };
const Reading betaToken = [](const auto&, const AppConfigValues& v) { return optionalJson(v.testflightToken); };
const Reading cdnBase = [](const AppConfigAnswerReader& r, const auto&) { return optionalJson(r.CDNBaseURL()); };
const Reading showLog = [](const AppConfigAnswerReader& r, const auto&) { return Json(r.showLog()); };
const Reading maxPriority = [](const AppConfigAnswerReader& r, const auto&) { return Json(r.maxPriority()); };
const Reading franchises = [](const AppConfigAnswerReader& r, const auto&) { return r.franchises(); };

TEST(AppConfigAnswerReaderTest, WhatCountsAsAnAnswerAndItsStatus)
{
    // Statuses 0 and 99 are the ones to apply. A missing, null or non-numeric status reads as 0
    // and so counts as applicable, while a number sent as text is read as that number.
    struct Case {
        Json answer;
        bool isDictionary;
        std::int32_t status;
        bool applicable;
    } cases[] = {
        {{{"status", 0}}, true, 0, true},
        {Json::object(), true, 0, true}, // no status reads as 0
        {{{"status", 99}}, true, 99, true},
        {{{"status", "99"}}, true, 99, true},
        {{{"status", 1}}, true, 1, false},
        {{{"status", -1}}, true, -1, false},
        {{{"status", 100}}, true, 100, false},
        {{{"status", nullptr}}, true, 0, true},
        {{{"status", "maintenance"}}, true, 0, true},
        {Json::array({{{"status", 1}}}), false, 0, false},
        {"status 1", false, 0, false},
        {nullptr, false, 0, false},
        {1, false, 0, false},
    };
    for (const Case& c : cases) {
        const AppConfigAnswerReader reader(c.answer);
        EXPECT_EQ(reader.isDictionary(), c.isDictionary) << c.answer;
        EXPECT_EQ(reader.status(), c.status) << c.answer;
        // Something that is not a dictionary also reads as status 0, so the status alone cannot
        // tell it from an answer to apply. The dictionary check has to come first.
        EXPECT_EQ(reader.isDictionary() && reader.isApplicable(), c.applicable) << c.answer;
    }
}

TEST(AppConfigAnswerReaderTest, EveryKindOfValueFromEveryShape)
{
    // A discarded value is a JSON state distinct from null, which lets the table separate a key
    // that is left out from a key sent as null.
    const Json missing(Json::value_t::discarded);
    struct Case {
        const char* key;
        Json sent; // `missing`: the key is left out
        Reading read;
        Json expected;
    };
    // Switches look at the low byte: 257 is 0x101 and reads as on, 256 is 0x100 and reads as off.
    // The log switch compares the whole number with 1, so 257 leaves it off. Fractions are cut,
    // 2.9 to 2. Where a record is expected, a list gives its first record; where the country list
    // is expected, a single record is wrapped into a list of one.
    const std::vector<Case> cases = {
        // texts
        {"config_idioma_por_defecto", "es", lang, "es"},
        {"config_idioma_por_defecto", 12, lang, "12"},
        {"config_idioma_por_defecto", nullptr, lang, nullptr},
        {"config_idioma_por_defecto", Json::array({"es"}), lang, nullptr},
        {"config_zendesk_url", Json::object(), zendeskURL, nullptr},
        {"config_zendesk_url", missing, zendeskURL, nullptr},
        // numbers
        {"config_iad_abierto", 3, adOpen, 3},
        {"config_iad_abierto", "50", adOpen, 50},
        {"config_iad_abierto", 2.9, adOpen, 2},
        {"config_iad_abierto", true, adOpen, 1},
        {"config_iad_abierto", "abc", adOpen, 0},
        {"config_iad_abierto", Json::array({3}), adOpen, 0},
        {"config_iad_abierto", missing, adOpen, 0},
        {"config_velocidad_entrenamiento", "1.5", trainingSpeed, 1.5},
        {"config_velocidad_entrenamiento", Json::object(), trainingSpeed, 0.0},
        // switches keep the low byte
        {"config_permitir_background", 1, background, true},
        {"config_permitir_background", 257, background, true},
        {"config_permitir_background", 256, background, false},
        {"config_permitir_background", "1", background, true},
        {"config_permitir_background", "on", background, false},
        {"config_permitir_background", missing, background, false},
        // scrambled texts
        {"config_stats_key", scrambled("stats"), statsKey, "stats"},
        {"config_stats_key", "", statsKey, nullptr},
        {"config_stats_key", "%%% not base64 %%%", statsKey, nullptr},
        {"config_stats_key", 12345, statsKey, nullptr},
        {"config_stats_key", missing, statsKey, nullptr},
        // records and lists
        {"textos", {{"comun", {{"p_dia", "d"}}}}, serverTexts, {{"comun", {{"p_dia", "d"}}}}},
        {"textos", "texts", serverTexts, nullptr},
        {"config_misiones_tiempo", Json::array({{{"1", 60}}}), missionTimes, {{"1", 60}}},
        {"config_misiones_tiempo", Json::array(), missionTimes, nullptr},
        {"config_paises", Json::array({{{"abreviatura", "es"}}}), countries, Json::array({{{"abreviatura", "es"}}})},
        {"config_paises", {{"abreviatura", "es"}}, countries, Json::array({{{"abreviatura", "es"}}})},
        {"config_paises", nullptr, countries, nullptr},
        {"config_todos_equipos", {{"7", {{"nombre", "Siete FC"}}}, {"8", Json::object()}}, clubCount, 2},
        {"config_todos_equipos", Json::array({1, 2}), clubCount, 0},
        {"config_todos_equipos", "clubs", clubCount, 0},
        // the beta-reporting record
        {"config_testflight", {{"config_testflight_abierto", 1}}, betaOpen, true},
        {"config_testflight", Json::array({{{"config_testflight_abierto", 1}}}), betaOpen, true},
        {"config_testflight", "x", betaOpen, false},
        {"config_testflight", {{"config_testflight_token", scrambled("beta")}}, betaToken, "beta"},
        {"config_testflight", {{"config_testflight_token", "plain"}}, betaToken, nullptr},
        // values the manager applies itself
        {"config_cdn_base_url", "http://cdn.test/", cdnBase, "http://cdn.test/"},
        {"config_cdn_base_url", Json::array(), cdnBase, nullptr},
        {"config_mostrar_log", 1, showLog, true},
        {"config_mostrar_log", 257, showLog, false},
        {"config_prioridad_limite", "4", maxPriority, 4},
        {"equipos_loading", "clubs", franchises, nullptr},
    };
    for (const Case& c : cases) {
        // The unrelated entry keeps the configuration a filled dictionary even when the key under
        // test is left out, so such a row tests the missing key and not a missing configuration.
        Json config = {{"unrelated", 1}};
        if (!c.sent.is_discarded())
            config[c.key] = c.sent;
        const Json answer = {{"status", 0}, {"config", config}};
        // JSON booleans and numbers never compare equal, so the switch rows also prove that a real
        // boolean comes out, not a 1 or a 0.
        EXPECT_EQ(readValue(answer, c.read), c.expected)
            << c.key << " = " << (c.sent.is_discarded() ? "missing" : c.sent.dump());
    }
}

TEST(AppConfigAnswerReaderTest, ConfigurationOfTheWrongShapeReadsAsMissingAndSaysSo)
{
    const Json missing(Json::value_t::discarded);
    const Json shapes[] = {"config", 7, Json::array({"a", "b"}), nullptr, missing};
    for (const Json& shape : shapes) {
        // The login part is text instead of a record, so loginResults() must read as null here
        // independently of the configuration.
        Json answer = {{"status", 0}, {"login", "ticket"}};
        if (!shape.is_discarded())
            answer["config"] = shape;
        // The capture spans just the constructor, so the complaint has to be made there and not
        // while the groups are read.
        testing::internal::CaptureStderr();
        const AppConfigAnswerReader reader(answer);
        const std::string logged = testing::internal::GetCapturedStderr();
        AppConfigValues values;
        reader.readEveryAnswerValues(values);
        reader.readAppliedAnswerValues(values);
        // The status is fine, so the answer still applies; its configuration simply has no values
        // to give.
        EXPECT_TRUE(reader.isApplicable()) << shape;
        EXPECT_EQ(values.lang, std::nullopt) << shape;
        EXPECT_EQ(values.adOpen, 0) << shape;
        EXPECT_TRUE(values.serverTexts.is_null()) << shape;
        EXPECT_TRUE(values.dictCoorporativeTeams.empty()) << shape;
        EXPECT_EQ(reader.CDNBaseURL(), std::nullopt) << shape;
        EXPECT_TRUE(reader.loginResults().is_null()) << shape;
        EXPECT_EQ(reader.maxPriority(), 0) << shape;
        const bool saysSo = logged.find("[AppConfigManager] \"config\" is not a dictionary") != std::string::npos;
        // A configuration left out altogether is silent. One sent as null is reported like any
        // other wrong shape.
        EXPECT_EQ(saysSo, !shape.is_discarded()) << shape << logged;
    }
}

// The first reading fills values taken from any answer, the second those taken from applied ones.
// Neither may touch the other's fields, or an answer that is not to be applied would alter the
// loaded state.
TEST(AppConfigAnswerReaderTest, EachReadingWritesOnlyItsOwnGroup)
{
    const Json answer = {{"status", 0},
                         {"config",
                          {{"config_idioma_por_defecto", "es"},
                           {"config_zendesk_url", "http://help.test"},
                           {"config_prioridad_limite", 5}}},
                         {"login", {{"ticket", "t-1"}}}};
    const AppConfigAnswerReader reader(answer);
    AppConfigValues values;
    // These starting values all differ from what the answer holds or lie outside it, so a write at
    // the wrong time shows up as a changed field.
    values.PHPBaseURL = "http://game.test/";
    values.zendeskURL = "http://before.test";
    values.maxPriority = 1;
    values.dictLoginResults = {{"ticket", "t-0"}};

    reader.readEveryAnswerValues(values);
    EXPECT_EQ(values.lang, "es");
    EXPECT_EQ(values.zendeskURL, "http://before.test");

    // Changed by hand so that a second write of "es" by the other reading would be noticed.
    values.lang = "en";
    reader.readAppliedAnswerValues(values);
    EXPECT_EQ(values.zendeskURL, "http://help.test");
    EXPECT_EQ(values.lang, "en");
    // Set by others or at the manager's own moments.
    EXPECT_EQ(values.PHPBaseURL, "http://game.test/");
    // The priority and the login results stay as they were in the record although the answer
    // carries new ones. The reader's getters hand those out, and the caller decides when to store
    // them.
    EXPECT_EQ(values.maxPriority, 1);
    EXPECT_EQ(values.dictLoginResults["ticket"], "t-0");
    EXPECT_EQ(reader.maxPriority(), 5);
    EXPECT_EQ(reader.loginResults()["ticket"], "t-1");
}

} // namespace
