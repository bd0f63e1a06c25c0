/*
 * Lists the vacancies on sale in a vertical grid and handles buying one. fillVacanciesWithArray()
 * stores the list and reloads the grid, which asks back for the count and for cards by position.
 * That position travels as the buy button's tag, and buyVacancieTouchDown() uses it to find the
 * vacancy in the same list. The answer to a purchase ends in fillControllerWithDictionary(), which
 * leaves the screen as it is, refills the grid or goes back.
 */
#include "screens/leagues/VacanciesViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMScrollView.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/VacancieView.h"

#include <iostream>

using VSMSafeAccess::vsm_arrayValueForKey;
using VSMSafeAccess::vsm_dictValueForKey;
using VSMSafeAccess::vsm_intForKey;

namespace {

// A list as it stands; one record as a list of one; anything else empty.
Json vacancyList(const Json& vacancies)
{
    if (vacancies.is_array())
        return vacancies;
    // A lone record is wrapped so the grid code can rely on an array: one object with division 2
    // becomes a list of one.
    if (vacancies.is_object())
        return Json::array({vacancies});
    return Json::array();
}

} // namespace

VacanciesViewController::VacanciesViewController(const std::string& nibName)
    : LeagueViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

std::string VacanciesViewController::getControllerName() const { return LeagueDrawing::text("seccion", "vacantes"); }

void VacanciesViewController::bindOutlets(ui::NibBinder& nib)
{
    LeagueViewControllerCore::bindOutlets(nib);
    nib.outlet("lblTitVacancies", lblTitVacancies_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("imgBackground", imgBackground_);
}

void VacanciesViewController::viewDidLoad()
{
    navigationItem()->setPrompt(" ");
    LeagueViewControllerCore::viewDidLoad();
}

// ---- the grid

void VacanciesViewController::fillVacanciesWithArray(const Json& vacancies)
{
    // Stored before reloadData(), because the grid's count and cards are read from it.
    arrayVacancies_ = vacancyList(vacancies);
    lblTitVacancies_->setText(LeagueDrawing::text("liga", "listado_vacantes"));
    scrollView_->setNumberOfVisibleColumns(kColumns);
    scrollView_->setIsHorizontal(false);
    scrollView_->setScrollRecycling(false);
    scrollView_->setPagingEnabled(false);
    scrollView_->setScrollOffset(kExtraLength);
    scrollView_->setAutocompleteScrollDelegate(base::weakSelf(this));
    scrollView_->reloadData();
}

int VacanciesViewController::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    return int(arrayVacancies_.size());
}

std::shared_ptr<VSMItemScrollView> VacanciesViewController::getViewForScroll(VSMScrollView& grid, int position)
{
    if (position < 0 || position >= int(arrayVacancies_.size()))
        return nullptr;
    // The cast gives null both for no recycled view and for one of another class; a new card is
    // made then.
    auto card = std::dynamic_pointer_cast<VacancieView>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!card)
        card = VacancieView::make();
    if (!card)
        return nullptr;
    card->fillWithDictionary(arrayVacancies_[std::size_t(position)]);
    // Set again for a recycled card too, whose tag may still hold its former position.
    if (card->btnBuyVacancies())
        card->btnBuyVacancies()->setTag(position);
    card->setDelegate(base::weakSelf(this));
    return card;
}

// ---- buying

void VacanciesViewController::buyVacancieTouchDown(ui::Button& button)
{
    const int index = button.tag();
    // A tag outside the current list is ignored, as the index is used without another check below.
    if (index < 0 || index >= int(arrayVacancies_.size()))
        return;
    const Json& vacancy = arrayVacancies_[std::size_t(index)];
    buyVacanciesWithDivision(vsm_intForKey(vacancy, "division"), vsm_intForKey(vacancy, "coste"));
}

void VacanciesViewController::fillControllerWithDictionary(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    // A purchase the server refused (its message is showing) changes
    // nothing: going back would draw the league from an answer without
    // league data, and the vacancies are still on sale.
    if (status != 0 && status != 99) {
        std::clog << "[VacanciesViewController] purchase refused with status " << status << "\n";
        return;
    }
    Json data = vsm_dictValueForKey(answer, "datos");
    // Anything but an object becomes an empty one, so the lookup below has an object to read.
    dictDataUpdated_ = data.is_object() ? std::move(data) : Json::object();
    const Json left = vacancyList(vsm_arrayValueForKey(*dictDataUpdated_, "vacantes"));
    // Status 0 with vacancies left stays on the screen with the new list. Status 99 goes back even
    // if some are left, and so does status 0 with none.
    if (status != 99 && !left.empty()) {
        fillVacanciesWithArray(left);
        return;
    }
    if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
        tabBar->goBackAnimated(true);
}
