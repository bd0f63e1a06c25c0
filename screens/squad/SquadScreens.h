#pragma once

// The registrar of the squad screens, overlays and footballer cards: registers their views
// with the interface-file class registry, which makes them from the interface
// files. The application's registerViewClasses() calls it once at launch.
namespace SquadScreens {

void registerClasses();

} // namespace SquadScreens
