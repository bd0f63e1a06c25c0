#pragma once

#include <functional>

// The composition root: the one place where the layers meet. The utility
// library, the managers, the records and the screens cannot see the layers
// above them; this installs every call they make upwards, each as a whole
// set of hooks:
//   - every view class, by name, for the interface files (registerViewClasses());
//   - the utility library's texts and content-network URLs;
//   - what the managers need from above, each one typed interface with its
//     App implementation: the screens they put up (AppManagerScreens), the
//     status policy and spinner they use (AppManagerStatusPolicy), the
//     records they make of the screens' record classes (AppRecordMakers) and
//     the connection kind (AppInternetReachability); and the local
//     notifications through the game's scheduler;
//   - the status policy's panels, the overlays' window and loading view, the
//     screens' tab bar and headers, and the connection kind, all from the
//     application's delegate;
//   - the navigator, every route a screen opens (AppNavigator), and the
//     makers of the squad's cards (AppCardMakers).
// Installs each anew, then validates the whole (validateCoreWiring()); the
// program calls it at launch, before any request, so a hook left out stops
// it there and not at a tap. `beforeCheck`, when given, runs between the
// installing and the check: a test leaves a hook set out with it and sees
// the start refused.
void installCoreWiring(const std::function<void()>& beforeCheck = {});

// Throws std::logic_error naming the first hook set with a hook missing.
void validateCoreWiring();
