/*
 * Looks up a built-in caption by the application's language, falling back to English when the
 * table has no entry for it.
 */
#include "platform/ui/SystemTexts.h"

#include "platform/device/Localization.h"

#include <map>

namespace ui {
namespace {

struct Captions {
    const char* english;
    std::map<std::string, const char*> others;
};

const Captions& captionsOf(SystemText text)
{
    // Static, so the reference returned stays valid after the call.
    static const Captions kDelete{"Delete",
                                  {{"es", "Eliminar"}, {"fr", "Supprimer"}, {"it", "Elimina"},
                                   {"pt", "Apagar"}, {"de", "Löschen"}}};
    switch (text) {
    case SystemText::Delete:
        break;
    }
    return kDelete;
}

} // namespace

std::string systemText(SystemText text)
{
    const Captions& captions = captionsOf(text);
    // The language is matched whole: "de" gives "Löschen", while "ja" is not in the map and gives
    // "Delete".
    const auto found = captions.others.find(device::applicationLanguage());
    return found == captions.others.end() ? captions.english : found->second;
}

} // namespace ui
