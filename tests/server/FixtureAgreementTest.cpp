// The fixtures agree with themselves where the client shows two of their
// values side by side: the rows of a footballer's last match
// ("info_partido", the big card lists them) add up to the match-day points
// the card heads them with, his attack points plus his defence points (rows
// of another total would put a "6" above rows that make 4); the user's
// league places are the ones the leagues' data show; the points table's own
// heading is not the name it already shows twice.

#include "platform/base/Json.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

Json agreeingFixture(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return base::tryParseJson(text.str());
}

long long pointsOf(const Json& record, const char* key)
{
    if (!record.contains(key))
        return 0;
    const Json& value = record[key];
    if (value.is_number())
        return value.get<long long>();
    return value.is_string() ? std::strtoll(value.get<std::string>().c_str(), nullptr, 10) : 0;
}

// Checks every record holding match rows under `at`; counts them.
int checkMatchRows(const Json& at, const std::string& where)
{
    int checked = 0;
    if (at.is_object()) {
        if (at.contains("info_partido") && at["info_partido"].is_array()) {
            long long rows = 0;
            for (const Json& row : at["info_partido"])
                rows += pointsOf(row, "puntos");
            EXPECT_EQ(rows, pointsOf(at, "ataque_ptos") + pointsOf(at, "defensa_ptos"))
                << where << ": " << at.value("nombre", std::string("?"));
            ++checked;
        }
        for (const auto& [key, value] : at.items())
            checked += checkMatchRows(value, where);
    } else if (at.is_array()) {
        for (const Json& value : at)
            checked += checkMatchRows(value, where);
    }
    return checked;
}

TEST(FixtureAgreementTest, AFootballersMatchRowsAddUpToHisMatchDayPoints)
{
    int checked = 0;
    const fs::path fixtures = build_paths::sourceDir() / "server" / "fixtures";
    for (const auto& entry : fs::recursive_directory_iterator(fixtures)) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string where = fs::relative(entry.path(), fixtures).string();
        const Json file = agreeingFixture(entry.path());
        ASSERT_FALSE(file.is_discarded()) << where;
        checked += checkMatchRows(file, where);
    }
    EXPECT_GT(checked, 0);
}

// Checks the user's places in every league record under `at` ("ligas":
// "usuario_ligas" beside the career "datos" and the premium
// "datos_premium") against what each league's data shows of him: his row in
// the standings and his side of the next match. Counts the leagues checked.
int checkLeaguePlaces(const Json& at, const std::string& where)
{
    constexpr long long kPlayerId = 1;
    int checked = 0;
    if (at.is_object()) {
        if (at.contains("usuario_ligas") && at["usuario_ligas"].is_object()) {
            const Json& places = at["usuario_ligas"];
            for (const auto& [data, place] : {std::pair{"datos", "posicion"}, std::pair{"datos_premium", "posicion_premium"}}) {
                if (!at.contains(data) || !at[data].is_object())
                    continue;
                const Json& league = at[data];
                const long long expected = pointsOf(places, place);
                if (league.contains("clasificacion") && league["clasificacion"].is_array()) {
                    const Json& rows = league["clasificacion"];
                    for (std::size_t row = 0; row < rows.size(); ++row) {
                        if (pointsOf(rows[row], "id") == kPlayerId) {
                            EXPECT_EQ(static_cast<long long>(row + 1), expected) << where << ": " << data << " standings";
                        }
                    }
                }
                for (const char* side : {"local", "visitante"}) {
                    if (league.contains(side) && pointsOf(league[side], "id") == kPlayerId) {
                        EXPECT_EQ(pointsOf(league[side], "posicion"), expected) << where << ": " << data << " " << side;
                    }
                }
                ++checked;
            }
        }
        for (const auto& [key, value] : at.items())
            checked += checkLeaguePlaces(value, where);
    } else if (at.is_array()) {
        for (const Json& value : at)
            checked += checkLeaguePlaces(value, where);
    }
    return checked;
}

// The league's header says the user's place from his record, its panels
// from the league's data: both tell the same place ("Posición: 2.º" over
// "Pos. 4.º" is the fault), in the career league and in the premium one.
TEST(FixtureAgreementTest, TheUsersLeaguePlaceIsTheOneHisLeaguesDataShows)
{
    int checked = 0;
    const fs::path fixtures = build_paths::sourceDir() / "server" / "fixtures";
    for (const auto& entry : fs::recursive_directory_iterator(fixtures)) {
        if (entry.path().extension() != ".json")
            continue;
        checked += checkLeaguePlaces(agreeingFixture(entry.path()), fs::relative(entry.path(), fixtures).string());
    }
    EXPECT_GT(checked, 0);
}

// The points table shows "seccion"/"tabla_puntos" as its title and again
// over its tables; its heading, "puntos"/"tabla_pts_1", says what the table
// is for rather than that name a third time.
TEST(FixtureAgreementTest, ThePointsTablesHeadingIsNotItsNameAgain)
{
    const Json configuration = agreeingFixture(build_paths::sourceDir() / "server" / "fixtures" / "app_configuration.json");
    const Json* texts = nullptr;
    // The texts sit in the configuration answer's "textos" (under its op).
    std::function<void(const Json&)> find = [&](const Json& at) {
        if (texts || !at.is_object())
            return;
        if (at.contains("seccion") && at.contains("puntos") && at["puntos"].is_object()) {
            texts = &at;
            return;
        }
        for (const auto& [key, value] : at.items())
            find(value);
    };
    find(configuration);
    ASSERT_TRUE(texts);
    const std::string name = (*texts)["seccion"].value("tabla_puntos", std::string());
    const std::string heading = (*texts)["puntos"].value("tabla_pts_1", std::string());
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(heading.empty());
    EXPECT_NE(heading, name);
}

} // namespace
