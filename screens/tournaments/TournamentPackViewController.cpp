/*
 * Turns the worlds answer into pack pages, a page control and a trophy bar. Each appearance asks
 * for the data again, and so does a return to the foreground once the view has loaded. The answer
 * arrives in requestFinishedLoading, which offers the worlds or goes straight to
 * worldSelectionIndex; that method picks the world, hands its packs to the strip and fills the
 * bar. The strip then pulls its pages through getViewForScroll, and its observed currentPage
 * drives pageChanged, which updates the background, the marker and selectedPack_. arrayWorlds_ and
 * arrayTournamentsPacks_ come from the base class, and positions here are zero-based indexes into
 * them.
 */
#include "screens/tournaments/TournamentPackViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/framework/BarFill.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/tournaments/TournamentPackView.h"
#include "screens/tournaments/TournamentWorldSelectionOverlay.h"

#include <algorithm>
#include <cmath>

using namespace VSMSafeAccess;

namespace {

const gfx::Color kReachedColour = gfx::Color::rgb255(96, 161, 74);
const gfx::Color kCurrentColour = gfx::Color::rgb255(95, 155, 239);
const gfx::Color kAheadColour = gfx::Color::rgb255(48, 51, 64);

} // namespace

TournamentPackViewController::TournamentPackViewController(const std::string& nibName)
    : TournamentsViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

void TournamentPackViewController::bindOutlets(ui::NibBinder& nib)
{
    TournamentsViewControllerCore::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.outlet("lblNoTournaments", lblNoTournaments_);
    nib.outlet("imgNoTournaments", imgNoTournaments_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("containterProgressView", containterProgressView_);
    nib.outlet("progressView", progressView_);
    nib.outlet("imgProgressMarker", imgProgressMarker_);
    nib.outletCollection("arrayNumberPacks", arrayNumberPacks_);
    nib.outlet("imgMarkerPage", imgMarkerPage_);
}

void TournamentPackViewController::viewDidLoad()
{
    navigationItem()->setPrompt(" ");
    TournamentsViewControllerCore::viewDidLoad();
    // The strip gets a weak reference to the screen that owns it, so the two do not keep each
    // other alive.
    scrollView_->setUpKeptPagesStrip(base::weakSelf(this));
    // The closure holds a bare this, so the subscription must end with the screen. As a member
    // declared after scrollView_, it is destroyed before the strip it observes.
    pageObservation_ = scrollView_->observe("currentPage", [this](const std::string&) {
        pageChanged(scrollView_->currentPage());
    });
    // Back in the foreground the worlds may have changed.
    foregroundReload_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification, [this](const base::Notification&) { getTournamentsPackData(); });
    // Any negative value means that no world is chosen yet; requestFinishedLoading tests for it.
    worldSelected_ = -1;
}

void TournamentPackViewController::viewWillAppear(bool animated)
{
    TournamentsViewControllerCore::viewWillAppear(animated);
    getTournamentsPackData();
}

// ---- worlds

void TournamentPackViewController::requestFinishedLoading()
{
    // The chooser needs both no earlier choice and at least two worlds. A single world is opened
    // as index 0, and a refresh after a choice reopens the same index without asking.
    if (worldSelected_ < 0 && arrayWorlds_.size() > 1) {
        showWorldChooser();
        return;
    }
    worldSelectionIndex(worldSelected_ < 0 ? 0 : worldSelected_);
}

void TournamentPackViewController::showWorldChooser()
{
    // A refresh (back from the background) while the worlds are on offer
    // brings their new state to the same chooser, not a second one over it.
    if (auto shown = worldOverlay_.lock(); shown && shown->isShowing()) {
        shown->fillPacksWithDictionary(arrayWorlds_);
        return;
    }
    // If no overlay can be made, worldSelected_ stays negative and the next answer tries again.
    // The choice comes back through worldSelectionIndex, so the delegate is set before the overlay
    // shows.
    auto overlay = TournamentWorldSelectionOverlay::make();
    if (!overlay)
        return;
    overlay->setDelegate(base::weakSelf(this));
    overlay->fillPacksWithDictionary(arrayWorlds_);
    overlay->show();
    // The member is weak: it serves to find a chooser still on show, not to keep one alive.
    worldOverlay_ = overlay;
}

void TournamentPackViewController::worldSelectionIndex(int index)
{
    worldSelected_ = index;
    // A world the answer does not have (no worlds at all, say) shows no packs.
    const Json world =
        index >= 0 && std::size_t(index) < arrayWorlds_.size() ? arrayWorlds_[std::size_t(index)] : Json::object();
    // The world's last pack is used directly as a page index, so it must be read before the strip
    // is filled, which opens on that page.
    selectedPack_ = vsm_intForKey(world, "ultimo_pack");
    fillPackControllerWithArrayPacks(vsm_arrayValueForKey(world, "packs"));
    if (isViewLoaded())
        fillTrophyBar(world);
}

// ---- packs

void TournamentPackViewController::fillPackControllerWithArrayPacks(const Json& packs)
{
    // Anything but an array adds no packs, and entries that are not objects are skipped: an array
    // of pack, null, pack adds two pages.
    if (packs.is_array())
        for (const Json& pack : packs)
            if (pack.is_object())
                arrayTournamentsPacks_.push_back(pack);
    // The answer may come before the screen's view is loaded: the packs are
    // kept; there is no strip to draw them yet.
    if (!isViewLoaded())
        return;
    // The reload comes first, so that the page count is worked out from the new packs and the
    // current page is set on a strip that has them.
    scrollView_->reloadData();
    pageControl_->setNumberOfPages(scrollView_->calculateNumberOfPages());
    pageControl_->setCurrentPage(selectedPack_);
    scrollView_->setCurrentPage(selectedPack_);
    // The animated scroll waits half a second after the reload. The weak binding lets the call
    // lapse if the screen has gone by then.
    calls_.performAfter("scrollToLastPack", base::Duration(kScrollDelay),
                        base::bindWeak(this, [](TournamentPackViewController& screen) { screen.scrollToLastPack(); }));
}

void TournamentPackViewController::scrollToLastPack()
{
    if (selectedPack_ <= 0)
        return;
    // Pages are as wide as the strip's frame: with a width of 320, pack 3 sits at offset 960. Pack
    // 0 is already at offset 0 and returned above.
    scrollView_->setContentOffset({scrollView_->frame().size.width * selectedPack_, 0}, true);
    calls_.performAfter("enableItems", base::Duration(kEnableItemsDelay),
                        base::bindWeak(this, [](TournamentPackViewController& screen) {
                            if (screen.scrollView_)
                                screen.scrollView_->enableItems();
                        }));
}

int TournamentPackViewController::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    const int count = int(arrayTournamentsPacks_.size());
    // The strip's question about its count also clears the notice for having no tournaments, so
    // this call changes the screen as well as answering.
    if (count > 0) {
        lblNoTournaments_->setText("");
        imgNoTournaments_->setHidden(true);
    }
    return count;
}

std::shared_ptr<VSMItemScrollView> TournamentPackViewController::getViewForScroll(VSMScrollView& grid, int position)
{
    if (position < 0 || position >= int(arrayTournamentsPacks_.size()))
        return nullptr;
    // The cast gives null both when nothing is waiting for reuse and when the view is of another
    // type; either way a new page is made.
    auto page = std::dynamic_pointer_cast<TournamentPackView>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!page)
        page = TournamentPackView::make();
    if (!page)
        return nullptr;
    // The page stores its caller as a weak pointer, so this shared one does not tie page and
    // screen into a cycle.
    page->fillWithPackDictionary(arrayTournamentsPacks_[std::size_t(position)], base::sharedSelf(this));
    return page;
}

void TournamentPackViewController::pageChanged(int page)
{
    if (page >= 0 && std::size_t(page) < arrayTournamentsPacks_.size()) {
        // A pack without a picture name, or a name that gives no address, leaves the background as
        // it was. A picture that is not at hand now comes later through imageManager under the
        // same tag.
        const auto name = vsm_stringForKey(arrayTournamentsPacks_[std::size_t(page)], "imagen_fondo");
        const auto address = name ? AppConfigManager::CDNBaseURLWithImageName(Json(*name)) : std::nullopt;
        if (address) {
            if (auto image = VSMImageManager::imageWithURL(*address, base::weakSelf(this),
                                                           std::string(kBackgroundUserInfo), true);
                image)
                imgBackground_->setImage(image);
        }
        if (auto marker = imgMarkerPage_) {
            ui::View::animate(kPageMarkerDuration, 0, ui::AnimationOptions::CurveLinear, [marker, page] {
                gfx::Rect frame = marker->frame();
                // The marker moves in steps of its own width: 40 points wide, it stands at 80 for
                // page 2.
                frame.origin.x = frame.size.width * page;
                marker->setFrame(frame);
            });
        }
    }
    pageControl_->setCurrentPage(page);
    selectedPack_ = page;
}

// ---- the trophy bar

double TournamentPackViewController::progressWidth() const
{
    return progressView_ ? progressView_->frame().size.width : 0;
}

void TournamentPackViewController::fillTrophyBar(const Json& world)
{
    // A progress of zero hides the whole bar, and the labels and widths below are left untouched.
    if (vsm_intForKey(world, "progreso") == 0) {
        containterProgressView_->setHidden(true);
        return;
    }
    containterProgressView_->setHidden(false);
    const double trophies = vsm_floatForKey(world, "trofeos_conseguidos");
    // A full bar spans its container.
    const double full = containterProgressView_->bounds().width();
    setBarFill(*progressView_, gfx::Image::named("progressbar_tournaments_bar.jpg"));
    // Only whole cups colour the numbers, while a fraction still lengthens the bar. With 3.5 cups,
    // reached is 3: labels 1 to 3 are passed, label 4 is current and the rest lie ahead.
    const double reached = std::floor(trophies);
    for (std::size_t i = 0; i < arrayNumberPacks_.size(); ++i) {
        const auto& label = arrayNumberPacks_[i];
        label->setText(std::to_string(i + 1));
        const double number = double(i);
        label->setTextColor(number < reached ? kReachedColour : number == reached ? kCurrentColour : kAheadColour);
    }
    // The bar stays within its track whatever count the server sends.
    const double width = std::clamp(double(std::roundf(float(trophies * full / kBarScale))), 0.0, full);
    auto bar = progressView_;
    auto marker = imgProgressMarker_;
    // With 3.5 cups and a container 300 wide the bar becomes 105 wide; 12 cups would give 360 and
    // are held at 300. A marker 20 wide then starts at 96, centred one point past the bar's end.
    ui::View::animate(kBarDuration, 0, ui::AnimationOptions::CurveLinear, [bar, marker, width] {
        if (bar) {
            gfx::Rect frame = bar->frame();
            frame.size.width = width;
            bar->setFrame(frame);
        }
        if (marker) {
            gfx::Rect frame = marker->frame();
            frame.origin.x = width - frame.size.width / 2 + 1;
            marker->setFrame(frame);
        }
    });
}

void TournamentPackViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                                const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    // The cast matches only a std::string, which is why pageChanged wraps the tag in one when it
    // asks for the picture.
    if (const auto* tag = std::any_cast<std::string>(&userInfo); tag && *tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
}
