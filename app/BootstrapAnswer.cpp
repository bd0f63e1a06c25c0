/*
 * Turns the bootstrap's reply text into a result: unreadable text leaves both fields empty, while
 * a refusal keeps its record so the caller can show why.
 */
#include "app/BootstrapAnswer.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

BootstrapAnswer BootstrapAnswer::read(std::string_view body)
{
    BootstrapAnswer answer;
    Json parsed = base::tryParseJson(body);
    if (parsed.is_discarded() || !parsed.is_object())
        return answer;
    answer.record = std::move(parsed);
    const auto url = VSMSafeAccess::vsm_stringForKey(answer.record, "url");
    if (VSMSafeAccess::vsm_intForKey(answer.record, "status") == 0 && url && !url->empty())
        answer.url = url;
    return answer;
}
