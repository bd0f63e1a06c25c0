// Property lists read from disk (XML or binary, as the image cache index and
// the configuration box are): any bytes give a value or nothing, and a value
// read is written back as XML that reads the same.
#include "fuzz/FuzzSupport.h"
#include "platform/base/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<Json> value = base::PropertyList::parse(fuzz::asText(data, size));
    if (!value)
        return 0;
    (void)base::dumpJsonLossy(*value);

    // A value read from a property list never holds a null, so it can always
    // be written.
    std::optional<std::string> xml = base::PropertyList::toXml(*value);
    FUZZ_CHECK(xml.has_value());
    std::optional<Json> reread = base::PropertyList::parse(*xml);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == *value);
    return 0;
}
