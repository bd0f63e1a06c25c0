/*
 * Shows one side of a match: fillWithMatchResults keeps the record and the side flag, writes the
 * labels, lays out the starters through placeCards and sizes the page to the equipment rows. The
 * card layout rests on two pure functions: lineFrames gives the place frames of a line, and
 * cardScale derives from those frames how far a card must shrink. The table callbacks and
 * placeCards reach the data through side(), so the record has to be stored before a reload.
 * Pictures are asked for by name with a tag, and applyImage uses the tag to find the image view,
 * whether the picture came at once or later.
 */
#include "screens/leagues/MatchLineupViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"
#include "screens/framework/EquipmentFilling.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/records/MatchResults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// These three tables are indexed by line minus one. An offset runs from the middle of a place's
// share of the pitch to the card's left edge, about half a card: 28 for the keeper against a phone
// card 60 wide.
constexpr std::array<double, 4> kPhoneOffsets{28, 29, 31, 35};
constexpr std::array<double, 4> kTabletOffsets{56, 58, 63, 71};
// Multiplied by 65 points on a phone or 155 on a tablet, these give each line's distance from the
// top: 0, 52, 117 and 195 on a phone, 0, 124, 279 and 465 on a tablet.
constexpr std::array<double, 4> kDepthFactors{0, 0.8, 1.8, 3};
constexpr const char* kCardNibs[] = {"FootballerCardAlignGK", "FootballerCardAlignDF", "FootballerCardAlignMD",
                                     "FootballerCardAlignFW"};

bool isPhone() { return VSMUserInterfaceIdiom::vsm_isIPhoneDevice(); }

// Places that sit 10 points further down: the outer ones of a wide line,
// the middle forward of three.
bool isDeeper(int line, int places, int i)
{
    // In a line of three, the forwards lower the middle place while the other lines lower the two
    // outer ones. Lines of one, two or more than five places stay level.
    switch (places) {
    case 5: return i == 0 || i == 4;
    case 4: return i == 0 || i == 3;
    case 3: return line == 4 ? i == 1 : (i == 0 || i == 2);
    default: return false;
    }
}

std::string withNumber(const char* pattern, int number)
{
    // The pattern must hold exactly one %d. A result longer than 127 characters is cut, not
    // overrun.
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

} // namespace

// Follows whichever tab is selected at the moment of the call, and answers 0 when there is no tab
// bar.
int MatchLineupViewController::getSelection() const
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    return tabBar ? tabBar->selectedIndex() : 0;
}

std::string MatchLineupViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "retos");
}

void MatchLineupViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("tableViewEquipments", tableViewEquipments_);
    nib.outlet("lblAttack", lblAttack_);
    nib.outlet("lblDefense", lblDefense_);
    nib.outlet("lblUserName", lblUserName_);
    nib.outlet("lblEquipments", lblEquipments_);
    nib.outlet("imgShield", imgShield_);
    nib.outlet("viewEquipments", viewEquipments_);
    nib.outlet("viewAlignmentContainer", viewAlignmentContainer_);
    nib.outlet("imgBackground", imgBackground_);
}

void MatchLineupViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    navigationItem()->setPrompt(" ");
    auto self = base::sharedSelf(this);
    tableViewEquipments_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableViewEquipments_->setDelegate(self);
}

// Null both when no match has been handed over and when the record lacks the chosen side, so
// callers have one check to make.
std::shared_ptr<Rival> MatchLineupViewController::side() const
{
    if (!matchResults_)
        return nullptr;
    return showLocal_ ? matchResults_->rivalLocal() : matchResults_->rivalVisitante();
}

// Writes straight into the outlets, so the view must be loaded before this is called.
void MatchLineupViewController::fillWithMatchResults(std::shared_ptr<MatchResults> results, bool showLocal)
{
    matchResults_ = std::move(results);
    showLocal_ = showLocal;
    lblEquipments_->setText(I18nManager::getTextWithSection("comun", "equipamientos"));
    // The row count comes from side(), so the reload has to follow the two assignments above. It
    // also runs when the side is missing, which leaves the table with no rows.
    tableViewEquipments_->reloadData();

    const auto rival = side();
    if (!rival) {
        std::clog << "[MatchLineupViewController] the match has no such side\n";
        viewEquipments_->setHidden(true);
        return;
    }
    lblAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(rival->attack()));
    lblDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(rival->defense()));
    lblUserName_->setText(rival->name().value_or(""));
    placeCards();
    // The shield belongs to the side being shown, the background to the user's own club, whichever
    // side that is.
    loadImage(withNumber("shield_%d.png", rival->idTeam()), "shield");
    loadImage(withNumber("personalizada.background_details_%d.jpg", UserManager::sharedManager().idTeam()),
              "background");

    const int items = rival->equipments() ? int(rival->equipments()->size()) : 0;
    if (items == 0) {
        viewEquipments_->setHidden(true);
        return;
    }
    const double rowHeight = tableViewEquipments_->rowHeight();
    // The rest of the page, beside the item rows.
    const double above = isPhone() ? 383 : 947;
    // The page scrolls as a whole: the table is made as tall as its rows and the scroll area grows
    // by the same amount. Three rows of 50 points on a phone give a table of 150 and a content
    // height of 533.
    scrollView_->setContentSize({scrollView_->frame().width(), rowHeight * items + above});
    auto frame = tableViewEquipments_->frame();
    frame.size.height = rowHeight * items;
    tableViewEquipments_->setFrame(frame);
}

std::vector<gfx::Rect> MatchLineupViewController::lineFrames(int line, int places, double pitchWidth, bool phone)
{
    std::vector<gfx::Rect> frames;
    // A line outside 1 to 4 would index past the tables, and zero places would divide the width by
    // zero. An empty line simply yields no frames.
    if (line < 1 || line > 4 || places <= 0)
        return frames;
    const double b = (phone ? kPhoneOffsets : kTabletOffsets)[std::size_t(line - 1)];
    const double c = kDepthFactors[std::size_t(line - 1)] * (phone ? 65 : 155);
    const double w = pitchWidth / places;
    const gfx::Size size = phone ? gfx::Size{60, 78} : gfx::Size{120, 156};
    for (int i = 0; i < places; ++i) {
        // Four defenders on a phone pitch 320 wide: each share is 80, the first card starts at
        // trunc(40 - 29) = 11, and the rest follow at 91, 171 and 251. Their tops are 62, 52, 52
        // and 62, as the outer two sit deeper.
        const double x = std::trunc(w * 0.5 - b) + w * i;
        const double y = isDeeper(line, places, i) ? c + 10 : c;
        frames.push_back({x, y, size.width, size.height});
    }
    return frames;
}

double MatchLineupViewController::cardScale(int line, bool phone)
{
    // The forwards have no line in front of them, so their cards keep full size.
    if (line < 1 || line >= 4)
        return 1.0;
    // From the line's raised places (a line of four) to the next line's
    // front ones (a line of one); the keeper's single place is never raised.
    const double top = lineFrames(line, line == 1 ? 1 : 4, 0, phone).front().y();
    const double next = lineFrames(line + 1, 1, 0, phone).front().y();
    // Only y and height are read here, so a pitch width of 0 does for these calls. On a phone the
    // defenders get (117 - 62) / 78, about 0.71. On a tablet the midfielders get (465 - 289) /
    // 156, about 1.13, which the clamp brings down to 1.
    const double height = lineFrames(line, 1, 0, phone).front().height();
    return std::clamp((next - top) / height, 0.1, 1.0);
}

// Rebuilds the line-up from nothing, so it can run again for another match or side: the old places
// leave the pitch together with the cards inside them.
void MatchLineupViewController::placeCards()
{
    for (const auto& place : arrayContainers_)
        place->removeFromSuperview();
    arrayContainers_.clear();
    const auto rival = side();
    if (!rival || !rival->listFootballers())
        return;

    FootballersList starters;
    for (const auto& footballer : rival->listFootballers()->allFootballers()) {
        if (!footballer)
            continue;
        const bool starter = showLocal_ ? matchResults_->isThisUserFootballerTitular(*footballer)
                                        : matchResults_->isThisRivalFootballerTitular(*footballer);
        if (starter)
            starters.addFootballer(footballer);
    }

    // The keeper's line has one place whether or not a keeper is among the starters. With four
    // defenders, three midfielders and three forwards the counts are 1, 4, 3, 3, which makes
    // eleven places.
    const int counts[] = {1, starters.getNumberOfFootballersAtPosition(2), starters.getNumberOfFootballersAtPosition(3),
                          starters.getNumberOfFootballersAtPosition(4)};
    const double width = viewAlignmentContainer_->frame().width();
    // Places are added from the keeper's line to the forwards', so a later line lies over an
    // earlier one, and arrayContainers_ keeps that same order for the filling below.
    for (int line = 1; line <= 4; ++line) {
        for (const auto& frame : lineFrames(line, counts[line - 1], width, isPhone())) {
            auto place = ui::View::make(frame);
            viewAlignmentContainer_->addSubview(place);
            arrayContainers_.push_back(place);
        }
    }

    // The screen owns the places and through them the cards, so a strong reference in a card's
    // touch handler would keep the screen alive in a circle.
    auto self = base::weakSelf(this);
    for (const auto& footballer : starters.allFootballers()) {
        const int position = footballer->position();
        if (position < 1 || position > 4)
            continue;
        auto card = CardMakers::makeCard(kCardNibs[position - 1], footballer, [self, footballer] {
            if (auto screen = self.lock())
                screen->cardTouchDown(footballer);
        });
        if (!card)
            continue;
        // The card goes to the first place still without a subview, not to one looked up by
        // position, so the lines come out right when the starters are listed in position order,
        // keeper first.
        for (const auto& place : arrayContainers_) {
            if (place->subviews().empty()) {
                // A line's cards are drawn from the top of their places no
                // taller than the step down to the next line, so the line in
                // front covers none of them (the keeper's number and name
                // lie in the card's lower part, as on every line).
                const gfx::Size size = place->bounds().size;
                const double scale = cardScale(position, isPhone());
                // The full size is set before the transform, and the centre is then moved up so
                // that the shrunken card starts at the top of its place. At a scale of 0.71 a card
                // 78 high covers about 55 points, centred near 28.
                card->setFrame({0, 0, size.width, size.height});
                card->setTransform(gfx::AffineTransform::scale(scale, scale));
                card->setCenter({size.width / 2, size.height * scale / 2});
                place->addSubview(card);
                break;
            }
        }
    }
}

void MatchLineupViewController::cardTouchDown(const std::shared_ptr<Footballer>& footballer)
{
    if (footballer)
        Navigator::shared().showFootballerBigCard(footballer);
}

bool MatchLineupViewController::container(const ui::View& place, const Footballer& footballer) const
{
    // A view that is not one of the places keeps the index -1, which suits no position.
    int index = -1;
    for (int k = 0; k < int(arrayContainers_.size()); ++k)
        if (arrayContainers_[std::size_t(k)].get() == &place)
            index = k;
    switch (footballer.position()) {
    case 1: return index == 0;
    case 2: return index >= 1 && index <= 5;
    case 3: return index >= 6 && index <= 10;
    case 4: return index >= 11 && index <= 13;
    default: return false;
    }
}

// The two banner callbacks pass the same 50 points with opposite signs, so a disappearance undoes
// an appearance.
void MatchLineupViewController::adViewDidAppear() { growHeightForBanner(scrollView_, -kBannerHeight); }

void MatchLineupViewController::adViewDidDisappear() { growHeightForBanner(scrollView_, kBannerHeight); }

int MatchLineupViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    const auto rival = side();
    return rival && rival->equipments() ? int(rival->equipments()->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> MatchLineupViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                           ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(kEquipmentCell);
    if (!cell) {
        // A nib that cannot be loaded must not bring the table down: the error is logged and a
        // plain cell takes the row.
        try {
            cell = ui::TableViewCell::cellWithNibName(kEquipmentCell, kEquipmentCell);
        } catch (const std::exception& error) {
            std::clog << "[MatchLineupViewController] no equipment row: " << error.what() << "\n";
        }
        if (!cell)
            cell = ui::TableViewCell::make(ui::TableViewCellStyle::Default, kEquipmentCell);
        // Set on new cells alone, as a reused one already has its clear background.
        cell->setBackgroundColor(gfx::Color::clear());
    }
    const auto rival = side();
    // The cast tells an equipment row from the plain fallback cell, which has no way to take the
    // data.
    if (auto* row = dynamic_cast<EquipmentFilling*>(cell.get()); row && rival && rival->equipments())
        row->fillWithEquipment(rival->equipments()->at(std::size_t(indexPath.row)));
    return cell;
}

// Must agree with the height fillWithMatchResults uses to size the table, which is why both read
// the table's own rowHeight.
double MatchLineupViewController::tableViewHeightForRowAtIndexPath(ui::TableView& table,
                                                                   ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

void MatchLineupViewController::loadImage(const std::string& name, const char* userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // The manager gets a weak reference, so a picture still on its way does not hold a closed
    // screen.
    auto self = base::weakSelf(this);
    // The tag travels as a std::string because imageManager casts it back to exactly that type; a
    // bare const char* would fail the cast and the picture would be dropped.
    if (auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                   std::string(userInfo), true))
        applyImage(userInfo, image);
}

void MatchLineupViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                             const std::string& /*url*/, const std::any& userInfo)
{
    if (const auto* tag = std::any_cast<std::string>(&userInfo); tag && image)
        applyImage(*tag, image);
}

// The tags must match those passed to loadImage. An unknown one changes nothing.
void MatchLineupViewController::applyImage(const std::string& tag, const gfx::ImageRef& image)
{
    if (tag == "shield")
        imgShield_->setImage(image);
    else if (tag == "background")
        imgBackground_->setImage(image);
}
