#pragma once

namespace VSMCustomPrompt {

// From now on every navigation item of the application answers one blank as
// its prompt, whatever was set on it. The view classes' registration
// installs it with the rest of the library's view behaviour.
void install();

} // namespace VSMCustomPrompt
