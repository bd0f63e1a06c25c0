#pragma once

// The registrar of the social and account screens and overlays: makes them
// openable by name, the views with the interface-file class registry, the
// screens with KLViewController's screen classes. The application's
// registerViewClasses() calls it once at launch.
namespace SocialScreens {

void registerClasses();

} // namespace SocialScreens
