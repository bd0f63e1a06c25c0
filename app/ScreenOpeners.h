#pragma once

// How the screen subsystems open one another and the application's own
// overlays: the navigator (every route, AppNavigator) and the squad's cards.
// installCoreWiring() calls it; screen tests call it to get the same
// openers. Installs every one of them anew (tests
// drop them with the other shared objects).
void installScreenOpeners();
