// Form bodies the stand-in server receives: any body decodes into fields
// (malformed pairs kept raw and reported), and a body of escaped fields reads
// back exactly those fields.
#include "fuzz/FuzzSupport.h"
#include "platform/base/PercentEscaping.h"
#include "server/FormDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::asText(data, size);
    standin::DecodedForm form = standin::decodeForm(text);
    for (const auto& [name, value] : form.fields)
        FUZZ_CHECK(name.size() + value.size() <= text.size());
    if (std::optional<std::string> component = standin::decodeFormComponent(text))
        FUZZ_CHECK(component->size() <= text.size());

    // The input cut in two is a name and a value, sent as the client sends them.
    std::string_view name = text.substr(0, size / 2);
    std::string_view value = text.substr(size / 2);
    std::string body = "&" + base::percentEscape(name) + "=" + base::percentEscape(value);
    standin::DecodedForm sent = standin::decodeForm(body);
    FUZZ_CHECK(sent.error.empty());
    FUZZ_CHECK(sent.fields.size() == 1);
    FUZZ_CHECK(sent.fields.count(std::string(name)) == 1);
    FUZZ_CHECK(sent.fields[std::string(name)] == value);
    return 0;
}
