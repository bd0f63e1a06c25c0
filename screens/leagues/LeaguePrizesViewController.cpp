/*
 * Shows the prize list of a league group as a table of ten positions in three sections.
 * getLeaguePrizes sends the request, fillPrizesWithDictionary takes the answer, stores the list in
 * arrayData_ and reloads the table, and the table callbacks then read it through prizeAtPosition.
 * The league comes from two places: the request, button and titles ask LeagueManager, while the
 * section headers use leagueType_, set by drawImagesWithLeagueType. A caller therefore has to call
 * both methods, after the outlets are bound.
 */
#include "screens/leagues/LeaguePrizesViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeaguePrizesCell.h"
#include "screens/leagues/LeagueRows.h"

using namespace VSMSafeAccess;

namespace {

constexpr const char* kAwardUserInfo = "premios";
// Must agree with kSectionStarts: 0 + 1 = 1, 1 + 7 = 8, and 8 + 2 = 10 positions in all.
constexpr int kRowsInSection[] = {1, 7, 2};

const Json& emptyRecord()
{
    // Static because prizeAtPosition returns a reference, which has to outlive the call.
    static const Json empty = Json::object();
    return empty;
}

} // namespace

std::string LeaguePrizesViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("comun", "premios");
}

void LeaguePrizesViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("tableView", tableView_);
    nib.outlet("lblTitDivision", lblTitDivision_);
    nib.outlet("lblPosicion", lblPosicion_);
    nib.outlet("imgAwards", imgAwards_);
    nib.outlet("imgBackAwards", imgBackAwards_);
    nib.outlet("imgBackTitle", imgBackTitle_);
    nib.outlet("btnPrizes", btnPrizes_);
    auto self = base::weakSelf(this);
    // The weak capture keeps the action from holding the screen alive; a tap after the screen is
    // gone does nothing.
    nib.action("btnPrizesTapped", [self] {
        if (auto screen = self.lock())
            screen->btnPrizesTapped();
    });
}

void LeaguePrizesViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    navigationItem()->setPrompt(" ");
    // Only a wide iPhone shows the advert; the iPad is ruled out separately.
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice() && !VSMUserInterfaceIdiom::vsm_isIPadDevice());
    auto self = base::sharedSelf(this);
    // The nib name doubles as the reuse identifier that tableViewCellForRowAtIndexPath dequeues
    // with, so it has to be registered before the table asks for cells.
    tableView_->registerNib(LeaguePrizesCell::kNibName, LeaguePrizesCell::kNibName);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

void LeaguePrizesViewController::drawImagesWithLeagueType(int leagueType)
{
    // Kept for the section headers even when the type is neither career nor premium; in that case
    // the backing stays as it was.
    leagueType_ = leagueType;
    if ((leagueType == LeagueRows::kCareerLeague || leagueType == LeagueRows::kPremiumLeague))
        imgBackAwards_->setHighlighted(leagueType == LeagueRows::kPremiumLeague);
}

void LeaguePrizesViewController::getLeaguePrizes()
{
    // Only the premium league asks for its own table; a league not chosen
    // yet is the career league.
    const int premium = LeagueManager::sharedManager().leagueSelected() == LeagueRows::kPremiumLeague ? 1 : 0;
    auto self = base::sharedSelf(this);
    // The answer comes back to fillPrizesWithDictionary on this screen.
    VSMRequestManager::requestToPHPName(kScriptName, VSMRequestArgs{{"op", "dame_premios"}, {"premium", premium}}, true,
        self, &LeaguePrizesViewController::fillPrizesWithDictionary);
}

void LeaguePrizesViewController::fillPrizesWithDictionary(const Json& answer)
{
    // Read again when the answer arrives, so the button and titles follow the league selected at
    // that moment.
    const int selected = LeagueManager::sharedManager().leagueSelected();
    btnPrizes_->setHidden(selected != LeagueRows::kPremiumLeague);
    if (selected == LeagueRows::kPremiumLeague)
        btnPrizes_->setTitle(I18nManager::getTextWithSection("comun", "mas_info"));
    lblTitDivision_->setText(LeagueRows::divisionTitle());
    lblPosicion_->setText(LeagueRows::positionTitle(selected));

    // The award picture is set now if it is at hand, otherwise by imageManager; without an address
    // the current one stays.
    if (const auto url = LeagueRows::pictureURL(
            LeagueRows::withNumber("personalizada.leagueaward_%d.png", UserManager::sharedManager().idTeam()))) {
        auto self = base::weakSelf(this);
        if (auto image = VSMImageManager::imageWithURL(
                *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(kAwardUserInfo), true);
            image)
            imgAwards_->setImage(image);
    }

    Json prizes = vsm_arrayValueForKey(vsm_dictRefForKey(answer, "datos"), "premios");
    // Anything but an array becomes an empty list, so arrayData_ is always an array and every
    // position falls back to the empty record.
    arrayData_ = prizes.is_array() ? std::move(prizes) : Json::array();
    // Comes after the list is stored, since the reloaded cells read arrayData_.
    tableView_->reloadData();
}

const Json& LeaguePrizesViewController::prizeAtPosition(int position) const
{
    // The negative test comes first because the cast to std::size_t would turn -1 into a huge
    // index.
    if (position < 0 || std::size_t(position) >= arrayData_.size())
        return emptyRecord();
    const Json& entry = arrayData_[std::size_t(position)];
    return entry.is_object() ? entry : emptyRecord();
}

void LeaguePrizesViewController::btnPrizesTapped() { Navigator::shared().showPrizes(); }

int LeaguePrizesViewController::numberOfSectionsInTableView(ui::TableView& /*table*/) { return 3; }

int LeaguePrizesViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    return section >= 0 && section < 3 ? kRowsInSection[section] : 0;
}

std::shared_ptr<ui::TableViewCell> LeaguePrizesViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(LeaguePrizesCell::kNibName, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    // Guards the kSectionStarts lookup below; a row of an unknown section gets an unfilled cell.
    if (indexPath.section < 0 || indexPath.section >= 3)
        return cell;
    // Row 1 of section 2 is 8 + 1 = 9, the tenth position, as positions count from 0.
    const int position = kSectionStarts[indexPath.section] + indexPath.row;
    if (auto* prize = dynamic_cast<LeaguePrizesCell*>(cell.get()))
        prize->fillWithPrize(prizeAtPosition(position), position);
    return cell;
}

std::string LeaguePrizesViewController::headerTextForSection(int section) const
{
    const bool premium = leagueType_ == LeagueRows::kPremiumLeague;
    const int division = UserManager::sharedManager().leagueDivision();
    switch (section) {
    case 0:
        // Division 1 is the top, so there is no higher one to name. In division 3 the first header
        // names division 2 and the last one division 4.
        if (division < 2)
            return premium ? I18nManager::getTextWithSection("liga", "campeon")
                           : I18nManager::getTextWithSection("clasificacion", "ya_en_primera");
        return I18nManager::getTextWithSection("clasificacion", "asciende_a", std::to_string(division - 1))
            .value_or("");
    case 1: return I18nManager::getTextWithSection("clasificacion", "otros_premios");
    case 2:
        // The premium league has no relegation header; tableViewHeightForHeaderInSection gives the
        // same section a height of 0, and the two tests must stay alike.
        if (premium)
            return {};
        return I18nManager::getTextWithSection("clasificacion", "desciende_a", std::to_string(division + 1))
            .value_or("");
    default: return {};
    }
}

double LeaguePrizesViewController::tableViewHeightForHeaderInSection(ui::TableView& table, int section)
{
    if (section == 2 && leagueType_ == LeagueRows::kPremiumLeague)
        return 0;
    return table.sectionHeaderHeight();
}

std::shared_ptr<ui::View> LeaguePrizesViewController::tableViewViewForHeaderInSection(
    ui::TableView& /*table*/, int section)
{
    auto header = Kolvane::makeViewWithNibName(kSectionHeaderNibName);
    // A strip without a label under that tag is returned with its text untouched.
    if (auto label = std::dynamic_pointer_cast<ui::Label>(header->viewWithTag(kSectionTitleTag)))
        label->setText(headerTextForSection(section));
    return header;
}

// The two banner callbacks pass opposite amounts, -50 and 50, so an appearance followed by a
// disappearance cancels out.
void LeaguePrizesViewController::adViewDidAppear() { growHeightForBanner(tableView_, -kBannerHeight); }

void LeaguePrizesViewController::adViewDidDisappear() { growHeightForBanner(tableView_, kBannerHeight); }

void LeaguePrizesViewController::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // The address needs no check here, unlike in the reused cells: the one picture this screen
    // asks for depends only on the club.
    if (tag && *tag == kAwardUserInfo && image)
        imgAwards_->setImage(image);
}
