#pragma once

#include <string>

namespace ui {

// The platform's own captions, which an application shows without naming
// them.
enum class SystemText {
    Delete, // the button a row swiped aside shows
};

// The caption in the language the device speaks to the user in the
// application (device::applicationLanguage); English in one it lacks.
std::string systemText(SystemText text);

} // namespace ui
