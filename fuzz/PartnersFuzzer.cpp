// Partners and invitations of any shape, as the "socios" answers bring
// them: numbers read as numbers or texts, nothing throws, nothing overflows
// (the sanitizers watch).
#include "fuzz/RecordFuzzing.h"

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
    fuzz::readDocumentAndChildren(data, size, readPartner);
    return 0;
}
