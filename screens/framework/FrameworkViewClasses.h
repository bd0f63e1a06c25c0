#pragma once

// The registrar of the framework's view classes: registers them with the
// interface-file class registry under their own names ("ErrorMessageOverlay",
// "LoadingOverlay", "KLActivityIndicator"...). The application's
// registerViewClasses() calls it once at launch.
namespace FrameworkViewClasses {

void registerClasses();

} // namespace FrameworkViewClasses
