#pragma once

// Makes the squad screens and overlays openable by name: the overlays with the
// interface-file class registry, the screens with KLViewController's screen
// classes. The class registration happens once; the openers are installed at
// every call (tests drop them with the other shared objects). The composition
// root calls it at launch.
namespace SquadScreens {

// The classes only (what making one of them needs).
void registerClasses();
// The classes and the openers.
void registerAll();

} // namespace SquadScreens
