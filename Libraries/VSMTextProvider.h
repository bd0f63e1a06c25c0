#pragma once

#include <functional>
#include <string>
#include <string_view>

// The server texts as the utility library reads them (the countdown unit
// words). The library may not reach into the application core, so the core
// installs the lookup when its text manager is made; until then every text is
// empty. Main thread only.
namespace VSMTextProvider {

using Lookup = std::function<std::string(std::string_view section, std::string_view reference)>;

struct Hooks {
    Lookup textLookup;
};

// Replaces the hooks; an empty lookup makes every text empty again.
void setHooks(Hooks hooks);

// The text, or the empty text when it is missing or no lookup is installed.
std::string getTextWithSection(std::string_view section, std::string_view reference);

} // namespace VSMTextProvider
