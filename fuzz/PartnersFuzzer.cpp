// Partners and invitations of any shape, as the "socios" answers bring
// them: numbers read as numbers or texts, nothing throws, nothing overflows
// (the sanitizers watch).
#include "fuzz/FuzzSupport.h"

#include "screens/social/Partner.h"

namespace {

void readPartner(const Json& value)
{
    const Partner partner(value);
    const std::string identifier = partner.invitationIdentifier();
    FUZZ_CHECK(identifier.find(':') != std::string::npos);
    (void)partner.name();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Json document = base::tryParseJson(fuzz::asText(data, size));
    if (document.is_discarded())
        return 0;
    readPartner(document);
    if (document.is_object() || document.is_array())
        for (const Json& child : document)
            readPartner(child);
    return 0;
}
