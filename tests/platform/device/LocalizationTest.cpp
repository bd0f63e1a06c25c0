#include "platform/device/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The device speaks the application's language as the platform does: the
// user's first preferred language the application is localized in, else the
// application's own language; a region never stands in the way.
TEST(Localization, TheUsersFirstLanguageTheApplicationSpeaksElseItsOwn)
{
    struct Case {
        std::vector<std::string> preferred, available;
        const char* development;
        const char* chosen;
    };
    const Case cases[] = {
        {{"en"}, {"es"}, "es", "es"},                   // a game only in Spanish, on an English device
        {{"en"}, {"es", "en"}, "es", "en"},
        {{"fr-FR", "es-ES"}, {"es", "en"}, "en", "es"}, // the second language, its region aside
        {{"pt-BR"}, {"pt"}, "es", "pt"},
        {{"de"}, {"es", "en"}, "es", "es"},             // none spoken: the application's own
        {{"de"}, {}, "", "en"},                         // a bundle that names none
        {{}, {"es"}, "es", "es"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device::chooseLocalization(c.preferred, c.available, c.development), c.chosen)
            << "first preferred: " << (c.preferred.empty() ? "none" : c.preferred.front());
}

} // namespace
