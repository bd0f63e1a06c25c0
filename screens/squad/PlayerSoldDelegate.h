#pragma once

// Hears the sale the user confirmed on a big card opened to sell (the team
// sheet's players section); it sends the sale to the server.
class PlayerSoldDelegate {
public:
    virtual ~PlayerSoldDelegate() = default;
    // `idUserFootballer`: the sold footballer's squad card id.
    virtual void sellPlayerWithID(int idUserFootballer) = 0;
};
