#pragma once

// The one place where the layers meet. The utility library, the managers,
// the records and the screens cannot see the layers above them; this installs
// every call they make upwards:
//   - the utility library's texts (I18nManager) and content-network URLs
//     (AppConfigManager's rule);
//   - the no-spinner list of the status policy, for the user record's
//     refresh and the background-image check;
//   - the builders of the own squad, of a club's footballers and of the last
//     league match;
//   - the local notifications of the records and managers, through the
//     game's scheduler (the user's switches; cancelling matches the exact
//     "type");
//   - the linked-accounts record, its status policy and messages; the
//     publications the status policy hands on; the clean-up of a logout; the
//     attribution events of the user record;
//   - the status policy's maintenance, loading-view and obsolete panels, the
//     overlays' window and loading view, the screens' tab bar and headers,
//     and the connection kind, all from the application's delegate;
//   - the session restart, the application delegate's;
//   - the other subsystems' screens and overlays, made by name (least forms
//     until their subsystems are built), with the openers of those that take
//     an argument: the stores and the shop, the challenges, the account,
//     support and help overlays, the partners with a fan code and the auction
//     outcome of push payloads and links;
//   - the home screen's help view in its policy-acceptance mode;
//   - the user record's level-up and item overlays and the home screen's
//     other openers: their other side is not built yet, so each logs one
//     line naming itself when called (and shows nothing, so the level-up and
//     item records are kept).
// Hooks already installed for anything else are kept. Idempotent; the
// program calls it at launch, before any request.
void installCoreWiring();
