// Server records of any shape through the null-safe readers: every reader on
// every key of every record (and on every value) of a parsed document answers
// without failing, with results of the promised kinds, and the key readers
// agree with the value readers.
#include "fuzz/FuzzSupport.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

namespace {

void readValue(const Json& value)
{
    (void)vsm_intValue(value);
    (void)vsm_longlongIntValue(value);
    (void)vsm_floatValue(value);
    (void)vsm_stringValue(value);
}

void readKey(const Json& dict, const std::string& key)
{
    std::int32_t asInt = vsm_intForKey(dict, key);
    std::int64_t asLong = vsm_longlongIntForKey(dict, key);
    (void)vsm_floatForKey(dict, key);
    std::optional<std::string> asString = vsm_stringForKey(dict, key);
    Json list = vsm_arrayValueForKey(dict, key);
    Json record = vsm_dictValueForKey(dict, key);
    FUZZ_CHECK(vsm_dictRefForKey(dict, key) == record);
    FUZZ_CHECK(list.is_array() || list.is_null());
    FUZZ_CHECK(record.is_object() || record.is_null());

    if (!dict.is_object() || !dict.contains(key)) {
        FUZZ_CHECK(asInt == 0 && asLong == 0 && !asString && list.is_null() && record.is_null());
        return;
    }
    const Json& value = dict[key];
    FUZZ_CHECK(asInt == vsm_intValue(value));
    FUZZ_CHECK(asLong == vsm_longlongIntValue(value));
    FUZZ_CHECK(asString == vsm_stringValue(value));
}

void walk(const Json& value)
{
    readValue(value);
    readKey(value, "nivel");
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            readKey(value, key);
            walk(child);
        }
    } else if (value.is_array()) {
        for (const Json& child : value)
            walk(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json document = base::tryParseJson(fuzz::asText(data, size));
    if (!document.is_discarded())
        walk(document);
    return 0;
}
