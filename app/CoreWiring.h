#pragma once

// The managers and records cannot see the layers above them: the status
// policy, the squad and match records, the notification scheduler. This
// connects them for what exists so far: the no-spinner list the user
// record's refresh and the background-image check put their scripts on; the
// builders of the own squad, of a club's footballers and of the last league
// match; and the local notifications of the records and managers, which go
// straight to the device's centre (a replacing one first cancels those of
// exactly its "type"); the status policy's maintenance, loading-view and
// obsolete panels, the overlays' window and loading view, and the connection
// kind, all from the application's delegate. Hooks already installed for
// anything else are kept.
// Idempotent; the program calls it at launch, before any request.
void installCoreWiring();
