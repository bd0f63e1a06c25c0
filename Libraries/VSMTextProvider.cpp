#include "Libraries/VSMTextProvider.h"

namespace VSMTextProvider {

namespace {

Lookup& installedLookup()
{
    static Lookup lookup;
    return lookup;
}

} // namespace

void setTextLookup(Lookup lookup) { installedLookup() = std::move(lookup); }

std::string getTextWithSection(std::string_view section, std::string_view reference)
{
    const Lookup& lookup = installedLookup();
    return lookup ? lookup(section, reference) : std::string();
}

} // namespace VSMTextProvider
