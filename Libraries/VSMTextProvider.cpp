/*
 * Keeps the one installed lookup in a shared slot and forwards each text request to it; while the
 * slot holds no lookup the answer is an empty string, so callers need no check.
 */
#include "Libraries/VSMTextProvider.h"

#include "platform/base/Shared.h"

namespace VSMTextProvider {

namespace {

struct InstalledTextProvider {
    Lookup lookup;
};
constinit base::Shared<InstalledTextProvider> installedTextProvider{"VSMTextProvider", {base::SharedBand::Library, 10}};

Lookup& installedLookup() { return installedTextProvider.ref().lookup; }

} // namespace

void setHooks(Hooks hooks) { installedLookup() = std::move(hooks.textLookup); }

std::string getTextWithSection(std::string_view section, std::string_view reference)
{
    const Lookup& lookup = installedLookup();
    return lookup ? lookup(section, reference) : std::string();
}

} // namespace VSMTextProvider
