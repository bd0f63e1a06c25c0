/*
 * Checks that picture names used by the interface files and the code have an entry in the build's
 * catalogue. Names are gathered by scanning the source tree, from parsed JSON for interfaces and
 * by regular expression for code, and then looked up in the catalogue read from the build's plan.
 * A name holding a printf-style conversion stands for a family and is turned into a pattern that
 * at least one catalogued picture must match. The gathering functions keep one file per name, so
 * that a failure can say where the name is used.
 */
#include "platform/base/Json.h"
#include "tests/resources/PictureCatalogue.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = build_paths::sourceDir();

std::string readText(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isPictureName(const std::string& text)
{
    // The whole string must be a bare file name: a path with a slash, or a sentence that mentions
    // a picture, does not count. The ending is case-sensitive.
    static const std::regex picture(R"([^/\s]+\.(png|jpg))");
    return std::regex_match(text, picture);
}

void collectJsonPictures(const Json& value, std::set<std::string>& names)
{
    // Walks arrays and objects to any depth. Iterating an object yields its values, so a key that
    // looks like a picture name is not collected.
    if (value.is_string() && isPictureName(value.get<std::string>()))
        names.insert(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& child : value)
            collectJsonPictures(child, names);
}

// Picture names in every interface file the program or its sample screens load.
std::map<std::string, fs::path> interfacePictures()
{
    std::map<std::string, fs::path> found;
    for (const fs::path& folder : {kSource / "resources" / "interfaces", kSource / "app" / "sample" / "interfaces"}) {
        // The directory iterator throws on a folder that does not exist, so an absent one is
        // skipped first.
        if (!fs::exists(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json")
                continue;
            const Json file = base::tryParseJson(readText(entry.path()));
            // A broken file fails the test but does not stop the scan; the discarded value is
            // neither text nor a container, so it adds no names.
            EXPECT_FALSE(file.is_discarded()) << entry.path();
            std::set<std::string> names;
            collectJsonPictures(file, names);
            for (const auto& name : names)
                found.emplace(name, entry.path());
        }
    }
    return found;
}

// String literals naming a picture ("alert_error.png") or a family of them
// ("card_lvl%d.png") in the game's code; the platform layer knows no picture.
std::map<std::string, fs::path> codePictures()
{
    // The class just before the ending has no dot and must match once, so a bare ".png" is not
    // taken as a name. Group 1 leaves out the quotes. The scan works on plain text, so quoted
    // names inside comments are found too.
    static const std::regex literal(R"re("([A-Za-z0-9_.~+@%-]*[A-Za-z0-9_~+@%-]\.(png|jpg))")re");
    std::map<std::string, fs::path> found;
    for (const char* folder : {"Libraries", "Managers", "screens", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string text = readText(entry.path());
            // emplace keeps the first file seen for a name; later uses of the same name do not
            // replace it.
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                found.emplace((*it)[1].str(), entry.path());
        }
    }
    return found;
}

// A format ("card_lvl%d.png", "btn_green_%@.png", "balon_salt__%.02d.png")
// as a pattern of the names it makes.
std::regex formatPattern(const std::string& format)
{
    // Accepts digits, dots and minus signs between the percent sign and the letter, so "%.02d"
    // counts as one conversion.
    static const std::regex conversion(R"(%[-0-9.]*(d|i|u|@|s))");
    std::string pattern;
    // The pair {-1, 0} yields the text between conversions and the conversions themselves in turn.
    // "card_lvl%d.png" comes as "card_lvl", "%d", ".png" and becomes card_lvl([0-9]+)\.png. Plain
    // text is escaped, so its dot matches a dot and nothing else. Between adjacent conversions the
    // text piece is empty and adds nothing.
    std::sregex_token_iterator it(format.begin(), format.end(), conversion, {-1, 0}), end;
    for (; it != end; ++it) {
        const std::string piece = *it;
        if (std::regex_match(piece, conversion))
            pattern += piece.back() == '@' || piece.back() == 's' ? "(.*)" : "([0-9]+)";
        else
            pattern += std::regex_replace(piece, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    }
    return std::regex(pattern);
}

// Files the program writes, not pictures it loads: the screenshot, the image
// cache's files.
bool isWrittenFile(const std::string& name)
{
    static const std::regex written(R"(screenshot\.png|vsm_cache_[0-9]+\.png)");
    return std::regex_match(name, written);
}

TEST(PictureNamesTest, EveryPictureAnInterfaceFileNamesIsInTheManifest)
{
    // Interface pictures have to be among the program's own resources; an entry for the content
    // network alone does not satisfy this test.
    const auto catalogue = PictureCatalogue::read();
    ASSERT_FALSE(catalogue.resources.empty()) << "no plan at " << build_paths::artNames();
    const auto pictures = interfacePictures();
    // Without this, a scan that found no files would let the loop below pass without checking
    // anything.
    EXPECT_FALSE(pictures.empty());
    for (const auto& [name, file] : pictures)
        EXPECT_TRUE(catalogue.resources.count(name)) << name << " (named in " << file << ") has no drawing";
}

TEST(PictureNamesTest, EveryPictureTheCodeLoadsIsInAManifest)
{
    const auto catalogue = PictureCatalogue::read();
    ASSERT_FALSE(catalogue.resources.empty()) << "no plan at " << build_paths::artNames();
    for (const auto& [literal, file] : codePictures()) {
        if (isWrittenFile(literal))
            continue;
        // A name without a percent sign is looked up exactly, in either manifest; the others go on
        // to the family check.
        if (literal.find('%') == std::string::npos) {
            EXPECT_TRUE(catalogue.resources.count(literal) || catalogue.contentNetwork.count(literal))
                << literal << " (in " << file << ") has no drawing";
            continue;
        }
        // One matching picture is enough: this shows that the family exists, not that each value
        // the code may format has a drawing.
        const std::regex family = formatPattern(literal);
        bool matched = false;
        for (const auto* pictures : {&catalogue.resources, &catalogue.contentNetwork})
            for (const auto& [name, picture] : *pictures)
                matched = matched || std::regex_match(name, family);
        EXPECT_TRUE(matched) << "no drawing of the family " << literal << " (in " << file << ")";
    }
}

TEST(PictureNamesTest, FormatsBecomeThePatternsOfTheirNames)
{
    struct Case {
        const char* format;
        const char* name;
        bool matches;
    };
    // In "button_442.png" the three conversions take one digit each, as each needs at least one.
    // The last case proves that the dot is escaped: unescaped, it would match the X.
    for (const Case c : {Case{"card_lvl%d.png", "card_lvl10.png", true}, Case{"card_lvl%d.png", "card_lvlX.png", false},
                         Case{"btn_green_%@.png", "btn_green_shield.png", true},
                         Case{"balon_salt__%.02d.png", "balon_salt__07.png", true},
                         Case{"button_%d%d%d.png", "button_442.png", true}, Case{"a.png", "aXpng", false}}) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(std::regex_match(std::string(c.name), formatPattern(c.format)), c.matches);
    }
}

} // namespace
