// The bootstrap's answer ("url_iphone.php") of any shape: a game server's
// address only from a record whose status is 0 and whose "url" is not empty;
// anything else is refused, with the record (if it is one) for the
// maintenance screen.
#include "fuzz/FuzzSupport.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "app/BootstrapAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body = fuzz::asText(data, size);
    const BootstrapAnswer answer = BootstrapAnswer::read(body);
    FUZZ_CHECK(answer.record.is_null() || answer.record.is_object());
    if (!answer.url)
        return 0;
    FUZZ_CHECK(!answer.url->empty());
    FUZZ_CHECK(answer.record.is_object());
    FUZZ_CHECK(VSMSafeAccess::vsm_intForKey(answer.record, "status") == 0);
    FUZZ_CHECK(VSMSafeAccess::vsm_stringForKey(answer.record, "url") == answer.url);
    return 0;
}
