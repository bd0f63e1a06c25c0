#include "screens/squad/TouchableFootballerCard.h"

#include "screens/squad/FootballerCardTouchReceiver.h"
#include "screens/squad/FootballerCardView.h"

namespace TouchableFootballerCard {

namespace {

// Hands a card's touches to a holder of another subsystem. It rides on the
// card as an empty subview, so it lives exactly as long as the card that
// holds it weakly.
class CardTouchForwarder final : public ui::View, public FootballerCardTouchReceiver {
public:
    explicit CardTouchForwarder(std::function<void()> touched) : touched_(std::move(touched))
    {
        setHidden(true);
        setUserInteractionEnabled(false);
    }
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& /*card*/) override
    {
        if (touched_)
            touched_();
    }

private:
    std::function<void()> touched_;
};

} // namespace

std::shared_ptr<ui::View> make(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                               std::function<void()> touched, bool mini)
{
    auto card = FootballerCardView::makeWithNibName(nibName);
    if (mini)
        card->setIsMini(true);
    card->fillWithFootballer(footballer);
    card->startLoadingFace();
    auto forwarder = std::make_shared<CardTouchForwarder>(std::move(touched));
    card->addSubview(forwarder);
    card->setUpperView(std::weak_ptr<FootballerCardTouchReceiver>(forwarder));
    card->setUserInteractionEnabled(true);
    return card;
}

} // namespace TouchableFootballerCard
