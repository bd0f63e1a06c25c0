#pragma once

// The registrar of the league screens and overlays: registers their views
// with the interface-file class registry, which makes them from the interface
// files. The application's registerViewClasses() calls it once at launch.
namespace LeagueScreens {

void registerClasses();

} // namespace LeagueScreens
