#include "screens/framework/CardMakers.h"

#include "platform/base/Shared.h"
#include "platform/ui/View.h"

#include <iostream>

namespace {

constinit base::Shared<CardMakers> sharedCardMakers{"CardMakers", {base::SharedBand::Screens, 3}};

} // namespace

const CardMakers& CardMakers::installed() { return sharedCardMakers.ref(); }

void CardMakers::install(CardMakers makers) { sharedCardMakers.ref() = std::move(makers); }

std::shared_ptr<ui::View> CardMakers::makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                               std::function<void()> touched)
{
    const auto& maker = installed().card;
    if (!maker) {
        std::clog << "[CardMakers] footballer cards: nothing installed (" << nibName << ")\n";
        return nullptr;
    }
    return maker(nibName, footballer, std::move(touched));
}

std::shared_ptr<ui::View> CardMakers::makeMiniCard(const std::string& nibName,
                                                   const std::shared_ptr<Footballer>& footballer,
                                                   std::function<void()> touched)
{
    const auto& maker = installed().miniCard;
    if (!maker)
        return makeCard(nibName, footballer, std::move(touched));
    return maker(nibName, footballer, std::move(touched));
}

CardMakers::CardLabels CardMakers::readCardLabels(ui::View& card)
{
    const auto& reader = installed().cardLabels;
    return reader ? reader(card) : CardLabels{};
}
