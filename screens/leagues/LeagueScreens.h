#pragma once

// The registrar of the league screens and overlays: makes them openable by
// name, the views with the interface-file class registry, the screens with
// KLViewController's screen classes. The application's registerViewClasses()
// calls it once at launch.
namespace LeagueScreens {

void registerClasses();

} // namespace LeagueScreens
