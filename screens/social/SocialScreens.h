#pragma once

// Makes the social and account screens and overlays openable by name: the
// overlays with the interface-file class registry, the screens with
// KLViewController's screen classes; it also installs the openers of the
// account and support overlays with their section. The class registration
// happens once; the openers are installed at every call (tests drop them with
// the other shared objects). The composition root calls it at launch.
namespace SocialScreens {

// The classes only (what making one of them needs).
void registerClasses();
// The classes and the openers.
void registerAll();

} // namespace SocialScreens
