#pragma once

class TrainingCell;

// The training screen behind its slots: what a slot hands over once the
// manager has decided.
class TrainingCellProtocol {
public:
    virtual ~TrainingCellProtocol() = default;
    // An empty slot was tapped: pick a footballer for it.
    virtual void trainingCellSelectedFootboller(TrainingCell& cell) = 0;
    // Finish the slot's training at once (confirmed).
    virtual void terminatePlayer(TrainingCell& cell) = 0;
    // Take the slot's footballer out of training (confirmed, or no question
    // was needed).
    virtual void removePlayer(TrainingCell& cell) = 0;
    // The slot's footballer reached another fitness range.
    virtual void refreshControllerWithCell(TrainingCell& cell) = 0;
};
