#pragma once

#include "platform/base/Json.h"

#include <string>
#include <vector>

namespace standin {

// The language a configuration answer speaks: that of the player its
// automatic login logs in ("login"."usuario"."idioma"), else the
// configuration's own ("config_idioma_por_defecto").
std::string languageOf(const Json& configuration);

// Puts the configuration's texts ("config"."textos") into its language (see
// languageOf), from "textos/<language>.json" (section to reference to text)
// of the folders given, the first that has a text winning. A reference
// without a text in that language keeps its own. False when the language is
// not the configuration's own and no folder has texts in it.
bool translateConfiguration(Json& configuration, const std::vector<std::string>& folders);

} // namespace standin
