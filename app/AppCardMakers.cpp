/*
 * Builds the squad's cards behind the CardMakers interface, so its callers handle plain views.
 * Once install() has registered the maker function, card() and miniCard() both go through
 * TouchableFootballerCard::make, and cardLabels() finds the labels of a card again.
 */
#include "app/AppCardMakers.h"

#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TouchableFootballerCard.h"

namespace {

std::shared_ptr<CardMakers> makeAppCardMakers() { return std::make_shared<AppCardMakers>(); }

} // namespace

void AppCardMakers::install() { CardMakers::installMaker(&makeAppCardMakers); }

std::shared_ptr<ui::View> AppCardMakers::card(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                              std::function<void()> touched)
{
    return TouchableFootballerCard::make(nibName, footballer, std::move(touched), false);
}

std::shared_ptr<ui::View> AppCardMakers::miniCard(const std::string& nibName,
                                                  const std::shared_ptr<Footballer>& footballer,
                                                  std::function<void()> touched)
{
    // The final true is the only difference from card().
    return TouchableFootballerCard::make(nibName, footballer, std::move(touched), true);
}

CardMakers::CardLabels AppCardMakers::cardLabels(ui::View& card)
{
    // A pointer cast yields null for another kind of view, which then gets a default CardLabels
    // instead of an exception.
    auto* footballerCard = dynamic_cast<FootballerCardView*>(&card);
    if (!footballerCard)
        return {};
    // Matched to CardLabels by position, so the order here must follow its fields.
    return {footballerCard->lblAttack(), footballerCard->lblDefense(), footballerCard->lblLevel(),
            footballerCard->lblFootballerName(), footballerCard->imgPosition()};
}
