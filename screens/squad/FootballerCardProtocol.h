#pragma once

#include <memory>

class Footballer;
class FootballerCardTouchReceiver;

// What every kind of footballer card answers, so that a holder can keep
// plain cards and training cards in one list. Holders load a card, set it
// mini or big, fill it and then start its images.
class FootballerCardProtocol {
public:
    virtual ~FootballerCardProtocol() = default;

    virtual std::shared_ptr<Footballer> footballer() const = 0;
    virtual bool isBig() const = 0;
    virtual void setIsBig(bool big) = 0;
    virtual bool isMini() const = 0;
    virtual void setIsMini(bool mini) = 0;
    virtual void fillWithFootballer(std::shared_ptr<Footballer> footballer) = 0;
    virtual void startLoadingFace() = 0;
    // The receiver of the card's touches (not retained).
    virtual void setUpperView(std::weak_ptr<FootballerCardTouchReceiver> /*upperView*/) { }
};
