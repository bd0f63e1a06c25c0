#pragma once

// Registers the framework's view classes with the interface-file class
// registry under their own names ("ErrorMessageOverlay", "LoadingOverlay",
// "KLActivityIndicator"...), the countdown label, and the section menus as
// screens KLViewController opens by name. Idempotent; every make() calls it
// first.
namespace FrameworkViewClasses {

void registerAll();

} // namespace FrameworkViewClasses
