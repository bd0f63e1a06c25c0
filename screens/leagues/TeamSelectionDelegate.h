#pragma once

// Told the club chosen in the club chooser (0: any club).
class TeamSelectionDelegate {
public:
    virtual ~TeamSelectionDelegate() = default;
    virtual void teamSelected(int idTeam) = 0;
};
