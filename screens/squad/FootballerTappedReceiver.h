#pragma once

#include <memory>

class Footballer;

// What the delegate of a table of footballer card rows answers to hear which
// footballer was touched (the pickers, the team sheet's players). A row
// whose table's delegate does not answer it tells nobody.
class FootballerTappedReceiver {
public:
    virtual ~FootballerTappedReceiver() = default;

    virtual void footballerTapped(const std::shared_ptr<Footballer>& footballer) = 0;
};
