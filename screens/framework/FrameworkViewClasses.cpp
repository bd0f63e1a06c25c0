/*
 * Ties the framework's view classes to the strings by which interface files name them.
 * registerClasses() makes one independent registration per class: the template argument fixes the
 * type to create, and the string is the key it is found by. The function keeps no state of its
 * own, and its work has to be done before an interface file that names one of these classes is
 * loaded.
 */
#include "screens/framework/FrameworkViewClasses.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/EquipmtBoostCellView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/FranchiseCell.h"
#include "screens/framework/GameClosedOverlay.h"
#include "screens/framework/GenericPickerView.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/LoadingLicensesOverlay.h"
#include "screens/framework/NameYourTeamOverlay.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLActivityIndicator.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/MoreController.h"
#include "screens/framework/NewsDataView.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/framework/PromotionButton.h"
#include "screens/framework/RootViewController.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/framework/SelectFranchiseOverlay.h"
#include "screens/framework/SelectGameModeOverlay.h"
#include "screens/framework/YourTeamPresentationOverlay.h"
#include "screens/framework/SupportWarningView.h"
#include "screens/framework/KLProgressBar.h"

namespace FrameworkViewClasses {

// The compiler checks the type but not the string: a misspelt name still builds and shows up only
// when an interface file asks for the class. When a class is renamed, its string and the interface
// files that use it must change together.
void registerClasses()
{
    // Registering this base class doesn't cover the classes derived from it. GameClosedOverlay,
    // for one, has its own line below.
    ui::ClassRegistry::registerClass<ScreenOverlay>("ScreenOverlay");
    ui::ClassRegistry::registerClass<LoadingOverlay>("LoadingOverlay");
    ui::ClassRegistry::registerClass<KLActivityIndicator>("KLActivityIndicator");
    ui::ClassRegistry::registerClass<ErrorMessageOverlay>("ErrorMessageOverlay");
    ui::ClassRegistry::registerClass<ErrorCustomMessageOverlay>("ErrorCustomMessageOverlay");
    ui::ClassRegistry::registerClass<GenericPickerView>("GenericPickerView");
    // The object must be created as this very class and not as a plain view, so that its
    // bindOutlets() and awakeFromNib() overrides run.
    ui::ClassRegistry::registerClass<FakeTabbar>("FakeTabbar");
    ui::ClassRegistry::registerClass<HeaderView>("HeaderView");
    // The home screen's improvement panel and the squad's slots draw one.
    ui::ClassRegistry::registerClass<KLProgressBar>("KLProgressBar");
    ui::ClassRegistry::registerClass<MenuButton>("MenuButton");
    ui::ClassRegistry::registerClass<BonusEquipmtBoostView>("BonusEquipmtBoostView");
    ui::ClassRegistry::registerClass<EquipmtBoostCellView>("EquipmtBoostCellView");
    ui::ClassRegistry::registerClass<BonusShieldCash>("BonusShieldCash");
    ui::ClassRegistry::registerClass<GameClosedOverlay>("GameClosedOverlay");
    ui::ClassRegistry::registerClass<LanguageSupportWarningOverlay>("LanguageSupportWarningOverlay");
    // The new-team creation.
    ui::ClassRegistry::registerClass<SelectGameModeOverlay>("SelectGameModeOverlay");
    ui::ClassRegistry::registerClass<NameYourTeamOverlay>("NameYourTeamOverlay");
    ui::ClassRegistry::registerClass<SelectFranchiseOverlay>("SelectFranchiseOverlay");
    ui::ClassRegistry::registerClass<YourTeamPresentationOverlay>("YourTeamPresentationOverlay");
    ui::ClassRegistry::registerClass<LoadingLicensesOverlay>("LoadingLicensesOverlay");
    // The cell uses its background and shield outlets without a null test, so it has to come from
    // an interface file that connects both.
    ui::ClassRegistry::registerClass<FranchiseCell>("FranchiseCell");
    ui::ClassRegistry::registerClass<LicenseViewCell>("LicenseViewCell");
    // The newspaper.
    ui::ClassRegistry::registerClass<NewsPaperView>("NewsPaperView");
    ui::ClassRegistry::registerClass<NewsDataView>("NewsDataView");
    ui::ClassRegistry::registerClass<PromotionButton>("PromotionButton");
    ui::ClassRegistry::registerClass<SupportWarningView>("SupportWarningView");
}

} // namespace FrameworkViewClasses
