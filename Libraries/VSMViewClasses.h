#pragma once

// The registrar of the library's view classes: registers them with the
// interface-file class registry under their own names ("VSMScrollView",
// "SlowBackMotionView"...). The application's registerViewClasses() calls it
// once at launch.
namespace VSMViewClasses {

void registerClasses();

} // namespace VSMViewClasses
