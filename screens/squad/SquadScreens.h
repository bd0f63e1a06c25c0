#pragma once

// The registrar of the squad screens, overlays and footballer cards: makes them
// openable by name, the views with the interface-file class registry, the
// screens with KLViewController's screen classes. The application's
// registerViewClasses() calls it once at launch.
namespace SquadScreens {

void registerClasses();

} // namespace SquadScreens
