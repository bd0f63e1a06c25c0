#pragma once

// Makes the market screens and overlays openable by name: the overlays with
// the interface-file class registry, the screens with KLViewController's
// screen classes; it also installs the market openers (the stores, the shop on
// its equipment tab or looking for an item). The class registration happens
// once; the openers are installed at every call (tests drop them with the
// other shared objects). The composition root calls it at launch.
namespace MarketScreens {

// The classes only (what making one of them needs).
void registerClasses();
// The classes and the openers.
void registerAll();

} // namespace MarketScreens
