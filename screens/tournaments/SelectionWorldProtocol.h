#pragma once

// Told which world of tournament packs the user chose: 0 the special world,
// 1 the career world.
class SelectionWorldProtocol {
public:
    virtual ~SelectionWorldProtocol() = default;
    virtual void worldSelectionIndex(int index) = 0;
};
