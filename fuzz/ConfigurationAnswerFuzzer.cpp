// Configuration answers ("app_configuration") of any shape through the
// reader the configuration manager applies them with: every value reads as
// its type or as missing, nothing throws, nothing overflows (the sanitizers
// watch).
#include "fuzz/FuzzSupport.h"

#include "Managers/AppConfigAnswerReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Json answer = base::tryParseJson(fuzz::asText(data, size));
    if (answer.is_discarded())
        return 0;
    const AppConfigAnswerReader reader(answer);
    FUZZ_CHECK(reader.isDictionary() == answer.is_object());
    AppConfigValues values;
    reader.readEveryAnswerValues(values);
    reader.readAppliedAnswerValues(values);
    (void)reader.CDNBaseURL();
    (void)reader.CDNBaseURLCustom();
    const Json login = reader.loginResults();
    FUZZ_CHECK(login.is_null() || login.is_object());
    (void)reader.maxPriority();
    (void)reader.minPriorityWithoutAsking();
    (void)reader.franchises();
    (void)reader.showLog();
    return 0;
}
