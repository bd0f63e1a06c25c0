#pragma once

// How the screen subsystems open one another and the application's own
// overlays: the home screen's openers, the league, market and account
// openers, the squad's cards and team sheets, the league page's sub-screens,
// the tournament notices, and the screens that push payloads and opened links
// reach. installCoreWiring() calls it; screen tests call it to get the same
// openers. Installs every one of them anew (tests drop them with the other
// shared objects).
void installScreenOpeners();
