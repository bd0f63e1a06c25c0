#pragma once

// The registrar of the social and account screens and overlays: registers their views
// with the interface-file class registry, which makes them from the interface
// files. The application's registerViewClasses() calls it once at launch.
namespace SocialScreens {

void registerClasses();

} // namespace SocialScreens
