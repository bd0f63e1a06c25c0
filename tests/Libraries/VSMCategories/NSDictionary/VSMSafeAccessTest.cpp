/*
 * Checks the lenient readers of JSON records, which give a default instead of failing: 0 for
 * numbers, nullopt for text, null for lists and records. A table feeds each value to all seven key
 * readers, so one coercion can be compared with the others in its row. The other tests cover
 * reading a record in place, receivers that are no records, chains of readers, and the readers
 * that take a value instead of a key.
 */
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <gtest/gtest.h>

#include <limits>

using namespace VSMSafeAccess;

namespace {

// One stored value with the result expected from each reader. Rows are initialised by position, so
// a new field must be given a value at the same place in every row.
struct ReaderCase {
    const char* name;
    Json record; // read under the key "v"
    std::int32_t asInt;
    std::int64_t asLongLong;
    float asFloat;
    std::optional<std::string> asString;
    // Null means that there is no list to read, which is not the same as the empty array expected
    // for a stored empty list.
    Json asArray;
    Json asDict;
};

// Serves both as a stored value and as the expected result, so a row shows that the record comes
// back unchanged.
const Json kDict = {{"a", 1}};

// Numbers saturate instead of wrapping: 5000000000 reads as the largest 32-bit value but is kept
// whole in 64 bits. A number becomes text through its 64-bit integer, so 2.9 gives "2" and 1e20
// gives "9223372036854775807". Text is read up to where its leading number ends: "12abc" gives 12,
// "abc" gives 0.
std::vector<ReaderCase> readerCases()
{
    constexpr auto int32Max = std::numeric_limits<std::int32_t>::max();
    // Expected for the text "-9223372036854775809", which is one below this limit and must stop at
    // it.
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    // A single value read as a list is wrapped into a list of one, while missing and null stay
    // null. A list read as a record gives its first element if that is a record; a record further
    // on is not searched for.
    return {
        {"missing", Json::object(), 0, 0, 0.0f, std::nullopt, nullptr, nullptr},
        {"null", {{"v", nullptr}}, 0, 0, 0.0f, std::nullopt, nullptr, nullptr},
        {"integer", {{"v", 42}}, 42, 42, 42.0f, "42", Json::array({42}), nullptr},
        {"fraction", {{"v", 2.9}}, 2, 2, 2.9f, "2", Json::array({2.9}), nullptr},
        {"negative fraction", {{"v", -2.9}}, -2, -2, -2.9f, "-2", Json::array({-2.9}), nullptr},
        {"7.5 as text of its int", {{"v", 7.5}}, 7, 7, 7.5f, "7", Json::array({7.5}), nullptr},
        {"beyond 32 bits", {{"v", 5000000000LL}}, int32Max, 5000000000LL, 5e9f, "5000000000",
         Json::array({5000000000LL}), nullptr},
        // Its low 32 bits are 0: a status must not read as success.
        {"2^32", {{"v", 4294967296LL}}, int32Max, 4294967296LL, 4294967296.0f, "4294967296",
         Json::array({4294967296LL}), nullptr},
        {"below 32 bits", {{"v", -4294967296LL}}, std::numeric_limits<std::int32_t>::min(), -4294967296LL,
         -4294967296.0f, "-4294967296", Json::array({-4294967296LL}), nullptr},
        {"beyond 64 bits signed", {{"v", 18446744073709551615ULL}}, int32Max,
         std::numeric_limits<std::int64_t>::max(), 18446744073709551615.0f, "9223372036854775807",
         Json::array({18446744073709551615ULL}), nullptr},
        {"huge fraction saturates", {{"v", 1e20}}, int32Max, std::numeric_limits<std::int64_t>::max(), 1e20f,
         "9223372036854775807", Json::array({1e20}), nullptr},
        {"numeric text", {{"v", "12abc"}}, 12, 12, 12.0f, "12abc", Json::array({"12abc"}), nullptr},
        {"text", {{"v", "abc"}}, 0, 0, 0.0f, "abc", Json::array({"abc"}), nullptr},
        {"spaced signed text", {{"v", "  -3.75x"}}, -3, -3, -3.75f, "  -3.75x", Json::array({"  -3.75x"}), nullptr},
        {"text beyond 32 bits", {{"v", "99999999999"}}, int32Max, 99999999999LL, 99999999999.0f, "99999999999",
         Json::array({"99999999999"}), nullptr},
        {"text below 64 bits", {{"v", "-9223372036854775809"}}, std::numeric_limits<std::int32_t>::min(), int64Min,
         -9223372036854775809.0f, "-9223372036854775809", Json::array({"-9223372036854775809"}), nullptr},
        {"infinity text is no number", {{"v", "inf"}}, 0, 0, 0.0f, "inf", Json::array({"inf"}), nullptr},
        {"empty text", {{"v", ""}}, 0, 0, 0.0f, "", Json::array({""}), nullptr},
        {"true", {{"v", true}}, 1, 1, 1.0f, "1", Json::array({true}), nullptr},
        {"false", {{"v", false}}, 0, 0, 0.0f, "0", Json::array({false}), nullptr},
        {"list", {{"v", {1, 2}}}, 0, 0, 0.0f, std::nullopt, Json::array({1, 2}), nullptr},
        {"empty list", {{"v", Json::array()}}, 0, 0, 0.0f, std::nullopt, Json::array(), nullptr},
        {"list starting with a record", {{"v", Json::array({kDict, {{"b", 2}}})}}, 0, 0, 0.0f, std::nullopt,
         Json::array({kDict, {{"b", 2}}}), kDict},
        {"list with a record later", {{"v", Json::array({1, kDict})}}, 0, 0, 0.0f, std::nullopt,
         Json::array({1, kDict}), nullptr},
        {"record", {{"v", kDict}}, 0, 0, 0.0f, std::nullopt, Json::array({kDict}), kDict},
    };
}

TEST(VSMSafeAccess, ReadersCoerceEveryKindOfValue)
{
    for (const ReaderCase& c : readerCases()) {
        // Adds the row's name to a failure message, since the expectations below are the same
        // lines for each row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vsm_intForKey(c.record, "v"), c.asInt);
        EXPECT_EQ(vsm_longlongIntForKey(c.record, "v"), c.asLongLong);
        // Allows a few units of rounding, because values such as 2.9 have no exact float.
        EXPECT_FLOAT_EQ(vsm_floatForKey(c.record, "v"), c.asFloat);
        EXPECT_EQ(vsm_stringForKey(c.record, "v"), c.asString);
        EXPECT_EQ(vsm_arrayValueForKey(c.record, "v"), c.asArray);
        EXPECT_EQ(vsm_dictValueForKey(c.record, "v"), c.asDict);
        // Compares by value only; the next test checks that no copy is made.
        EXPECT_EQ(vsm_dictRefForKey(c.record, "v"), c.asDict);
    }
}

TEST(VSMSafeAccess, TheRecordReadInPlaceIsTheStoredOne)
{
    const Json answer = {{"datos", {{"a", 1}}}, {"lista", Json::array({{{"b", 2}}, 3})}};
    // Comparing addresses shows that the reference points into the answer itself, so it must not
    // be used after the answer is changed or destroyed.
    EXPECT_EQ(&vsm_dictRefForKey(answer, "datos"), &answer["datos"]);
    EXPECT_EQ(&vsm_dictRefForKey(answer, "lista"), &answer["lista"][0]);
    // A missing key still yields a reference, to a null value, so callers can read on without a
    // check.
    EXPECT_TRUE(vsm_dictRefForKey(answer, "nada").is_null());
}

TEST(VSMSafeAccess, ReceiverThatIsNoRecordReadsAsDefaults)
{
    // The list holds a record with "v" = 3 and still reads as 0: a receiver is not searched for a
    // record inside it.
    const Json receivers[] = {nullptr, Json::array({{{"v", 3}}}), "v", 3, true};
    for (const Json& receiver : receivers) {
        SCOPED_TRACE(receiver.dump());
        EXPECT_EQ(vsm_intForKey(receiver, "v"), 0);
        EXPECT_EQ(vsm_longlongIntForKey(receiver, "v"), 0);
        EXPECT_EQ(vsm_floatForKey(receiver, "v"), 0.0f);
        EXPECT_EQ(vsm_stringForKey(receiver, "v"), std::nullopt);
        EXPECT_TRUE(vsm_arrayValueForKey(receiver, "v").is_null());
        EXPECT_TRUE(vsm_dictValueForKey(receiver, "v").is_null());
    }
}

TEST(VSMSafeAccess, ReadersChainThroughMissingRecords)
{
    // "datos" is an empty list where a record is asked for, so the record reader gives null and
    // the integer reader turns that into 0. "nivel" is text and still reads as 7.
    Json answer = base::parseJson(R"({"datos": [], "usuario": {"nivel": "7"}})");
    EXPECT_EQ(vsm_intForKey(vsm_dictValueForKey(answer, "datos"), "nivel"), 0);
    EXPECT_EQ(vsm_intForKey(vsm_dictValueForKey(answer, "usuario"), "nivel"), 7);
    EXPECT_EQ(vsm_intForKey(vsm_dictValueForKey(vsm_dictValueForKey(answer, "nada"), "x"), "y"), 0);
    // A record read as a list is wrapped, not spread into its pairs.
    EXPECT_EQ(base::dumpJson(vsm_arrayValueForKey(answer, "usuario")), R"([{"nivel":"7"}])");
}

TEST(VSMSafeAccess, ValueReadersMatchKeyReaders)
{
    // One element for each kind of coercion: text with a numeric start, a fraction, null and a
    // boolean. The results are those the key readers give for the same values.
    Json list = Json::array({"12abc", 2.9, nullptr, true});
    EXPECT_EQ(vsm_intValue(list[0]), 12);
    EXPECT_EQ(vsm_longlongIntValue(list[1]), 2);
    EXPECT_FLOAT_EQ(vsm_floatValue(list[1]), 2.9f);
    EXPECT_EQ(vsm_stringValue(list[2]), std::nullopt);
    EXPECT_EQ(vsm_stringValue(list[3]), "1");
}

} // namespace
