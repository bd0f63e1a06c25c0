/*
 * Lists the rivals of a sprint round and plays a match against the one tapped. A tap goes from the
 * cell to launchMatch, the server's answer goes to matchPlayed, and that opens the result screen
 * and writes the outcome into the shared round. The summary stored there is the signal between the
 * two visits: viewDidAppear finds it on the way back, shows it and then closes the screen. The
 * view has to be loaded before a round is given, since filling reloads the table.
 */
#include "screens/tournaments/SprintOpponentsViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/tournaments/SprintOpponentsCell.h"
#include "screens/tournaments/SprintResumeOverlay.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintSummary.h"
#include "screens/tournaments/SprintUser.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/framework/Navigator.h"

#include <iostream>

using namespace VSMSafeAccess;

SprintOpponentsViewController::SprintOpponentsViewController(const std::string& nibName)
    : KLViewController(nibName.empty() ? kNibName : nibName)
{
}

std::shared_ptr<SprintOpponentsViewController> SprintOpponentsViewController::make()
{
    auto screen = std::make_shared<SprintOpponentsViewController>();
    // Asking for the view loads it, which binds the outlets. fillWithSprintRound uses the table
    // without a null check and depends on this.
    screen->view();
    return screen;
}

std::string SprintOpponentsViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "sprints");
}

void SprintOpponentsViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("tblRivals", tblRivals_);
    nib.outlet("txtOpponents", txtOpponents_);
    nib.outlet("lblPlayed", lblPlayed_);
}

void SprintOpponentsViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    txtOpponents_->setText(I18nManager::getTextWithSection("sprints", "oponentes"));
    // A summary left from an earlier visit is never shown.
    if (sprintRound_)
        sprintRound_->setSprintSummary(nullptr);
    tblRivals_->registerNib(SprintOpponentsCell::kNibName, SprintOpponentsCell::kNibName);
    tblRivals_->setDataSource(base::weakSelf(this));
    tblRivals_->setDelegate(base::sharedSelf(this));
}

void SprintOpponentsViewController::viewDidAppear(bool animated)
{
    KLViewController::viewDidAppear(animated);
    // This runs on the first appearance too. The fill has cleared the summary by then, so nothing
    // shows until a match has brought one.
    if (!sprintRound_ || !sprintRound_->sprintSummary())
        return;
    auto weak = base::weakSelf(this);
    SprintResumeOverlay::showWithSprintRound(sprintRound_, [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        // The screen pops only while it is on top; if another screen has been pushed meanwhile,
        // popping would close that one instead.
        if (auto navigation = screen->navigationController(); navigation && navigation->topViewController() == screen)
            navigation->popViewController(true);
    });
}

// The table gives up 50 points of height while the banner shows and gets them back when it goes.
// The two calls must stay paired, or the height drifts by 50 each time.
void SprintOpponentsViewController::adViewDidAppear() { growHeightForBanner(tblRivals_, -kBannerHeight); }

void SprintOpponentsViewController::adViewDidDisappear() { growHeightForBanner(tblRivals_, kBannerHeight); }

void SprintOpponentsViewController::fillWithSprintRound(const std::shared_ptr<SprintRound>& round)
{
    sprintRound_ = round;
    // The screen's view is loaded before it is given its round, so this is
    // where a summary left from an earlier visit goes.
    if (sprintRound_)
        sprintRound_->setSprintSummary(nullptr);
    tblRivals_->reloadData();
}

int SprintOpponentsViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    if (!sprintRound_)
        return 0;
    // The counter is written here so that each reload refreshes it along with the rows: 3 matches
    // played of 10 end the text in "3/10".
    lblPlayed_->setText(I18nManager::getTextWithSection("sprints", "jugados") + " " +
                        std::to_string(sprintRound_->playedMatches()) + "/" +
                        std::to_string(sprintRound_->totalMatches()));
    return int(sprintRound_->rivals().size());
}

std::shared_ptr<ui::TableViewCell> SprintOpponentsViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(SprintOpponentsCell::kNibName, indexPath);
    const auto row = std::size_t(indexPath.row);
    auto* opponent = dynamic_cast<SprintOpponentsCell*>(cell.get());
    if (opponent && sprintRound_ && row < sprintRound_->rivals().size()) {
        opponent->fillWithSprintUser(
            sprintRound_->rivals()[row],
            base::bindWeak(this, [](SprintOpponentsViewController& screen, const std::shared_ptr<SprintUser>& user) {
                screen.launchMatch(user);
            }));
    }
    return cell;
}

// ---- a match

void SprintOpponentsViewController::launchMatch(const std::shared_ptr<SprintUser>& opponent)
{
    if (!opponent || !sprintRound_)
        return;
    // The request goes through the in-flight guard, so a second tap during a running match does
    // not pay for another one. The callback holds the screen weakly but the opponent strongly, so
    // the record is still there when the answer comes.
    playing_.requestToPHPNameWithArgs(
        SprintViewController::kScript,
        VSMRequestArgs{{"op", "jugar_partido"},
                       {"id_rival", std::to_string(opponent->myId())},
                       {"id_sprint", std::to_string(sprintRound_->roundId())}},
        true, base::bindWeak(this, [opponent](SprintOpponentsViewController& screen, const Json& answer) {
            screen.matchPlayed(answer, opponent);
        }));
}

void SprintOpponentsViewController::matchPlayed(const Json& answer, const std::shared_ptr<SprintUser>& opponent)
{
    // Only a match the server played counts: a success status with the
    // match itself. Anything else leaves the row as it was.
    const int status = vsm_intForKey(answer, "status");
    const Json& sprint = vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "sprint");
    const Json& played = vsm_dictRefForKey(sprint, "resultado");
    // Both conditions are needed: status 0 with an empty "resultado" is turned down here, and so
    // is a full "resultado" with a status other than 0 or 99.
    if ((status != 0 && status != 99) || !played.is_object() || played.empty()) {
        std::clog << "[SprintOpponentsViewController] no match was played against " << opponent->myId() << " (status "
                  << status << ")\n";
        return;
    }
    auto result = MatchResults::initWithDictionary(vsm_dictRefForKey(played, "datos"));
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    Navigator::shared().openMatchResults(result, false);
    // The opponent and the round are shared records, so these changes also reach the sprint
    // screen. The row shows them only at the reload below.
    opponent->setState(vsm_intForKey(sprint, "resultado_status"));
    sprintRound_->setPlayedMatches(sprintRound_->playedMatches() + 1);
    // The stamp and the counter are redrawn a second later, after the result screen has been asked
    // to open. The call is bound weakly because the screen may be gone by then.
    calls_.performAfter("reloadRivals", base::Duration(kReloadDelay),
                        base::bindWeak(this, [](SprintOpponentsViewController& screen) {
                            if (screen.tblRivals_)
                                screen.tblRivals_->reloadData();
                        }));
    const Json& summary = vsm_dictRefForKey(sprint, "resumen_sprint");
    // Stored now and read by viewDidAppear when the user returns. An answer without a summary
    // stores null, which keeps this screen open for the next rival.
    sprintRound_->setSprintSummary(summary.is_object() ? SprintSummary::initWithDictionary(summary) : nullptr);
}
