#pragma once

// What the standings overlay tells the screen that opened it. Not retained.
class TournamentScoreboardCaller {
public:
    virtual ~TournamentScoreboardCaller() = default;
    // The standings closed (by their button or by a close of every overlay).
    virtual void scoreboardDidHide() = 0;
};
