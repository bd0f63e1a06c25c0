/*
 * Turns a league's JSON standings into a table: fillRankingWithArray parses the entries into
 * arrayScoreboard_, and the table callbacks then read that vector by row index to count, draw and
 * open rows. The outlets must be bound before a fill, because it writes to the labels, the
 * background and the table without checking them. The club's background picture is either set
 * during the fill or delivered later to imageManager. A touched row opens a team sheet, whose
 * callback leads back to challengeTouchDown.
 */
#include "screens/leagues/LeagueRankingViewController.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/leagues/LeagueRankingCell.h"
#include "screens/leagues/LeagueRows.h"
#include "screens/framework/Navigator.h"

#include <chrono>

namespace {

// Tag sent along with the background request and compared in imageManager when the picture
// arrives.
constexpr const char* kRankingBackground = "background";

} // namespace

std::string LeagueRankingViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("comun", "clasificacion");
}

void LeagueRankingViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("tableView", tableView_);
    nib.outlet("lblTitDivision", lblTitDivision_);
    nib.outlet("lblPosition", lblPosition_);
    nib.outlet("txtPos", txtPos_);
    nib.outlet("txtName", txtName_);
    nib.outlet("txtPts", txtPts_);
    nib.outlet("txtPJ", txtPJ_);
    nib.outlet("txtPG", txtPG_);
    nib.outlet("txtPE", txtPE_);
    nib.outlet("txtPP", txtPP_);
    nib.outlet("txtGF", txtGF_);
    nib.outlet("txtGC", txtGC_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgBackTitle", imgBackTitle_);
}

void LeagueRankingViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    navigationItem()->setPrompt(" ");
    setShowAd(true);
    auto self = base::sharedSelf(this);
    // The nib is registered under the same name that tableViewCellForRowAtIndexPath dequeues; the
    // two must stay equal.
    tableView_->registerNib(LeagueRankingCell::kNibName, LeagueRankingCell::kNibName);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

void LeagueRankingViewController::fillRankingWithArray(const Json& ranking, int leagueType)
{
    drawBackground(leagueType);
    // Cleared before parsing, so a second fill replaces the rows, and a ranking that is not an
    // array leaves the table empty.
    arrayScoreboard_.clear();
    lblTitDivision_->setText(LeagueRows::divisionTitle());
    lblPosition_->setText(LeagueRows::positionTitle(leagueType));
    if (ranking.is_array()) {
        // Skipped entries leave no gap: with a record, a string and a record, the last one becomes
        // row 1, and that row number is what its cell is given.
        for (const auto& row : ranking)
            if (row.is_object())
                arrayScoreboard_.push_back(TournamentScoreBoardPlayer::initWithDictionary(row));
    }
    setColumnHeaders();
    // Comes after the vector is complete, since the row count and the cells are read from it.
    tableView_->reloadData();
}

// The premium league uses the image view's highlighted state and requests nothing. The career
// league uses the normal state with the club's picture, and any other type leaves the background
// as it was.
void LeagueRankingViewController::drawBackground(int leagueType)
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
    // An image returned here is used at once; otherwise the current picture stays until
    // imageManager gets one. The tag is wrapped in a std::string because imageManager casts it
    // back to exactly that type.
    if (auto image = VSMImageManager::imageWithURL(
            *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(kRankingBackground), true))
        imgBackground_->setImage(image);
}

void LeagueRankingViewController::setColumnHeaders()
{
    txtPos_->setText(I18nManager::getTextWithSection("clasificacion", "pos"));
    txtName_->setText(I18nManager::getTextWithSection("comun", "nombre"));
    txtPts_->setText(I18nManager::getTextWithSection("clasificacion", "ptos"));
    txtPJ_->setText(I18nManager::getTextWithSection("clasificacion", "pj"));
    txtPG_->setText(I18nManager::getTextWithSection("clasificacion", "pg"));
    txtPE_->setText(I18nManager::getTextWithSection("clasificacion", "pe"));
    txtPP_->setText(I18nManager::getTextWithSection("clasificacion", "pp"));
    txtGF_->setText(I18nManager::getTextWithSection("clasificacion", "gf"));
    txtGC_->setText(I18nManager::getTextWithSection("clasificacion", "gc"));
}

int LeagueRankingViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    return int(arrayScoreboard_.size());
}

std::shared_ptr<ui::TableViewCell> LeagueRankingViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(LeagueRankingCell::kNibName, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    const auto row = std::size_t(indexPath.row);
    // The index is unsigned, so a negative row also fails the bounds check; the cell is then
    // returned without being filled.
    if (auto* ranking = dynamic_cast<LeagueRankingCell*>(cell.get()); ranking && row < arrayScoreboard_.size())
        ranking->fillWithScoreboardPlayer(arrayScoreboard_[row], indexPath.row);
    return cell;
}

void LeagueRankingViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    const auto row = std::size_t(indexPath.row);
    if (row < arrayScoreboard_.size()) {
        const auto& player = arrayScoreboard_[row];
        // The callback holds the screen weakly and captures nothing of the player, so it does
        // nothing once the screen is gone.
        auto self = base::weakSelf(this);
        Navigator::shared().showTechnicalToken(
            player->myId(), player->idTeam(), false, [self](const std::shared_ptr<MatchResults>& result) {
                if (auto screen = self.lock())
                    screen->challengeTouchDown(result);
            });
    }
    // The timer may fire after the table is gone, so it holds the table weakly. It is started even
    // when the row has no record.
    std::weak_ptr<ui::TableView> weakTable = std::static_pointer_cast<ui::TableView>(table.shared_from_this());
    deselectTimer_.start(std::chrono::duration<double>(kDeselectDelay), [weakTable, indexPath] {
        if (auto shown = weakTable.lock())
            shown->deselectRowAtIndexPath(indexPath, true);
    });
}

void LeagueRankingViewController::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    Navigator::shared().openMatchResults(result, false);
}

// The two banner callbacks pass opposite amounts, -50 and then 50, so a matched pair cancels out.
void LeagueRankingViewController::adViewDidAppear() { growHeightForBanner(tableView_, -kBannerHeight); }

void LeagueRankingViewController::adViewDidDisappear() { growHeightForBanner(tableView_, kBannerHeight); }

void LeagueRankingViewController::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null instead of throwing when the user info holds another
    // type.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && *tag == kRankingBackground && image)
        imgBackground_->setImage(image);
}
