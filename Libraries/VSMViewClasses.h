#pragma once

// Registers the library's view classes with the interface-file class
// registry under their own names ("VSMScrollView", "SlowBackMotionView"...)
// and installs the library's application-wide view behaviour (navigation
// prompts). Idempotent; the view-building helpers call it before loading a file.
namespace VSMViewClasses {

void registerAll();

} // namespace VSMViewClasses
