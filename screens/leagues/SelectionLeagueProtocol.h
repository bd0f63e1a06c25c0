#pragma once

// Told which league the user chose: 1 the premium league, 0 the career
// league (-1 from a control that is neither).
class SelectionLeagueProtocol {
public:
    virtual ~SelectionLeagueProtocol() = default;
    virtual void leagueSelectionIndex(int index) = 0;
};
