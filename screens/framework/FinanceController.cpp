/*
 * Builds the finances menu and opens its child screens through the shared navigator. One
 * process-wide code, `pendingFinance`, links the class-level constructors to the menu: the one
 * that takes a child stores it, a new controller copies it into `controllerSon_`, and
 * loadControllerSon() opens the child and resets it to 0. The entries are rebuilt from the
 * configuration and the user's flags when the view loads and each time it appears, and
 * actionForSelector() turns their selector strings into actions.
 */
#include "screens/framework/FinanceController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Shared.h"
#include "platform/ui/NavigationItem.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/Navigator.h"

#include <vector>

namespace {

struct PendingFinance {
    // 0 means that no child is waiting, so 0 can't serve as a child code.
    int son = 0;
};
constinit base::Shared<PendingFinance> pendingFinance{"FinanceController.pendingControllerSon", {base::SharedBand::Screens, 5}};

struct FinanceEntry {
    const char* title; // section "seccion"
    const char* image;
    const char* selector;
};

// A new entry also needs its push in drawButtons() and its branch in actionForSelector(), which
// otherwise returns an empty function for it.
constexpr FinanceEntry kLicenses{"licencias", "finances_skin.png", "licensesTapped"};
constexpr FinanceEntry kBank{"banco", "finances_bank.png", "bankTapped"};
constexpr FinanceEntry kPartners{"socios", "finances_partners.png", "friendsTapped"};

} // namespace

FinanceController::FinanceController(std::string nibName)
    : SubMenuController(std::move(nibName)), controllerSon_(pendingFinance.ref().son)
{
}

std::string FinanceController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "finanzas"); }

int FinanceController::pendingControllerSon() { return pendingFinance.ref().son; }

std::shared_ptr<FinanceController> FinanceController::createControllerAutomaticallyWithNibName(
    const std::string& nibName)
{
    // A code left by an earlier request would otherwise be copied by the new controller's
    // constructor and open a child.
    pendingFinance.ref().son = 0;
    return KLViewController::createControllerAutomaticallyWithNibName<FinanceController>(nibName);
}

std::shared_ptr<FinanceController> FinanceController::createControllerAutomaticallyWithNibName(
    const std::string& nibName, int son)
{
    // Stored before any controller is created, because the constructor reads it.
    pendingFinance.ref().son = son;
    // A menu already on its stack won't be constructed again to pick the code up, so it is told
    // directly.
    if (auto menu = isThisControllerAdded<FinanceController>()) {
        menu->loadControllerSon(son);
        return menu;
    }
    return KLViewController::createControllerAutomaticallyWithNibName<FinanceController>(nibName);
}

void FinanceController::loadControllerSon(int son)
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (tabBar && tabBar->selectedIndex() != kSelection)
        tabBar->setSelectedIndex(kSelection);
    if (son == kChildBank)
        bankTapped();
    else if (son == kChildPartners || son == kChildPartnersToo)
        friendsTapped();
    // Cleared for unknown codes too, so that viewWillAppear() doesn't repeat the request. With
    // code 6, viewDidLoad() opens the partners and the appearance that follows finds 0.
    pendingFinance.ref().son = 0;
}

void FinanceController::drawButtons()
{
    std::vector<const FinanceEntry*> entries;
    if (AppConfigManager::isBoxLicence())
        entries.push_back(&kLicenses);
    entries.push_back(&kBank);
    // A missing record reads its flag as 0: no partners.
    const Json& flags = VSMSafeAccess::vsm_dictRefForKey(UserManager::sharedManager().section_buttons(), "finanzas");
    if (VSMSafeAccess::vsm_intForKey(flags, "socios") != 0)
        entries.push_back(&kPartners);

    // Parallel lists: the same index in all three describes one button.
    std::vector<std::string> titles, images, selectors;
    for (const FinanceEntry* entry : entries) {
        titles.push_back(I18nManager::getTextWithSection("seccion", entry->title));
        images.push_back(entry->image);
        selectors.push_back(entry->selector);
    }
    setTitleButtons(titles, images, selectors, kSelection);
}

void FinanceController::licensesTapped() { Navigator::shared().openLicenses(); }

void FinanceController::bankTapped() { Navigator::shared().openBank(); }

void FinanceController::friendsTapped() { Navigator::shared().openPartners(); }

// The actions capture nothing, so they don't depend on this menu's lifetime. An unknown selector
// gives an empty function, which must be tested before it is called.
std::function<void()> FinanceController::actionForSelector(const std::string& selector)
{
    if (selector == kLicenses.selector)
        return [] { Navigator::shared().openLicenses(); };
    if (selector == kBank.selector)
        return [] { Navigator::shared().openBank(); };
    if (selector == kPartners.selector)
        return [] { Navigator::shared().openPartners(); };
    return {};
}

void FinanceController::viewDidLoad()
{
    SubMenuController::viewDidLoad();
    setShowAd(true);
    navigationItem()->setPrompt(" ");
    drawButtons();
    if (controllerSon_ != 0)
        loadControllerSon(controllerSon_);
}

void FinanceController::viewWillAppear(bool animated)
{
    // First, so the base finds the pictures of this club loaded.
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    drawButtons();
    SubMenuController::viewWillAppear(animated);
    if (pendingFinance.ref().son != 0)
        loadControllerSon(pendingFinance.ref().son);
}
