/*
 * Shows one pack's tournaments as pages of a scroll strip and keeps the strip, the dots and
 * selectedTournament_ in step. A creator stores the pack and page class-wide, and viewWillAppear
 * reads them and sends the request through the base class. The answer comes back as
 * requestFinishedLoading, which rebuilds the strip from arrayTournaments_ and schedules the scroll
 * to the selected page. In the other direction, the strip's currentPage observation feeds
 * pageChanged, so the selection follows the player.
 */
#include "screens/tournaments/TournamentViewController.h"

#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Shared.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentView.h"

namespace {

// One value for the whole class, outside any instance, so it outlasts the screens that read it.
// Opening another pack also changes what an existing screen asks for on its next appearance.
struct TournamentClassWide {
    std::string idPack;
    int lastTournament = TournamentViewController::kNoPage;
};
constinit base::Shared<TournamentClassWide> tournamentClassWide{"TournamentViewController", {base::SharedBand::Screens, 41}};

// Puts the number in place of the first "%d" only: "a_%d.jpg" with 7 gives "a_7.jpg". A format
// without "%d" comes back unchanged.
std::string tournamentWithNumber(std::string_view format, int number)
{
    const std::size_t at = format.find("%d");
    if (at == std::string_view::npos)
        return std::string(format);
    return std::string(format.substr(0, at)) + std::to_string(number) + std::string(format.substr(at + 2));
}

} // namespace

TournamentViewController::TournamentViewController(const std::string& nibName)
    : TournamentsViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

std::shared_ptr<TournamentViewController> TournamentViewController::createControllerAutomaticallyWithNibName(
    const std::string& nibName, const std::string& idPack)
{
    // Passing kNoPage overwrites the stored page, so one left by an earlier call is not asked for
    // in this pack.
    return createControllerAutomaticallyWithNibName(nibName, idPack, kNoPage);
}

std::shared_ptr<TournamentViewController> TournamentViewController::createControllerAutomaticallyWithNibName(
    const std::string& nibName, const std::string& idPack, int lastTournament)
{
    // Stored before the screen is opened, because viewWillAppear takes its pack and page from here
    // and not from arguments. Both fields are replaced together, so a page never stays paired with
    // another pack.
    tournamentClassWide.ref() = TournamentClassWide{idPack, lastTournament};
    return KLViewController::createControllerAutomaticallyWithNibName<TournamentViewController>(nibName);
}

std::string TournamentViewController::classWidePack() { return tournamentClassWide.ref().idPack; }
int TournamentViewController::classWidePage() { return tournamentClassWide.ref().lastTournament; }

void TournamentViewController::bindOutlets(ui::NibBinder& nib)
{
    TournamentsViewControllerCore::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.outlet("imgBackground", imgBackground_);
}

void TournamentViewController::viewDidLoad()
{
    navigationItem()->setPrompt(" ");
    TournamentsViewControllerCore::viewDidLoad();
    const auto background = AppConfigManager::CDNBaseURLWithImageName(
        Json(tournamentWithNumber(kBackgroundFormat, UserManager::sharedManager().idTeam())));
    if (background) {
        // A picture returned by the call is set at once; one delivered later arrives in
        // imageManager, which sets the same view.
        if (auto image = VSMImageManager::imageWithURL(*background, base::weakSelf(this),
                                                       std::string(kBackgroundUserInfo), true))
            imgBackground_->setImage(image);
    }
    scrollView_->setUpKeptPagesStrip(base::weakSelf(this));
    // The callback holds a bare `this`; the subscription is a member, so it does not outlive the
    // screen.
    pageObservation_ = scrollView_->observe("currentPage", [this](const std::string&) {
        pageChanged(scrollView_->currentPage());
    });
    // Zero counts as "no page named" in requestFinishedLoading, which then keeps the page the
    // strip shows.
    selectedTournament_ = 0;
}

void TournamentViewController::viewWillAppear(bool animated)
{
    TournamentsViewControllerCore::viewWillAppear(animated);
    idPack_ = tournamentClassWide.ref().idPack;
    getTournamentsDataWithIdPack(idPack_, tournamentClassWide.ref().lastTournament);
}

void TournamentViewController::requestFinishedLoading()
{
    // The strip is reloaded before its pages are counted, so that the dots match the new
    // arrayTournaments_ and not the previous answer's.
    scrollView_->reloadData();
    pageControl_->setNumberOfPages(scrollView_->calculateNumberOfPages());
    // An answer that names no later page (a refresh after a skipped cooldown
    // or a match) leaves the strip on the page the player is looking at; the
    // dots show that page, not the first one.
    if (selectedTournament_ <= 0)
        selectedTournament_ = scrollView_->pageShown();
    pageControl_->setCurrentPage(selectedTournament_);
    scrollView_->setCurrentPage(selectedTournament_);
    // The scroll waits kScrollDelay, half a second, after the reload. It reads selectedTournament_
    // when it runs, so a page change reported through pageChanged in the meantime decides where it
    // goes.
    calls_.performAfter("scrollToLastPack", base::Duration(kScrollDelay),
                        base::bindWeak(this, [](TournamentViewController& screen) { screen.scrollToLastPack(); }));
}

void TournamentViewController::scrollToLastPack()
{
    // With index 0 the method ends here, so the enableItems call below is not scheduled either.
    if (selectedTournament_ <= 0)
        return;
    // Pages are as wide as the strip, so the offset is width times index: page 2 of a 320-point
    // strip starts at x = 640.
    scrollView_->setContentOffset({scrollView_->frame().size.width * selectedTournament_, 0}, true);
    calls_.performAfter("enableItems", base::Duration(kEnableItemsDelay),
                        base::bindWeak(this, [](TournamentViewController& screen) {
                            if (screen.scrollView_)
                                screen.scrollView_->enableItems();
                        }));
}

int TournamentViewController::getNumberOfTournamentsWithStatus(int /*status*/) const
{
    return int(arrayTournaments_.size());
}

int TournamentViewController::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    // This count must come from the same array that getViewForScroll indexes, or the strip would
    // ask for positions that have no page.
    return getNumberOfTournamentsWithStatus(wanted_);
}

std::shared_ptr<VSMItemScrollView> TournamentViewController::getViewForScroll(VSMScrollView& grid, int position)
{
    if (position < 0 || position >= int(arrayTournaments_.size()))
        return nullptr;
    // The cast gives null both when nothing is waiting for reuse and when the recycled view is of
    // another type; either way a new page is made.
    auto page = std::dynamic_pointer_cast<TournamentView>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!page)
        page = TournamentView::make();
    if (!page)
        return nullptr;
    // Recycled pages are refilled too, since they still carry their previous tournament. The page
    // keeps only a weak pointer to this screen, so the two do not own each other.
    page->fillWithTournament(arrayTournaments_[std::size_t(position)], base::sharedSelf(this));
    return page;
}

void TournamentViewController::pageChanged(int page)
{
    pageControl_->setCurrentPage(page);
    selectedTournament_ = page;
}

void TournamentViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                            const std::string& /*url*/, const std::any& /*userInfo*/)
{
    // An empty image leaves the present background in place.
    if (image)
        imgBackground_->setImage(image);
}
