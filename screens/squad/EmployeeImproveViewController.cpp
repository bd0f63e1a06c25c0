/*
 * Fills a paged strip with the levels of one employee and takes the user through hiring the next.
 * viewDidLoad sets up the strip and its observers, then showAndLoadEmployees asks the server;
 * fillEmployeesWithDictionary takes that answer as well as the one after a hire, rebuilds
 * arrayEmployees_ and reloads the pages from it. A page's button enters at buyButtonPress, which
 * leads to a question, and userSaidYes acts on the reply. buyType_ links those two steps: a
 * currency left in it means the open question was about a short balance, -1 that it was the hire
 * itself.
 */
#include "screens/squad/EmployeeImproveViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/squad/EmployeeImproveView.h"
#include "screens/framework/Navigator.h"

#include <algorithm>
#include <any>
#include <optional>

using VSMSafeAccess::vsm_arrayValueForKey;
using VSMSafeAccess::vsm_dictValueForKey;
using VSMSafeAccess::vsm_intForKey;

namespace {

// Builds the record class that matches the type. A type without a class gives null, which
// loadEmployeeViewWithArray drops, so arrayEmployees_ holds no null entries.
std::shared_ptr<Employee> levelOfType(const Json& record, int type)
{
    switch (type) {
    case Employee::kTypeAssistantCoach:
        return std::make_shared<AssistantCoach>(record);
    case Employee::kTypeFinancialConsultant:
        return std::make_shared<FinancialConsultant>(record);
    case Employee::kTypeScout:
        return std::make_shared<Scout>(record);
    default:
        return nullptr;
    }
}

// "%@ %@": the price in decimal style and its currency.
std::string priceText(int price, int buyType)
{
    return VSMFormat::vsm_stringWithDecimalFormatFromInt(price) + " " +
           I18nManager::getTextWithSection("comun", buyType == Employee::kBuyTypeCash ? "cash" : "escudos");
}

} // namespace

EmployeeImproveViewController::EmployeeImproveViewController(std::string nibName)
    : KLViewController(std::move(nibName))
{
}

std::string EmployeeImproveViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "contratar_empleado");
}

// The base class binds its own outlets first. The strings must match the outlet names in the
// interface file.
void EmployeeImproveViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.outlet("imgBackground", imgBackground_);
}

void EmployeeImproveViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    navigationItem()->setPrompt(" ");
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    loadBackground();
    // The strip gets the screen as a weak delegate, so it does not keep alive the screen that owns
    // it. It is set up before the first load, because filling reloads it.
    scrollView_->setUpKeptPagesStrip(base::weakSelf(this));
    // Keeps selectedEmployee_ and the page dots in step with the strip, whether the user or the
    // code turned the page.
    pageObservation_ = scrollView_->observe(
        "currentPage", base::bindWeak(base::sharedSelf(this), [](EmployeeImproveViewController& screen, const std::string&) {
            screen.selectedEmployee_ = screen.scrollView_->currentPage();
            if (screen.pageControl_)
                screen.pageControl_->setCurrentPage(screen.selectedEmployee_);
        }));
    // A return from the background asks for the levels again. Once a first answer has filled the
    // screen, this refresh also brings it back to the first page.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(this, [](EmployeeImproveViewController& screen, const base::Notification&) {
            screen.showAndLoadEmployees();
        }));
    showAndLoadEmployees();
}

// The picture can come two ways: one already at hand is returned and set here, a later one arrives
// in imageManager, which knows it by the kBackgroundUserInfo tag. Without an address the
// background of the interface file stays.
void EmployeeImproveViewController::loadBackground()
{
    const int idTeam = UserManager::sharedManager().idTeam();
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        Json("personalizada.background_inside_" + std::to_string(idTeam) + ".jpg"));
    if (!url)
        return;
    backgroundURL_ = *url;
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(kBackgroundUserInfo), true))
        imgBackground_->setImage(cached);
}

// ---- loading

void EmployeeImproveViewController::showAndLoadEmployees()
{
    // The employee is the one of the screen's own tab, fixed at the first
    // load: the tab selected when the application comes back may be
    // another one, and the screen must not lose its employee to it.
    if (type_ == 0)
        type_ = getSelection() == kFinancesTab ? Employee::kTypeFinancialConsultant : Employee::kTypeAssistantCoach;
    // The type goes along with each request, here and in userSaidYes. Both answers go to the same
    // handler, so they need the same shape: "status", then "datos" with "empleados".
    VSMRequestArgs args{{"op", "dame_datos"}, {"tipo", type_}};
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), true, base::sharedSelf(this),
        [](EmployeeImproveViewController& screen, const Json& answer) { screen.fillEmployeesWithDictionary(answer); });
}

void EmployeeImproveViewController::fillEmployeesWithDictionary(const Json& answer)
{
    // A non-zero status, null data or a list without a single object ends here, before anything is
    // changed: the pages, the dots and loaded_ stay as they were.
    if (vsm_intForKey(answer, "status") != 0)
        return;
    const Json data = vsm_dictValueForKey(answer, "datos");
    if (data.is_null())
        return;
    const Json employees = vsm_arrayValueForKey(data, "empleados");
    if (!employees.is_array() || std::none_of(employees.begin(), employees.end(),
                                              [](const Json& record) { return record.is_object(); }))
        return;
    // The strip is reloaded with the new levels before its pages are counted; counting first would
    // give the dots the number of the old list.
    loadEmployeeViewWithArray(employees);
    pageControl_->setNumberOfPages(scrollView_->calculateNumberOfPages());
    pageControl_->setCurrentPage(0);
    scrollView_->setCurrentPage(0);
    // From the second filling on, after a hire or a return to the application, the strip scrolls
    // back to the first page and the slide is not repeated.
    if (loaded_ == 1) {
        scrollView_->setContentOffset({0, 0}, true);
        return;
    }
    // First filling only: while the coach is below the top level, the strip moves on to the second
    // page after 1.5 s. The callback is bound weakly, so it does nothing once the screen is gone.
    if (EmployeeManager::sharedManager().assistantCoachLevel() < AppConfigManager::sharedManager().maxEmployeeLvl())
        slideTimer_.start(base::Duration(kSlideInDelay),
                          base::bindWeak(this, [](EmployeeImproveViewController& screen) { screen.slideIn(); }));
    loaded_ = 1;
}

void EmployeeImproveViewController::loadEmployeeViewWithArray(const Json& employees)
{
    // The new list is built aside and swapped in whole, then the strip is reloaded, so the pages
    // are not drawn from a half-filled list.
    std::vector<std::shared_ptr<Employee>> levels;
    for (const Json& record : employees) {
        if (!record.is_object())
            continue;
        if (auto level = levelOfType(record, type_))
            levels.push_back(std::move(level));
    }
    arrayEmployees_ = std::move(levels);
    // Counts the records as the server sent them, skipped ones included: five entries of which one
    // is no object give 5 here and four pages in the strip.
    numberOfPages_ = int(employees.size());
    selectedEmployee_ = 0;
    scrollView_->reloadData();
}

void EmployeeImproveViewController::slideIn()
{
    // One page is as wide as the strip, so an offset of one width shows page index 1: with a width
    // of 320 the strip moves from x 0 to x 320. The items are disabled during the move and come
    // back after 0.5 s.
    scrollView_->setContentOffset({scrollView_->frame().width(), 0}, true);
    scrollView_->disableItems();
    itemsTimer_.start(base::Duration(kItemsPauseDuration), base::bindWeak(this, [](EmployeeImproveViewController& screen) {
                          if (screen.scrollView_)
                              screen.scrollView_->enableItems();
                      }));
}

// ---- pages

int EmployeeImproveViewController::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    // Counts the levels really held, not numberOfPages_, so each position the strip asks for
    // within this count has an employee behind it.
    return int(arrayEmployees_.size());
}

std::shared_ptr<VSMItemScrollView> EmployeeImproveViewController::getViewForScroll(VSMScrollView& grid, int position)
{
    // A recycled page is used when there is one of the right class; otherwise a new one is made
    // from the interface file. The delegate is set only on a new page, since a recycled one got it
    // when it was made.
    auto page = std::dynamic_pointer_cast<EmployeeImproveView>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!page) {
        page = Kolvane::makeViewWithNibName<EmployeeImproveView>(EmployeeImproveView::kNibName);
        if (!page)
            return nullptr;
        page->setDelegate(base::weakSelf(this));
    }
    page->setTotalNumber(int(arrayEmployees_.size()));
    // A position outside the list still returns a page, but nothing is loaded into it here.
    if (position >= 0 && position < int(arrayEmployees_.size()))
        page->loadViewWithDictionary(arrayEmployees_[position], type_);
    return page;
}

// ---- hiring

void EmployeeImproveViewController::buyButtonPress(const std::shared_ptr<Employee>& employee)
{
    // The null check belongs here: improveEmployeeWithDictionary reads the employee without one.
    if (employee)
        improveEmployeeWithDictionary(employee);
}

// Compares the price with the balance of the currency in buyType_, so the caller must set that
// first. An exact balance is enough: at a price of 50, 50 shields pass and 49 bring up the
// question. Any other buyType_ returns false.
bool EmployeeImproveViewController::balanceFallsShort(int price)
{
    const UserManager& user = UserManager::sharedManager();
    int askType = 0;
    const char* reference = nullptr;
    if (buyType_ == Employee::kBuyTypeShields && user.shields() < price) {
        askType = kNoShieldsAskType;
        reference = "msg_ko_escudos";
    } else if (buyType_ == Employee::kBuyTypeCash && user.budget() < price) {
        askType = kNoCashAskType;
        reference = "msg_ko_cash";
    }
    if (askType == 0)
        return false;
    ErrorCustomMessageOverlay::make()->showWithAskType(askType, I18nManager::getTextWithSection("error", reference),
                                                       std::nullopt, nullptr,
                                                       base::weakSelf(this));
    return true;
}

void EmployeeImproveViewController::improveEmployeeWithDictionary(const std::shared_ptr<Employee>& employee)
{
    std::string name, price;
    if (type_ == Employee::kTypeAssistantCoach) {
        const int amount = employee->costOffer() != employee->cost() ? employee->costOffer() : employee->cost();
        name = employee->name().value_or("");
        price = priceText(amount, employee->buyType());
        // Set before the balance check, which reads it. When the balance falls short the method
        // returns with the currency still in place, and userSaidYes then opens the shop instead of
        // hiring.
        buyType_ = employee->buyType();
        if (balanceFallsShort(amount))
            return;
    } else if (type_ == Employee::kTypeFinancialConsultant) {
        // The consultant is quoted at the list price; the server charges.
        name = employee->name().value_or("");
        price = priceText(employee->cost(), employee->buyType());
    }
    // Clears the currency before the hire question. A value left from an earlier shortage would
    // make the yes to this question open the shop.
    buyType_ = -1;
    const std::string question =
        I18nManager::getTextWithSection("empleados", "seguro_contratar", std::vector<std::string>{"&PARAM1&", name, "&PARAM2&", price});
    ErrorMessageOverlay::make()->showWithAskType(kConfirmAskType, question, base::weakSelf(this));
}

void EmployeeImproveViewController::userSaidYes()
{
    // Both questions answer to this one method. A currency in buyType_ means the yes was given to
    // the shortage question: open the shop for that currency, forget it and hire nobody.
    if (buyType_ == Employee::kBuyTypeShields || buyType_ == Employee::kBuyTypeCash) {
        Navigator::shared().showBuyShieldsOverlay(buyType_);
        buyType_ = -1;
        return;
    }
    buyType_ = -1;
    if (!arrayEmployees_.empty()) {
        // The server's analytics count the list price of the last level
        // listed, whatever was paid.
        const Employee& last = *arrayEmployees_.back();
        const char* event =
            last.buyType() == Employee::kBuyTypeCash ? "CashGastado:Empleados" : "ShieldsGastados:Empleados";
        services::GameAnalytics::shared().addDesignEvent(event, double(last.cost()));
    }
    VSMRequestArgs args{{"tipo", type_}, {"op", "mejora"}};
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), true, base::sharedSelf(this),
        [](EmployeeImproveViewController& screen, const Json& answer) { screen.fillEmployeesWithDictionary(answer); });
}

void EmployeeImproveViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                                 const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null instead of throwing when the tag is empty or of
    // another type, so pictures asked with other tags are ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (image && tag && *tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
}
