/*
 * Lets screens make footballer cards and open squad sheets through functions installed at run
 * time, without depending on the classes behind them. Each setter replaces one entry of a shared
 * table, and the matching call looks that entry up and forwards its arguments. A call made before
 * its entry is set falls back to a log line, a null view or empty labels, so setters should run
 * before the screens need them.
 */
#include "screens/framework/SquadViews.h"

#include "platform/base/Shared.h"
#include "platform/ui/View.h"

#include <iostream>

namespace {

// Every entry starts empty, and setting an empty function uninstalls it again.
struct Makers {
    SquadViews::CardMaker card;
    SquadViews::CardMaker miniCard;
    SquadViews::BigCardOpener bigCard;
    SquadViews::TeamSheetOpener teamSheet;
    SquadViews::CardLabelsReader cardLabels;
    SquadViews::OwnPlayersOpener ownPlayers;
};
// Constant-initialised, so setters may run even during the start-up of other files.
constinit base::Shared<Makers> installed{"SquadViews", {base::SharedBand::Screens, 3}};

} // namespace

void SquadViews::setCardMaker(CardMaker maker) { installed.ref().card = std::move(maker); }

// Returns null when no maker is installed, so callers must check the view before adding it. In
// that case `touched` is dropped without being called.
std::shared_ptr<ui::View> SquadViews::makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                               std::function<void()> touched)
{
    const auto& maker = installed.ref().card;
    if (!maker) {
        std::clog << "[SquadViews] footballer cards are not built yet (" << nibName << ")\n";
        return nullptr;
    }
    return maker(nibName, footballer, std::move(touched));
}

void SquadViews::setMiniCardMaker(CardMaker maker) { installed.ref().miniCard = std::move(maker); }

// Without a mini card maker the ordinary card maker gets the same nib name and callback, so the
// result is null only if that one is missing too or itself returns null.
std::shared_ptr<ui::View> SquadViews::makeMiniCard(const std::string& nibName,
                                                   const std::shared_ptr<Footballer>& footballer,
                                                   std::function<void()> touched)
{
    const auto& maker = installed.ref().miniCard;
    if (!maker)
        return makeCard(nibName, footballer, std::move(touched));
    return maker(nibName, footballer, std::move(touched));
}

void SquadViews::setBigCardOpener(BigCardOpener opener) { installed.ref().bigCard = std::move(opener); }

void SquadViews::showFootballerBigCard(const std::shared_ptr<Footballer>& footballer)
{
    const auto& opener = installed.ref().bigCard;
    if (!opener) {
        std::clog << "[SquadViews] the big card is not built yet\n";
        return;
    }
    opener(footballer);
}

void SquadViews::setTeamSheetOpener(TeamSheetOpener opener) { installed.ref().teamSheet = std::move(opener); }

// `challenged` is handed on to the opener; with none installed it is destroyed uncalled, so
// callers must not wait for it.
void SquadViews::showTeamSheet(int idRival, int idTeam, bool fromTournament, Challenged challenged)
{
    const auto& opener = installed.ref().teamSheet;
    if (!opener) {
        std::clog << "[SquadViews] the team sheet is not built yet\n";
        return;
    }
    opener(idRival, idTeam, fromTournament, std::move(challenged));
}

void SquadViews::setCardLabelsReader(CardLabelsReader reader) { installed.ref().cardLabels = std::move(reader); }

// Unlike the other calls, this one logs nothing without a reader: the caller just gets
// default-constructed labels.
SquadViews::CardLabels SquadViews::cardLabels(ui::View& card)
{
    const auto& reader = installed.ref().cardLabels;
    return reader ? reader(card) : CardLabels{};
}

void SquadViews::setOwnPlayersOpener(OwnPlayersOpener opener) { installed.ref().ownPlayers = std::move(opener); }

void SquadViews::showOwnPlayers()
{
    const auto& opener = installed.ref().ownPlayers;
    if (!opener) {
        std::clog << "[SquadViews] the own players' sheet is not built yet\n";
        return;
    }
    opener();
}
