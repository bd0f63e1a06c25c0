#pragma once

#include <memory>

class FootballerCardView;

// What a card's holder (its upper view) hears about touches on the card.
// Cards hold it weakly.
class FootballerCardTouchReceiver {
public:
    virtual ~FootballerCardTouchReceiver() = default;

    // The card was touched (told 0.2 s after the touch).
    virtual void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) = 0;
    // The card's release-clause button was touched. Nobody needs it yet.
    virtual void buyTapped(const std::shared_ptr<FootballerCardView>& /*card*/) { }
};
