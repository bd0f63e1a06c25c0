/*
 * Pages through a league's rounds. initWithDictionary keeps the rounds JSON, parses it into
 * matches_ and picks the first round to show; showRound then selects that round's fixtures,
 * redraws the caption and reloads the table, and the arrows go through the same method.
 * currentRound_ is the league's own position and stays fixed between fills, while
 * currentSeeingRound_ follows the paging; comparing the two decides between a date and a
 * countdown. The outlets must be bound before the fill. Rows report chosen results back through
 * LeagueRoundCellProtocol.
 */
#include "screens/leagues/LeagueRoundViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/I18nManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/leagues/LeagueRoundCell.h"
#include "screens/leagues/LeagueRows.h"
#include "screens/framework/Navigator.h"

#include <algorithm>
#include <chrono>

namespace {

// Sent with the background request and compared in imageManager to recognise the reply.
constexpr const char* kRoundBackground = "background";

using ui::outlets::setText;

// Looks up a localized text and writes it in upper case; used for the fixed column captions.
void setCaption(const std::shared_ptr<ui::Label>& label, const char* section, const char* reference)
{
    setText(label, LocaleUppercase::upper(I18nManager::getTextWithSection(section, reference)));
}

} // namespace

std::string LeagueRoundViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("comun", "jornada");
}

void LeagueRoundViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("tableView", tableView_);
    nib.outlet("lblTitDivision", lblTitDivision_);
    nib.outlet("lblPosicion", lblPosicion_);
    nib.outlet("lblRound", lblRound_);
    nib.outlet("lblPlayDate", lblPlayDate_);
    nib.outlet("btnLeftRound", btnLeftRound_);
    nib.outlet("btnRightRound", btnRightRound_);
    nib.outlet("txtMatches", txtMatches_);
    nib.outlet("txtPosLocal", txtPosLocal_);
    nib.outlet("txtPosAway", txtPosAway_);
    nib.outlet("txtResultado", txtResultado_);
    nib.outlet("txtLocalName", txtLocalName_);
    nib.outlet("txtAwayName", txtAwayName_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgBackTitle", imgBackTitle_);
    // The button actions hold the screen weakly, so they do not keep it alive and do nothing after
    // it is gone.
    auto self = base::weakSelf(this);
    nib.action("backPage", [self] {
        if (auto screen = self.lock())
            screen->backPage();
    });
    nib.action("nextPage", [self] {
        if (auto screen = self.lock())
            screen->nextPage();
    });
}

void LeagueRoundViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    navigationItem()->setPrompt(" ");
    setShowAd(true);
    setCaption(txtPosLocal_, "clasificacion", "pos");
    setCaption(txtPosAway_, "clasificacion", "pos");
    setCaption(txtResultado_, "liga", "resultado");
    setCaption(txtLocalName_, "liga", "equipo_local");
    setCaption(txtAwayName_, "liga", "equipo_visitante");
    auto self = base::sharedSelf(this);
    // The name registered here must equal the one tableViewCellForRowAtIndexPath dequeues.
    tableView_->registerNib(LeagueRoundCell::kNibName, LeagueRoundCell::kNibName);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

void LeagueRoundViewController::willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent)
{
    KLViewController::willMoveToParentViewController(parent);
    // A null parent means the screen is being removed; a move to a new parent leaves the countdown
    // running.
    if (!parent)
        lblPlayDate_->stopTimer();
}

int LeagueRoundViewController::numberOfRounds() const { return int(dictRounds_.size()); }

void LeagueRoundViewController::initWithDictionary(const Json& rounds, int currentRound, int leagueType)
{
    drawBackground(leagueType);
    // Anything but an object becomes an empty one, which makes the round count 0 and the parsing
    // below start from a valid value.
    dictRounds_ = rounds.is_object() ? rounds : Json::object();
    currentRound_ = currentRound;
    // The current round is the next to be played: once the league has
    // played its last one, the last round is shown. A round outside the
    // league (bad data) shows the nearest one.
    const int total = numberOfRounds();
    // With 38 rounds, a current round of 39 opens round 38, and one of 12 opens round 12.
    int first = total < currentRound ? currentRound - 1 : currentRound;
    // Still needed for values further out: with 38 rounds, 41 gives 40 and is cut to 38, and 0 is
    // raised to 1. The inner max keeps the upper bound at 1 when there are no rounds, since
    // std::clamp requires the lower bound not to exceed the upper.
    currentSeeingRound_ = std::clamp(first, 1, std::max(1, total));
    matches_ = TournamentMatches::initWithMatchesDictionary(dictRounds_, TournamentMatches::kLayoutRounds);

    lblTitDivision_->setText(LeagueRows::divisionTitle());
    lblPosicion_->setText(LeagueRows::positionTitle(leagueType));
    txtMatches_->setText(I18nManager::getTextWithSection("comun", "partidos"));
    showRound(currentSeeingRound_);
}

// The premium league uses the highlighted state. For the career league the club's picture is set
// now if it is ready, or later by imageManager; without a URL the present picture stays. Other
// types change nothing.
void LeagueRoundViewController::drawBackground(int leagueType)
{
    if (leagueType == LeagueRows::kPremiumLeague) {
        imgBackground_->setHighlighted(true);
        return;
    }
    if (leagueType != LeagueRows::kCareerLeague)
        return;
    imgBackground_->setHighlighted(false);
    const auto url = LeagueRows::pictureURL(
        LeagueRows::withNumber("personalizada.background_league2_%d.jpg", UserManager::sharedManager().idTeam()));
    if (!url)
        return;
    auto self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(
            *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(kRoundBackground), true))
        imgBackground_->setImage(image);
}

// The round and its fixtures are set before the redraw, because updateCurrentRound reads both and
// the table reads the fixtures. roundMatches_ also keeps the matches alive for the cells, which
// hold them weakly.
void LeagueRoundViewController::showRound(int round)
{
    currentSeeingRound_ = round;
    roundMatches_ = matches_ ? matches_->getMatchesOfRound(round) : TournamentMatches::Matches{};
    updateCurrentRound();
    tableView_->reloadData();
}

void LeagueRoundViewController::updateCurrentRound()
{
    const auto roundText = VSMFormat::vsm_stringWithDecimalFormatFromInt(currentSeeingRound_);
    // The localized text takes the round number and the total is appended: for round 3 of 38 the
    // line ends in " 38".
    lblRound_->setText(I18nManager::getTextWithSection("comun", "jornada_de", roundText).value_or("") + " " +
            std::to_string(numberOfRounds()));
    // Rounds other than the current one show a date, taken from their first fixture. With 38
    // rounds and a current round of 39, paging never reaches the current round, so no countdown
    // starts.
    if (currentSeeingRound_ != currentRound_) {
        lblPlayDate_->setTextColor(gfx::Color::rgb255(203, 203, 203));
        // Stopped before the date is written, so that a countdown left from the current round does
        // not overwrite it.
        lblPlayDate_->stopTimer();
        // The conditional yields a temporary shared pointer, kept alive by the const reference; it
        // is null for a round without fixtures, and the date is then blank.
        const auto& first = roundMatches_.empty() ? nullptr : roundMatches_.front();
        lblPlayDate_->setText(first ? first->matchDate().value_or("") : std::string());
        return;
    }
    lblPlayDate_->setTextColor(gfx::Color::rgba(1.0, 0.8, 0.2));
    // Paging back to the current round or filling again comes through here, so a running countdown
    // is ended before a new one starts.
    if (lblPlayDate_->isRunning())
        lblPlayDate_->stopTimer();
    auto self = base::weakSelf(this);
    // A countdown already run out counts from zero and ends at the next tick.
    lblPlayDate_->startCountdownWithDelegate(std::weak_ptr<VSMCountdownTimerLabelDelegate>(self),
        std::max(0, LeagueManager::sharedManager().countDownNextRound()), kCountdownFormat);
}

void LeagueRoundViewController::backPage()
{
    // Does nothing on round 1, the lowest round.
    if (currentSeeingRound_ > 1)
        showRound(currentSeeingRound_ - 1);
}

void LeagueRoundViewController::nextPage()
{
    // Does nothing on the last round, nor when there are no rounds.
    if (currentSeeingRound_ < numberOfRounds())
        showRound(currentSeeingRound_ + 1);
}

// Only stops the label: the current round and the fixtures stay as they were last filled.
void LeagueRoundViewController::coundtownTimerFinished(VSMCountdownTimerLabel& label) { label.stopTimer(); }

int LeagueRoundViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    return int(roundMatches_.size());
}

std::shared_ptr<ui::TableViewCell> LeagueRoundViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(LeagueRoundCell::kNibName, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    const auto row = std::size_t(indexPath.row);
    // The cell gets the league's current round as well as the one shown, because it works out from
    // the former whether the score is visible. A row out of range returns the cell unfilled.
    if (auto* fixture = dynamic_cast<LeagueRoundCell*>(cell.get()); fixture && row < roundMatches_.size())
        fixture->fillWithMatch(roundMatches_[row], currentRound_, currentSeeingRound_, numberOfRounds());
    return cell;
}

void LeagueRoundViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    // Touching the row itself only selects it for a moment; sheets and results are opened by the
    // buttons inside the cell. The table is held weakly because the timer may fire after it is
    // gone.
    std::weak_ptr<ui::TableView> weakTable = std::static_pointer_cast<ui::TableView>(table.shared_from_this());
    deselectTimer_.start(std::chrono::duration<double>(kDeselectDelay), [weakTable, indexPath] {
        if (auto shown = weakTable.lock())
            shown->deselectRowAtIndexPath(indexPath, true);
    });
}

void LeagueRoundViewController::leagueRoundCellSelectedMatchResults(const std::shared_ptr<MatchResults>& result)
{
    Navigator::shared().openMatchResults(result, false);
}

// A negative growth takes 50 from the table's height for the banner, and adViewDidDisappear gives
// the same amount back.
void LeagueRoundViewController::adViewDidAppear() { growHeightForBanner(tableView_, -kBannerHeight); }

void LeagueRoundViewController::adViewDidDisappear() { growHeightForBanner(tableView_, kBannerHeight); }

void LeagueRoundViewController::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // Replies with another tag or without an image are ignored, so a failed load leaves the
    // present background.
    if (tag && *tag == kRoundBackground && image)
        imgBackground_->setImage(image);
}
