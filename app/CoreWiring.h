#pragma once

#include <functional>

// The composition root: the one place where the layers meet. The utility
// library, the managers, the records and the screens cannot see the layers
// above them; each upward need of theirs is one typed interface of that
// layer (base::Installed), implemented once in app/ and installed here:
//   - every view class, by name, for the interface files (registerViewClasses());
//   - the utility library's texts and content-network URLs (AppVSMCoreProvider);
//   - the local notifications, through the game's scheduler
//     (AppLocalNotificationScheduler);
//   - what the managers put on screen, their status policy and spinner, the
//     records they make of the screens' record classes and the connection
//     kind (AppManagerScreens, AppManagerStatusPolicy, AppRecordMakers,
//     AppInternetReachability);
//   - the screens' window, loading view, tab bar, headers, session restart
//     and status panels, all from the application's delegate (AppScreenHost);
//   - the navigator, every route a screen opens (AppNavigator), and the
//     makers of the squad's cards (AppCardMakers).
// Installs each, then validates the whole (validateCoreWiring()); the
// program calls it at launch, before any request, so a maker left out stops
// it there and not at a tap. `beforeCheck`, when given, runs between the
// installing and the check: a test leaves a maker out with it and sees the
// start refused.
void installCoreWiring(const std::function<void()>& beforeCheck = {});

// The first step of installCoreWiring(): every view class and the maker of
// every upward interface, nothing else made. Test programs that load
// interface files run it once, as the program has them.
void installUpwardInterfaces();

// Throws std::logic_error naming the first interface with no maker installed.
void validateCoreWiring();
