#include "screens/framework/CardMakers.h"

#include "platform/base/Shared.h"
#include "platform/ui/View.h"

#include <iostream>

namespace {

struct Makers {
    CardMakers::CardMaker card;
    CardMakers::CardMaker miniCard;
    CardMakers::BigCardOpener bigCard;
    CardMakers::TeamSheetOpener teamSheet;
    CardMakers::CardLabelsReader cardLabels;
    CardMakers::OwnPlayersOpener ownPlayers;
};
constinit base::Shared<Makers> installed{"CardMakers", {base::SharedBand::Screens, 3}};

} // namespace

void CardMakers::setCardMaker(CardMaker maker) { installed.ref().card = std::move(maker); }

std::shared_ptr<ui::View> CardMakers::makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                               std::function<void()> touched)
{
    const auto& maker = installed.ref().card;
    if (!maker) {
        std::clog << "[CardMakers] footballer cards: nothing installed (" << nibName << ")\n";
        return nullptr;
    }
    return maker(nibName, footballer, std::move(touched));
}

void CardMakers::setMiniCardMaker(CardMaker maker) { installed.ref().miniCard = std::move(maker); }

std::shared_ptr<ui::View> CardMakers::makeMiniCard(const std::string& nibName,
                                                   const std::shared_ptr<Footballer>& footballer,
                                                   std::function<void()> touched)
{
    const auto& maker = installed.ref().miniCard;
    if (!maker)
        return makeCard(nibName, footballer, std::move(touched));
    return maker(nibName, footballer, std::move(touched));
}

void CardMakers::setBigCardOpener(BigCardOpener opener) { installed.ref().bigCard = std::move(opener); }

void CardMakers::showFootballerBigCard(const std::shared_ptr<Footballer>& footballer)
{
    const auto& opener = installed.ref().bigCard;
    if (!opener) {
        std::clog << "[CardMakers] the big card: nothing installed\n";
        return;
    }
    opener(footballer);
}

void CardMakers::setTeamSheetOpener(TeamSheetOpener opener) { installed.ref().teamSheet = std::move(opener); }

void CardMakers::showTeamSheet(int idRival, int idTeam, bool fromTournament, Challenged challenged)
{
    const auto& opener = installed.ref().teamSheet;
    if (!opener) {
        std::clog << "[CardMakers] the team sheet: nothing installed\n";
        return;
    }
    opener(idRival, idTeam, fromTournament, std::move(challenged));
}

void CardMakers::setCardLabelsReader(CardLabelsReader reader) { installed.ref().cardLabels = std::move(reader); }

CardMakers::CardLabels CardMakers::cardLabels(ui::View& card)
{
    const auto& reader = installed.ref().cardLabels;
    return reader ? reader(card) : CardLabels{};
}

void CardMakers::setOwnPlayersOpener(OwnPlayersOpener opener) { installed.ref().ownPlayers = std::move(opener); }

void CardMakers::showOwnPlayers()
{
    const auto& opener = installed.ref().ownPlayers;
    if (!opener) {
        std::clog << "[CardMakers] the own players' sheet: nothing installed\n";
        return;
    }
    opener();
}
