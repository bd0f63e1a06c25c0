/*
 * Runs the sprint screen: it asks the server for the rounds, turns them into pages and carries out
 * the actions of the page buttons. Each appearance sends a request, whose answer goes through
 * readRounds into dataSource_; the strip then reloads and calls back for the page count and for
 * each page. Enrolling and collecting are requests of their own, both sent through pageAction_,
 * while playing and viewing prizes just open another screen. An enrolment answer replaces the
 * round objects, whereas a collected prize changes the existing one in place.
 */
#include "screens/tournaments/SprintViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "screens/tournaments/ClockTickerView.h"
#include "screens/tournaments/SprintCollectOverlay.h"
#include "screens/tournaments/SprintOpponentsViewController.h"
#include "screens/tournaments/SprintRewardsViewController.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintRoundView.h"

#include <iostream>

using namespace VSMSafeAccess;

namespace {

// The statuses after which the server did what was asked (99 with a message).
bool succeeded(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    return status == 0 || status == 99;
}

} // namespace

// An empty name falls back to the screen's own nib.
SprintViewController::SprintViewController(const std::string& nibName)
    : KLViewController(nibName.empty() ? kNibName : nibName)
{
}

SprintViewController::~SprintViewController() = default;

std::string SprintViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "sprints");
}

void SprintViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
}

void SprintViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    setTitle(I18nManager::getTextWithSection("seccion", "road_to_the_ring"));
    dataSource_.clear();
    pageControl_->setNumberOfPages(0);
    pageControl_->setCurrentPage(0);
    scrollView_->setNumberOfVisibleColumns(1);
    scrollView_->setNumberOfVisibleRows(1);
    scrollView_->setPagingEnabled(true);
    scrollView_->setIsHorizontal(true);
    // Besides feeding the strip, this is how a page finds the screen: SprintRoundView::owner reads
    // this delegate when a button is tapped, so without it the buttons would do nothing.
    scrollView_->setAutocompleteScrollDelegate(base::weakSelf(this));
    // Back in the foreground every page is drawn again, each clock from
    // its round's reading.
    std::weak_ptr<VSMScrollView> strip = scrollView_;
    // The handler holds the strip weakly and does not touch the screen, so it neither keeps the
    // strip alive nor depends on it still existing.
    becameActive_ = base::NotificationCenter::defaultCenter().observe(
        ui::kApplicationDidBecomeActiveNotification, [strip](const base::Notification&) {
            if (auto view = strip.lock())
                view->reloadData();
        });
    // Keeps the page dots in step with scrolling. The handler uses both views through this; the
    // subscription is declared after them in the class, so it is destroyed before they are.
    pageObservation_ = scrollView_->observe("currentPage", [this](const std::string&) {
        pageControl_->setCurrentPage(scrollView_->currentPage());
    });
    firstLoad_ = true;
}

void SprintViewController::viewWillAppear(bool animated)
{
    KLViewController::viewWillAppear(animated);
    // Asking on each appearance also refreshes the rounds when the user comes back from the
    // opponents or prizes screen.
    requestSprintRounds();
}

// ---- rounds

void SprintViewController::requestSprintRounds()
{
    // The callback is bound weakly, so a request under way does not keep a closed screen alive.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true,
        base::bindWeak(this, [](SprintViewController& screen, const Json& answer) {
            screen.fillSprintWithDictionary(answer);
        }));
}

// Replaces all rounds and returns where the last open or enrolled one stands. For finished, open,
// enrolled, announced the result is 2; with none running it is 0, the first page.
int SprintViewController::readRounds(const Json& answer)
{
    dataSource_.clear();
    int lastRunning = 0;
    for (const Json& dict : vsm_arrayValueForKey(vsm_dictRefForKey(answer, "datos"), "rondas")) {
        // Entries that are not objects are skipped, so positions count the rounds kept and not the
        // entries of the answer.
        if (!dict.is_object())
            continue;
        auto round = SprintRound::initWithDictionary(dict);
        // The size before the push is the index this round is about to get, so this must stay
        // ahead of push_back.
        if (round->state() == SprintRound::kStateOpen || round->state() == SprintRound::kStateEnrolled)
            lastRunning = int(dataSource_.size());
        dataSource_.push_back(std::move(round));
    }
    // Reloading waits until the list is complete, since the strip takes its count and pages from
    // dataSource_.
    scrollView_->reloadData();
    return lastRunning;
}

void SprintViewController::fillSprintWithDictionary(const Json& answer)
{
    const int lastRunning = readRounds(answer);
    // Only the first answer moves the strip; later ones redraw the pages without pulling the user
    // away from the one being viewed.
    if (!firstLoad_)
        return;
    firstLoad_ = false;
    // A page is as wide as the strip, so the offset is width times index: at a width of 320, index
    // 2 scrolls to 640.
    scrollView_->setContentOffset({scrollView_->frame().size.width * lastRunning, 0}, true);
}

int SprintViewController::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    const int count = int(dataSource_.size());
    // The strip's request for the count also updates the page dots, so the two cannot disagree
    // after a reload.
    pageControl_->setNumberOfPages(count);
    return count;
}

std::shared_ptr<VSMItemScrollView> SprintViewController::getViewForScroll(VSMScrollView& grid, int position)
{
    if (position < 0 || position >= int(dataSource_.size()))
        return nullptr;
    // The nib name doubles as the reuse identifier. With no page to reuse, or one of another type,
    // a new page is made, and both kinds go through the same fill.
    auto page = std::dynamic_pointer_cast<SprintRoundView>(
        grid.dequeueRecycledViewWithReuseIdentifier(SprintRoundView::kNibName));
    if (!page)
        page = SprintRoundView::make();
    if (!page)
        return nullptr;
    page->fillWithSprintRound(dataSource_[std::size_t(position)]);
    return page;
}

// Stops the countdown of the page the strip hands over; a later fill loads the clock again if the
// round is still announced.
void SprintViewController::scrollView(VSMScrollView& /*grid*/, const std::shared_ptr<VSMItemScrollView>& item)
{
    if (auto page = std::dynamic_pointer_cast<SprintRoundView>(item); page && page->clockTickerView())
        page->clockTickerView()->stopClock();
}

// ---- page actions

void SprintViewController::inscriptionTapped(const std::shared_ptr<SprintRound>& round)
{
    if (!round)
        return;
    // Only the id is kept for the answer, because readRounds will by then have replaced the round
    // objects.
    const int roundId = round->roundId();
    pageAction_.requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "inscribir"}, {"id_sprint", std::to_string(roundId)}}, true,
        base::bindWeak(base::sharedSelf(this), [roundId](SprintViewController& screen, const Json& answer) {
            screen.enrolled(answer, roundId);
        }));
}

void SprintViewController::enrolled(const Json& answer, int roundId)
{
    readRounds(answer);
    // Enrolling spends a challenge's energy, whatever the round's own cost reads.
    const int spent = AppConfigManager::sharedManager().challengeCost();
    services::GameAnalytics::shared().addDesignEvent("EnergiaGastada:Road", double(spent), std::to_string(roundId));
    std::clog << "[SprintViewController] enrolled in round " << roundId << " for " << spent << " energy\n";
    // Looks the round up again by id, so that the opponents screen gets the fresh object and not
    // the one from before enrolling. If the answer does not hold that round, no screen opens.
    for (const auto& round : dataSource_) {
        if (round->roundId() != roundId)
            continue;
        auto opponents = SprintOpponentsViewController::make();
        // The round is set before the push, so the screen already has its data when it appears.
        opponents->fillWithSprintRound(round);
        if (auto navigation = navigationController())
            navigation->pushViewController(opponents, true);
        return;
    }
}

void SprintViewController::playTapped(const std::shared_ptr<SprintRound>& round)
{
    if (!round)
        return;
    // Nothing is pushed here, unlike in enrolled, which makes the opponents screen itself and
    // pushes it.
    auto opponents = KLViewController::createControllerAutomaticallyWithNibName<SprintOpponentsViewController>(
        SprintOpponentsViewController::kNibName);
    if (opponents)
        opponents->fillWithSprintRound(round);
}

void SprintViewController::awardTapped(const std::shared_ptr<SprintRound>& round)
{
    if (!round)
        return;
    auto prizes = std::make_shared<SprintRewardsViewController>();
    prizes->fillWithSprintRound(round);
    if (auto navigation = navigationController())
        navigation->pushViewController(prizes, true);
}

void SprintViewController::collectTapped(const std::shared_ptr<SprintRound>& round)
{
    if (!round)
        return;
    // The callback keeps its own shared pointer to the round, which stays valid even if a new
    // answer replaces dataSource_ in the meantime.
    pageAction_.requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "recoger_premio"}, {"id_sprint", std::to_string(round->roundId())}}, true,
        base::bindWeak(this, [round](SprintViewController& screen, const Json& answer) {
            screen.collected(answer, round);
        }));
}

void SprintViewController::collected(const Json& answer, const std::shared_ptr<SprintRound>& round)
{
    // Only a collection the server made counts; any other status that gets
    // here leaves the round as it was.
    if (!succeeded(answer)) {
        std::clog << "[SprintViewController] the prize of round " << round->roundId() << " was not collected (status "
                  << vsm_intForKey(answer, "status") << ")\n";
        return;
    }
    round->sendAnalyticsEvent();
    // The state is changed locally instead of asking for the rounds again. It has to be set before
    // the reload below, which redraws the pages from these objects and so gives the buttons the
    // finished state.
    round->setState(SprintRound::kStateFinished);
    SprintCollectOverlay::showWithSprintRound(round);
    scrollView_->reloadData();
}
