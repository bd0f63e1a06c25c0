#pragma once

// The newspaper and its deep-link actions. The home screen's subsystem
// fills in the actions (0 to 23); until then an action is logged and does
// nothing.
class NewsPaperNew {
public:
    // Runs the deep-link action of that number (16 footballer improvement,
    // 9 club training, 17 partners, 1 nothing, ...).
    static void doNewPaperNewActionWithType(int type);
};
