/*
 * Checks that PropertyList turns Json into XML property lists and reads XML and binary ones back.
 * write() and toXml() refuse what the format cannot hold, and read() and parse() answer with an
 * empty optional when the input is missing, damaged or nested too deeply. Part of the input is
 * built to bring down a careless reader, so returning at all is half of what those tests ask for.
 */
#include "platform/base/PropertyList.h"

#include "platform/base/FileUtils.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

using base::PropertyList;

namespace {

// Covers the Json types except null, which is refused. "3" next to 10004 shows that strings and
// numbers stay apart, the last text needs XML escaping, and the fractions are exact in binary, so
// they can be compared for equality.
const Json kIndex = {
    {"NEXT_IMAGE_NAME", "vsm_cache_3.png"},
    {"LAST_IMAGE_INDEX", "3"},
    {"licencia", 10004},
    {"negativo", -42},
    {"ratio", 0.5},
    {"activo", true},
    {"apagado", false},
    {"vacio", Json::object()},
    {"lista", {1, "dos", {{"tres", Json::array()}}, 4.25}},
    {"texto", "ñandú & <tag> \"quoted\""},
};

} // namespace

TEST(PropertyList, NestedValuesSurviveAWriteAndRead)
{
    TempDataDir data;
    auto path = data.path() / "Cache.plist";
    std::error_code ec;
    ASSERT_TRUE(PropertyList::write(path, kIndex, ec)) << ec.message();
    EXPECT_EQ(PropertyList::read(path), kIndex);

    std::string xml = *base::readFile(path);
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(xml.find("<key>licencia</key>"), std::string::npos);
}

TEST(PropertyList, ReadsTheXmlTypesThatJsonHasNoWordFor)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>creado</key><date>2001-01-01T00:00:10Z</date>
  <key>firma</key><data>SGVsbG8=</data>
  <key>url_game</key><string>127.0.0.1:8080</string>
  <key>licencia</key><integer>3</integer>
</dict>
</plist>)";
    auto value = PropertyList::parse(xml);
    ASSERT_TRUE(value);
    // Dates become seconds since 1970: the start of 2001 is 978307200, plus the 10 seconds in the
    // text.
    EXPECT_DOUBLE_EQ((*value)["creado"].get<double>(), 978307210.0);
    // Json has no type for raw bytes, so the data stays in its base64 form.
    EXPECT_EQ((*value)["firma"], "SGVsbG8=");
    EXPECT_EQ((*value)["url_game"], "127.0.0.1:8080");
    EXPECT_EQ((*value)["licencia"], 3);
}

TEST(PropertyList, ReadsBinaryPropertyLists)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "id_franquicia", plist_new_uint(77));
    plist_dict_set_item(dict, "nombre", plist_new_string("Club"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    // The dictionary owns the nodes put into it, so this one call releases them too. The bytes
    // written above are a separate buffer.
    plist_free(dict);
    ASSERT_TRUE(bytes);
    // Copied with its length, since a binary list contains NUL bytes, and before the buffer is
    // released.
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);

    EXPECT_EQ(PropertyList::parse(binary), (Json {{"id_franquicia", 77}, {"nombre", "Club"}}));
}

TEST(PropertyList, DamagedOrMissingFilesGiveNothingAndNeverCrash)
{
    TempDataDir data;
    // Some of these carry a genuine start, such as an XML header or "bplist00", so they get past a
    // check of the format and fail further in.
    const std::string damaged[] = {
        "",
        "not a plist at all",
        R"(<?xml version="1.0"?><plist version="1.0"><dict><key>a</key><string>cut)",
        "bplist00\x01\x02\x03garbage-garbage-garbage-garbage",
        std::string("bplist00") + std::string(40, '\xff'),
        std::string(64, '\0'),
    };
    for (const std::string& bytes : damaged) {
        // PrintToString() escapes the unprintable bytes, which keeps a failure message readable.
        SCOPED_TRACE(::testing::PrintToString(bytes));
        auto path = data.path() / "Cache.plist";
        std::error_code ec;
        ASSERT_TRUE(base::writeFileAtomically(path, bytes, ec));
        EXPECT_EQ(PropertyList::read(path), std::nullopt);
    }
    EXPECT_EQ(PropertyList::read(data.path() / "missing.plist"), std::nullopt);
}

TEST(PropertyList, ValueWithNullIsRefusedAndTheFileKept)
{
    TempDataDir data;
    auto path = data.path() / "kl_config_box.plist";
    std::error_code ec;
    ASSERT_TRUE(PropertyList::write(path, {{"licencia", 1}}, ec));

    // The null must be found before the file is replaced: the read at the end still has to give
    // the earlier value 1, not 2.
    EXPECT_FALSE(PropertyList::write(path, {{"licencia", 2}, {"hueco", nullptr}}, ec));
    EXPECT_EQ(ec, std::errc::invalid_argument);
    // A null inside an array is refused just like one in a dictionary.
    EXPECT_EQ(PropertyList::toXml(Json::array({1, nullptr})), std::nullopt);
    EXPECT_EQ(PropertyList::read(path), (Json {{"licencia", 1}}));
}

TEST(PropertyList, DeepNestingIsRefusedRatherThanOverflowingTheStack)
{
    Json deep = 1;
    for (int i = 0; i < 1000; ++i) {
        Json outer = Json::array();
        // Wraps the value from the inside out, one array per round. Moving avoids copying the
        // whole nest each time.
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(PropertyList::toXml(deep), std::nullopt);

    // Nesting within the limit still reads.
    EXPECT_EQ(PropertyList::parse("<plist version=\"1.0\"><array><dict><key>a</key><array/></dict></array></plist>"),
              Json::array({{{"a", Json::array()}}}));

    // Deep enough to overflow the stack of a recursive reader.
    const int levels = 2'000'000;
    std::string xml = "<plist version=\"1.0\">";
    for (int i = 0; i < levels; ++i)
        xml += "<array>";
    xml += "<integer>1</integer>";
    for (int i = 0; i < levels; ++i)
        xml += "</array>";
    xml += "</plist>";
    // The text is well formed, so depth alone is the reason for refusing it.
    EXPECT_EQ(PropertyList::parse(xml), std::nullopt);
}

TEST(PropertyListNul, BinaryStringHoldingANulEndsThereInsteadOfAborting)
{
    // A binary list whose one string is "a\0b": libplist's string getter
    // asserts on it, which would take the whole program down.
    const unsigned char bytes[] = {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0x53, 0x61, 0x00, 0x62,
                                   0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0c};
    // The length is passed explicitly, because the array holds NULs throughout and has no
    // terminator.
    const auto value = base::PropertyList::parse(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, Json("a"));
}

TEST(PropertyListNul, XmlKeyHoldingANulLosesTheNul)
{
    // The NUL is added as a single char, since appending a C string would stop at it.
    const std::string xml = std::string("<plist version=\"1.0\"><dict><key>a") + '\0' +
                            "b</key><string>x</string></dict></plist>";
    const auto value = base::PropertyList::parse(xml);
    ASSERT_TRUE(value.has_value());
    // A key drops the NUL and keeps what follows, unlike the binary string above, which ends
    // there.
    EXPECT_EQ(*value, (Json{{"ab", "x"}}));
}
