/*
 * Builds the club tab's menu from a fixed table and opens the child screens through Navigator. A
 * child requested from elsewhere waits in one class-wide index: the two-argument creation call
 * sets it, then a menu already in the stack opens the child at once, while a new menu copies the
 * index in its constructor and opens the child when its view loads. loadControllerSon clears the
 * index when done, so a later viewWillAppear finds nothing waiting.
 */
#include "screens/framework/ClubController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Shared.h"
#include "platform/ui/NavigationItem.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/Navigator.h"

#include <vector>

namespace {

// The child index a constructor call left for the next club menu to open.
struct PendingClubChange {
    int controllerSon = ClubController::kNoChild;
};

constinit base::Shared<PendingClubChange> pendingClubChange{"ClubController.pending", {base::SharedBand::Screens, 20}};

// Returns a reference, so callers read and write the one shared index.
int& pendingSon() { return pendingClubChange.ref().controllerSon; }

struct ClubEntry {
    const char* title;
    const char* image;
    const char* selector;
    void (Navigator::*open)();
};

// In menu order; the index of an entry is its child index minus one.
constexpr ClubEntry kEntries[] = {
    {"alineacion", "team_lineup.png", "alignmentTapped", &Navigator::openAlignment},
    {"entrenamiento", "team_training.png", "trainingTapped", &Navigator::openTraining},
    {"mejorar_jugador", "team_improve.png", "improvePlayerTapped", &Navigator::openImprovement},
    {"contratar_empleado", "menu_hire.png", "improveEmployeeTapped", &Navigator::openEmployeeImprove},
};

// There is no range check: the index must be 1 to 4. Index 3, for example, reads kEntries[2] and
// calls openImprovement.
void openChildScreen(int index) { (Navigator::shared().*kEntries[index - 1].open)(); }

} // namespace

// Copies the waiting index without clearing it; that is left to loadControllerSon.
ClubController::ClubController(std::string nibName)
    : SubMenuController(std::move(nibName)), controllerSon_(pendingSon())
{
}

std::string ClubController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "equipo"); }

int ClubController::pendingControllerSon() { return pendingSon(); }

std::shared_ptr<ClubController> ClubController::createControllerAutomaticallyWithNibName(const std::string& nibName)
{
    // Cleared before the menu is made, because the constructor reads it.
    pendingSon() = kNoChild;
    return KLViewController::createControllerAutomaticallyWithNibName<ClubController>(nibName);
}

std::shared_ptr<ClubController> ClubController::createControllerAutomaticallyWithNibName(const std::string& nibName,
                                                                                        int controllerSon)
{
    // Set before the lookup, since a menu made below takes it in its constructor.
    pendingSon() = controllerSon;
    if (auto menu = KLViewController::isThisControllerAdded<ClubController>()) {
        menu->loadControllerSon(controllerSon);
        return menu;
    }
    return KLViewController::createControllerAutomaticallyWithNibName<ClubController>(nibName);
}

void ClubController::loadControllerSon(int index)
{
    // The tab is switched before the child opens, so the child lands on the club tab's stack.
    // Without a tab bar the switch is skipped and the child still opens.
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (tabBar && tabBar->selectedIndex() != kSelection)
        tabBar->setSelectedIndex(kSelection);
    if (index >= kAlignment && index <= kImproveEmployee)
        openChildScreen(index);
    pendingSon() = kNoChild;
}

void ClubController::drawButtons()
{
    std::vector<const ClubEntry*> entries;
    for (const auto& entry : kEntries)
        entries.push_back(&entry);

    // Each flag at 0 takes away the entry it names. A missing record reads
    // its flags as 0.
    const Json& flags = VSMSafeAccess::vsm_dictRefForKey(UserManager::sharedManager().section_buttons(), "equipo");
    // Entries are matched by their address in kEntries, so the others keep their order.
    auto drop = [&entries](const ClubEntry& named) { std::erase(entries, &named); };
    if (VSMSafeAccess::vsm_intForKey(flags, "mejorar_jugador") == 0)
        drop(kEntries[kImprovePlayer - 1]);
    // This flag's key differs from the title key of the entry it removes, "contratar_empleado".
    if (VSMSafeAccess::vsm_intForKey(flags, "mejorar_empleado") == 0)
        drop(kEntries[kImproveEmployee - 1]);

    // The three lists run in parallel: one position describes one button. With only the player
    // flag at 0 they hold line-up, training and employees, in that order.
    std::vector<std::string> titles, images, selectors;
    for (const ClubEntry* entry : entries) {
        titles.push_back(I18nManager::getTextWithSection("seccion", entry->title));
        images.push_back(entry->image);
        selectors.push_back(entry->selector);
    }
    setTitleButtons(titles, images, selectors, kSelection);
}

void ClubController::alignmentTapped() { openChildScreen(kAlignment); }
void ClubController::trainingTapped() { openChildScreen(kTraining); }
void ClubController::improvePlayerTapped() { openChildScreen(kImprovePlayer); }
void ClubController::improveEmployeeTapped() { openChildScreen(kImproveEmployee); }

std::function<void()> ClubController::actionForSelector(const std::string& selector)
{
    // The action captures just the index, not the menu, so it stays valid if the menu goes away
    // first. An unknown selector gives an empty function.
    for (int index = kAlignment; index <= kImproveEmployee; ++index)
        if (selector == kEntries[index - 1].selector)
            return [index] { openChildScreen(index); };
    return {};
}

void ClubController::viewDidLoad()
{
    SubMenuController::viewDidLoad();
    setShowAd(true);
    navigationItem()->setPrompt(" ");
    drawButtons();
    if (controllerSon_ != kNoChild)
        loadControllerSon(controllerSon_);
}

void ClubController::viewWillAppear(bool animated)
{
    // First, so the base finds the pictures of this club loaded.
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    drawButtons();
    // Reads the class-wide index and not controllerSon_, which keeps its value after its child has
    // opened and would open it again on each appearance.
    if (pendingSon() != kNoChild)
        loadControllerSon(pendingSon());
    SubMenuController::viewWillAppear(animated);
}
