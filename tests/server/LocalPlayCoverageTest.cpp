// Local play answers whatever the client asks: every script it sends, every
// text it shows (in the plain fixtures and in every variant) and every
// picture it asks of the content network, for every club of the multi-club
// edition; every club a footballer plays for has its name, and no text a
// player reads is in English. The client's scripts and texts are read from
// its source files, so a client that gains one fails here until the
// stand-in server has it.

#include "platform/base/Json.h"
#include "platform/net/HttpClient.h"
#include "tests/server/ClientSourceScan.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Literal pairs the scan finds that are no texts.
const std::set<client_scan::TextKey> kNotTexts = {
    {"banco", "0"}, {"banco", "1"},                          // the bid's payment argument
    {"email", "user_birthday"}, {"email", "user_location"},  // the social network's permissions
    {"reputacion", "medal_champion"}, {"reputacion", "medal_master"}, // reputation medal picture names
    {"torneos", "medal_bronze"}, {"torneos", "medal_silver"}, {"torneos", "medal_gold"},
    {"torneos", "jugadores"}, {"torneos", "cash_shields"}, // the reputation's parts, by key
};

// Texts whose reference the code builds at run time (tables of references
// without their section, numbered reminders).
const std::set<client_scan::TextKey> kBuiltAtRunTime = {
    {"animacion", "tus_porteros"}, {"animacion", "tus_defensas"}, {"animacion", "tus_medios"},
    {"animacion", "tus_delanteros"}, {"animacion", "cash_ini"}, {"animacion", "shields_ini"},
    {"notif_push", "dias_sin_entrar_1"}, {"notif_push", "dias_sin_entrar_2"}, {"notif_push", "dias_sin_entrar_3"},
};

// The clubs of the multi-club edition (licencias.json), its invented club
// and its "no club chosen yet".
constexpr int kClubs[] = {1, 2, 3, 4, 10001, 10000};
// What the client puts before a content-network name on a phone, a tablet and
// a tablet of scale 2.
constexpr const char* kDevicePrefixes[] = {"mobile.", "ipad.", "ipad2x."};

class LocalPlayCoverageTest : public StandInServerTest {
protected:
    net::HttpResponse request(const std::string& method, const std::string& url, const std::string& body = {})
    {
        net::HttpRequest request;
        request.method = method;
        request.url = url;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}};
        request.body = body;
        request.timeout = 30.0;
        return net::HttpClient().perform(request);
    }

    Json configurationTexts()
    {
        const Json answer = base::tryParseJson(request("POST", scriptUrl("app_configuration")).body);
        return answer.value("config", Json::object()).value("textos", Json::object());
    }

    bool served(const std::string& picture) { return request("GET", baseUrl() + "cdn/" + picture).status == 200; }

    static std::vector<std::string> variants()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(build_paths::serverFixtures() / "variants"))
            if (entry.is_directory())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static Json fixture(const fs::path& path)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return base::tryParseJson(text.str());
    }

    std::vector<client_scan::SourceFile> sources_ = client_scan::readClientSources(build_paths::sourceDir());
};

TEST_F(LocalPlayCoverageTest, EveryScriptTheClientSendsHasAnAnswer)
{
    const client_scan::Scripts scripts = client_scan::scriptsSent(sources_);
    EXPECT_TRUE(scripts.unresolved.empty()) << "teach the scan these calls: " << ::testing::PrintToString(scripts.unresolved);
    EXPECT_GT(scripts.names.size(), 30u) << "the scan found the client's scripts";
    for (const auto& [script, sender] : scripts.names) {
        SCOPED_TRACE(script + " (sent by " + sender + ")");
        const auto answer = request("POST", scriptUrl(script));
        const Json body = base::tryParseJson(answer.body);
        const std::string message = body.is_object() ? body.value("mensaje", "") : "";
        EXPECT_EQ(message.find("unknown script"), std::string::npos) << "no answer in local play";
        EXPECT_NE(answer.status, 500) << answer.body;
    }
}

TEST_F(LocalPlayCoverageTest, EveryTextTheClientShowsIsInThePlainFixturesAndEveryVariant)
{
    std::set<std::string> sections;
    const Json plainTexts = configurationTexts();
    for (const auto& [section, references] : plainTexts.items())
        sections.insert(section);
    std::map<client_scan::TextKey, std::string> texts = client_scan::textsAskedFor(sources_, sections);
    EXPECT_GT(texts.size(), 400u) << "the scan found the client's texts";
    for (const auto& key : kNotTexts)
        texts.erase(key);
    for (const auto& key : kBuiltAtRunTime)
        texts.emplace(key, "built at run time");

    std::vector<std::string> folders = variants();
    folders.insert(folders.begin(), "");
    for (const auto& variant : folders) {
        SCOPED_TRACE("variant \"" + variant + "\"");
        ASSERT_TRUE(server().setFixtureVariant(variant));
        const Json served = configurationTexts();
        std::vector<std::string> missing;
        for (const auto& [key, asker] : texts) {
            const auto section = served.find(key.first);
            const bool present = section != served.end() && section->is_object() && section->contains(key.second) &&
                                 (*section)[key.second].is_string() && !(*section)[key.second].get<std::string>().empty();
            if (!present)
                missing.push_back(key.first + "/" + key.second + " (" + asker + ")");
        }
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    }
}

// A language chosen on my account's wheel is the one local play's texts are
// in from then on: the configuration answers every text of the plain
// fixtures in it, placeholders and all, and none in the fixtures' Spanish.
TEST_F(LocalPlayCoverageTest, ALanguageChosenOnTheWheelHasEveryTextInIt)
{
    const Json configuration = base::tryParseJson(request("POST", scriptUrl("app_configuration")).body);
    const Json spanish = configuration["config"]["textos"];
    const Json offered = configuration["config"]["idiomas"];
    ASSERT_GT(offered.size(), 1u) << "the wheel offers another language than Spanish";
    const std::regex placeholder(R"(\$\$\$|&PARAM\d&|%[@d])");
    const auto placeholders = [&placeholder](const std::string& text) {
        std::multiset<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            found.insert(it->str());
        return found;
    };
    for (const auto& entry : offered)
        for (const auto& [language, name] : entry.items()) {
            if (language == configuration["config"]["config_idioma_por_defecto"])
                continue;
            SCOPED_TRACE(language);
            const Json own = fixture(build_paths::serverFixtures() / "textos" / (language + ".json"));
            ASSERT_TRUE(own.is_object()) << "local play has no texts in " << name;
            request("POST", scriptUrl("mi_cuenta"), "op=cambiar_idioma&idioma=" + language);
            const Json served = configurationTexts();
            std::vector<std::string> wrong;
            for (const auto& [section, references] : spanish.items())
                for (const auto& [reference, text] : references.items()) {
                    const std::string key = section + "/" + reference;
                    const Json translated = own.value(section, Json::object()).value(reference, Json());
                    if (!translated.is_string() || translated.get<std::string>().empty())
                        wrong.push_back(key + ": missing");
                    else if (placeholders(translated.get<std::string>()) != placeholders(text.get<std::string>()))
                        wrong.push_back(key + ": not the placeholders of \"" + text.get<std::string>() + "\"");
                    else if (served[section][reference] != translated)
                        wrong.push_back(key + ": served as \"" + served[section][reference].dump() + "\"");
                }
            EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
        }
}

// The client reads a login's answer without the status policy, so it never
// keeps a publication that comes with one: a fixture's publication to share
// must come with another answer (the home's).
TEST_F(LocalPlayCoverageTest, NoLoginAnswerCarriesAPublicationTheClientWouldNeverKeep)
{
    std::vector<std::string> folders = variants();
    folders.insert(folders.begin(), "");
    for (const auto& variant : folders) {
        SCOPED_TRACE("variant \"" + variant + "\"");
        ASSERT_TRUE(server().setFixtureVariant(variant));
        const Json configuration = base::tryParseJson(request("POST", scriptUrl("app_configuration")).body);
        const Json automaticLogin = configuration.value("login", Json::object());
        EXPECT_FALSE(automaticLogin.is_object() && automaticLogin.contains("publicar")) << "the automatic login";
        const Json login = base::tryParseJson(request("POST", scriptUrl("usuario_login")).body);
        EXPECT_FALSE(login.is_object() && login.contains("publicar")) << "usuario_login";
    }
}

TEST_F(LocalPlayCoverageTest, EveryPictureTheFixturesNameIsOnTheContentNetwork)
{
    // Names in the answers, and the pictures named after their clubs and footballers.
    std::set<std::string> pictures;
    const std::regex pictureName(R"([A-Za-z0-9_.\-]+\.(png|jpg|jpeg))");
    const std::function<void(const Json&, const std::string&)> collect = [&](const Json& value, const std::string& key) {
        if (value.is_object()) {
            for (const auto& [inner, child] : value.items())
                collect(child, inner);
        } else if (value.is_array()) {
            for (const auto& child : value)
                collect(child, key);
        } else if (value.is_string() && std::regex_match(value.get<std::string>(), pictureName)) {
            pictures.insert(value.get<std::string>());
        } else if (value.is_number_integer() && key == "id_equipo" && value.get<int>() > 0 && value.get<int>() < 10000) {
            pictures.insert("shield_" + std::to_string(value.get<int>()) + ".png");
        } else if (value.is_number_integer() && key == "id_jugador" && value.get<int>() > 0) {
            pictures.insert("r_" + std::to_string(value.get<int>()) + ".png");
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(build_paths::serverFixtures()))
        if (entry.path().extension() == ".json")
            collect(fixture(entry.path()), "");
    EXPECT_GT(pictures.size(), 50u);

    std::vector<std::string> missing;
    for (const auto& picture : pictures)
        for (const char* prefix : kDevicePrefixes)
            if (!served(prefix + picture))
                missing.push_back(prefix + picture);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(LocalPlayCoverageTest, EveryClubOfTheMultiClubEditionHasItsOwnPictures)
{
    // The per-club names the code formats with the club id.
    std::set<std::string> formats;
    const std::regex perClub(R"re("(personalizada\.[A-Za-z0-9_]+)(%d)?(\.png|\.jpg)?")re");
    for (const auto& file : sources_)
        for (std::sregex_iterator it(file.code.begin(), file.code.end(), perClub), end; it != end; ++it)
            if ((*it)[2].matched && (*it)[3].matched)
                formats.insert((*it)[1].str() + "%d" + (*it)[3].str());
    EXPECT_GT(formats.size(), 40u);

    std::vector<std::string> missing;
    for (const auto& format : formats) {
        if (format.find("%d") != format.rfind("%d"))
            continue; // a second number (cup, picture index): checked below through club 1's pictures
        for (int club : kClubs) {
            std::string name = format;
            name.replace(name.find("%d"), 2, std::to_string(club));
            for (const char* prefix : kDevicePrefixes)
                if (!served(prefix + name))
                    missing.push_back(prefix + name);
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}


// The crests and kits the client names by club id outside the per-club
// pictures: the spinner's and the market's crest, the presentation's big
// crest, the footballers' shirts (a licensed club's or a "_fake" one).
TEST_F(LocalPlayCoverageTest, EveryClubOfTheMultiClubEditionHasItsCrestsAndKits)
{
    const char* const families[] = {"shield_%d.png",     "shield_big_%d.png",  "oficial_%d.png",    "oficial_%d_fake.png",
                                    "oficial2_%d.png",   "oficial2_%d_fake.png", "oficial_pt_%d.png", "oficial_pt_%d_fake.png"};
    std::vector<std::string> missing;
    for (const std::string family : families)
        for (int club : kClubs) {
            std::string name = family;
            name.replace(name.find("%d"), 2, std::to_string(club));
            for (const char* prefix : kDevicePrefixes)
                if (!served(prefix + name))
                    missing.push_back(prefix + name);
        }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// A footballer's card names his real club ("id_equipo_real") from the
// configuration's clubs: a club missing there leaves the card's club line empty.
TEST_F(LocalPlayCoverageTest, EveryClubAFootballerPlaysForIsConfigured)
{
    const Json answer = base::tryParseJson(request("POST", scriptUrl("app_configuration")).body);
    const Json clubs = answer.value("config", Json::object()).value("config_todos_equipos", Json::object());
    ASSERT_TRUE(clubs.is_object());
    std::set<long long> named;
    const std::function<void(const Json&)> collect = [&](const Json& value) {
        if (value.is_object()) {
            for (const auto& [key, child] : value.items()) {
                if (key == "id_equipo_real" && child.is_number_integer() && child.get<long long>() > 0)
                    named.insert(child.get<long long>());
                collect(child);
            }
        } else if (value.is_array()) {
            for (const auto& child : value)
                collect(child);
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(build_paths::serverFixtures()))
        if (entry.path().extension() == ".json")
            collect(fixture(entry.path()));
    EXPECT_GE(named.size(), 4u);
    for (long long club : named) {
        const std::string id = std::to_string(club);
        EXPECT_TRUE(clubs.contains(id) && clubs[id].value("nombre", "") != "") << "club " << id;
    }
}


// Local play speaks Spanish: no fixture text a player reads (topics,
// questions, names of things, messages) is written in English, the texts of
// the other languages the wheel offers ("textos/") aside. Names of people,
// clubs and leagues stay as they are; words of English prose give a text
// away.
TEST_F(LocalPlayCoverageTest, NoFixtureTextIsInEnglish)
{
    static const std::set<std::string> englishWords = {
        "the",   "and",   "your",  "you",       "does",     "did",   "not",   "could", "may",    "is",
        "are",   "my",    "of",    "from",      "with",     "lost",  "bought", "load", "write",  "else",
        "rules", "boots", "gloves", "purchase", "purchases", "problems", "something", "live", "road", "verified"};
    const std::regex pictureName(R"([A-Za-z0-9_.\-]+\.(png|jpg|jpeg))");
    std::vector<std::string> english;
    const std::function<void(const Json&, const std::string&)> read = [&](const Json& value, const std::string& where) {
        if (value.is_object()) {
            for (const auto& [key, child] : value.items())
                read(child, where + "/" + key);
        } else if (value.is_array()) {
            for (const auto& child : value)
                read(child, where);
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (std::regex_match(text, pictureName))
                return;
            std::string word;
            for (std::size_t i = 0; i <= text.size(); ++i) {
                const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
                if (std::isalpha(c)) {
                    word += static_cast<char>(std::tolower(c));
                    continue;
                }
                if (englishWords.count(word)) {
                    english.push_back(where + ": " + text);
                    break;
                }
                word.clear();
            }
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(build_paths::serverFixtures()))
        if (entry.path().extension() == ".json" && entry.path().parent_path().filename() != "textos")
            read(fixture(entry.path()), fs::relative(entry.path(), build_paths::serverFixtures()).string());
    EXPECT_TRUE(english.empty()) << ::testing::PrintToString(english);
}

} // namespace
