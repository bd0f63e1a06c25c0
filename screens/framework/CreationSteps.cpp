/*
 * Gives the overlays of team creation their common texts, club lists and the step that commits a
 * picked club.
 */
#include "screens/framework/CreationSteps.h"

#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "platform/ui/View.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"

namespace CreationSteps {

std::string stepCaption(int number)
{
    return I18nManager::getTextWithSection("box", "paso") + " " + std::to_string(number);
}

void placeBadge(ui::View* badge, const ui::View* caption)
{
    // If either view is null, the badge stays where it is.
    if (badge && caption)
        badge->setFrame(caption->frame());
}

std::vector<std::shared_ptr<FantasyTeam>> offeredClubs(bool realClubs)
{
    const auto& registry = KLFranchiseManager::sharedManager();
    const auto& clubs = realClubs ? registry.realClubs() : registry.fantasyClubs();
    std::vector<std::shared_ptr<FantasyTeam>> values;
    values.reserve(clubs.size());
    // Entries without a team are skipped, so the list may be shorter than the registry: five
    // entries with one null give four clubs.
    for (const auto& [key, team] : clubs)
        if (team)
            values.push_back(team);
    return values;
}

void storeClub(int idTeam)
{
    // The club is stored before the spinner is dropped, so a spinner made afterwards finds the new
    // one.
    KLFranchiseManager::sharedManager().storeFranchise(idTeam);
    KLRequestHandler::sharedHandler()->setLoadingOverlay(nullptr);
}

void showMessage(const char* reference)
{
    ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("box", reference));
}

} // namespace CreationSteps
