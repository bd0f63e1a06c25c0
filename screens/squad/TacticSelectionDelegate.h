#pragma once

// Hears the formation the user picked in the formation overlay.
class TacticSelectionDelegate {
public:
    virtual ~TacticSelectionDelegate() = default;
    // The formation code: defenders, midfielders and forwards as three digits.
    virtual void tacticSelected(int tactic) = 0;
};
