#pragma once

// The managers cannot see the layers above them: the status policy, the
// squad records. This connects the two for what exists so far: the
// no-spinner list the user record's refresh and the background-image check
// put their scripts on, and the builders of the own squad and of a club's
// footballers. Hooks already installed for anything else are kept.
// Idempotent; the program calls it at launch, before any request.
void installCoreWiring();
