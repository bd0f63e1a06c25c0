#pragma once

#include <functional>

// The composition root: the one place where the layers meet. The utility
// library, the managers, the records, the screens and the platform's store
// stand-in cannot see the layers above them; each upward need of theirs is
// one typed interface of that layer (base::Installed), implemented once
// above it and installed here:
//   - every view class, by name, for the interface files (registerViewClasses());
//   - the utility library's texts and content-network URLs (AppVSMCoreProvider)
//     and what an answer changes in the game's state, through the user
//     manager's gate (UserAnswerApplier);
//   - the local notifications, through the game's scheduler
//     (AppLocalNotificationScheduler);
//   - what the managers put on screen, their status policy and spinner, the
//     records they make of the screens' record classes and the connection
//     kind (AppManagerScreens, AppManagerStatusPolicy, AppRecordMakers,
//     AppInternetReachability);
//   - the screens' window, loading view, tab bar, headers, session restart
//     and status panels, all from the application's delegate (AppScreenHost);
//   - the navigator, every route a screen opens (AppNavigator), the makers
//     of the squad's cards (AppCardMakers) and the rewarded-video network
//     (RewardedVideoServiceAdapter);
//   - the store stand-in's Buy/Cancel question (AppStorePurchaseAsker).
// The request manager's error and loading handlers are no such interface:
// the application's delegate sets them at given moments of the start (the
// status policy when the core load starts, the spinner once the texts are
// in), a screen may put the spinner back, and without them the request
// manager hands its answers on unjudged.
// Installs each, then validates the whole (validateCoreWiring(), which reads
// the same list); the program calls it at launch, before any request, so a
// maker left out stops it there and not at a tap. `beforeCheck`, when given,
// runs between the installing and the check: a test leaves a maker out with
// it and sees the start refused.
void installCoreWiring(const std::function<void()>& beforeCheck = {});

// The first step of installCoreWiring(): every view class and the maker of
// every upward interface, nothing else made. Test programs that load
// interface files run it once, as the program has them.
void installUpwardInterfaces();

// Throws std::logic_error naming the first interface with no maker installed.
void validateCoreWiring();
