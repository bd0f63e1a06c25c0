#pragma once

// The managers and records cannot see the layers above them: the status
// policy, the squad and match records, the notification scheduler, the
// message overlays. This connects them for what exists so far: the
// no-spinner list the user record's refresh and the background-image check
// put their scripts on; the builders of the own squad, of a club's
// footballers and of the last league match; the local notifications of the
// records and managers, which go through the game's scheduler (the user's
// switches; cancelling matches the exact "type"); the linked-accounts
// record, its status policy and messages; the publications the status
// policy hands on; the clean-up of a logout; the status policy's
// maintenance, loading-view and obsolete panels, the overlays' window and
// loading view, and the connection kind, all from the application's
// delegate. Hooks already installed for anything else are kept.
// Idempotent; the program calls it at launch, before any request.
void installCoreWiring();
