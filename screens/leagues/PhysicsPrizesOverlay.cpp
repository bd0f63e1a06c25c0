/*
 * Shows a prize league's ranking with the first entry in a large header and the others as table
 * rows. Opening it stores the entries, fills the header, reloads the table and then shows the
 * overlay. The header picks its layout from the prize type: a special prize gets a name and a
 * picture, while equipment, shields and cash get a reward view placed in a container. Pictures
 * that are not at hand are replaced by bundled ones and swapped in later, with a tag on the
 * request telling which image view they belong to. The header and the rows both open a manager's
 * team sheet, and a challenge played from there closes the overlay.
 */
#include "screens/leagues/PhysicsPrizesOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/ViewFit.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/PhysicsPrizesCell.h"
#include "screens/leagues/records/Rival.h"
#include "screens/squad/records/ShopItem.h"

#include <any>

using namespace VSMSafeAccess;

namespace {

constexpr int kShieldsPrize = 1;
constexpr int kCashPrize = 2;
// Types 3 and 4 take the same path: both are filled in as equipment from the prize's "datos".
constexpr int kEquipment = 3;
constexpr int kEquipmentToo = 4;
constexpr int kSpecial = 6;

} // namespace

std::shared_ptr<PhysicsPrizesOverlay> PhysicsPrizesOverlay::make()
{
    return Kolvane::makeViewWithNibName<PhysicsPrizesOverlay>(kNibName);
}

void PhysicsPrizesOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgPrizeTop", imgPrizeTop_);
    nib.outlet("txtPrizeTitle", txtPrizeTitle_);
    nib.outlet("txtPos", txtPos_);
    nib.outlet("txtPrize", txtPrize_);
    nib.outlet("txtPoints", txtPoints_);
    nib.outlet("lblRounds", lblRounds_);
    nib.outlet("lblHeaderPos", lblHeaderPos_);
    nib.outlet("lblHeaderPoints", lblHeaderPoints_);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblHeaderPrizeName", lblHeaderPrizeName_);
    nib.outlet("imgPrize", imgPrize_);
    nib.outlet("imgBackSpecialPrize", imgBackSpecialPrize_);
    nib.outlet("containerBonusView", containerBonusView_);
    nib.outlet("tableView", tableView_);
    nib.action("showRivalInfo", [this] { showRivalInfo(); });
    nib.action("hide", [this] { hide(); });
}

void PhysicsPrizesOverlay::fillStaticTexts()
{
    txtPrizeTitle_->setText(I18nManager::getTextWithSection("comun", "premios"));
    txtPos_->setText(I18nManager::getTextWithSection("comun", "posicion"));
    txtPrize_->setText(I18nManager::getTextWithSection("comun", "premio"));
    txtPoints_->setText(I18nManager::getTextWithSection("clasificacion", "ptos"));
}

void PhysicsPrizesOverlay::showOverlayWithData(const Json& entries)
{
    fillStaticTexts();
    // The three special-prize views start hidden because only showSpecialPrize reveals them.
    // Without this, a second opening with another prize could still show the earlier one.
    lblHeaderPrizeName_->setHidden(true);
    imgPrize_->setHidden(true);
    imgBackSpecialPrize_->setHidden(true);
    // Anything but an array, null included, becomes an empty ranking, so the header is skipped and
    // the table has no rows.
    arrayRanking_ = entries.is_array() ? entries : Json::array();
    if (!arrayRanking_.empty())
        fillHeader(arrayRanking_.front());
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
    // Comes after the entries and the data source are set, since the row count is worked out from
    // arrayRanking_.
    tableView_->reloadData();
    show();
}

// A null result means that no address could be built or that the picture is not at hand yet.
// Callers choose a bundled image then, and imageManager replaces it if the picture arrives.
gfx::ImageRef PhysicsPrizesOverlay::askForImage(const std::string& name, const char* userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return nullptr;
    return VSMImageManager::imageWithURL(*url, base::weakSelf(this), std::string(userInfo),
                                         true);
}

void PhysicsPrizesOverlay::emptyContainer()
{
    // Loops over a copy, because removing a view changes the container's own list and would upset
    // a loop running over it.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(containerBonusView_->subviews()))
        view->removeFromSuperview();
}

void PhysicsPrizesOverlay::fillHeader(const Json& entry)
{
    rival_ = PhysicsPrizesCell::sideOfEntry(entry);
    lblRounds_->setText(vsm_stringForKey(entry, "texto_jornada").value_or(""));
    lblHeaderPos_->setText(LeagueDrawing::ordinalMasculine(vsm_intForKey(entry, "posicion")));
    const Json& prize = vsm_dictRefForKey(entry, "premio");
    const int type = vsm_intForKey(prize, "tipo");
    const Json& datos = vsm_dictRefForKey(prize, "datos");
    // Stays null for a special prize, because showSpecialPrize sets the top image itself and the
    // check at the end must not overwrite it.
    gfx::ImageRef headerIcon;
    if (type == kSpecial) {
        emptyContainer();
        showSpecialPrize(datos);
    } else if (type == kEquipment || type == kEquipmentToo) {
        emptyContainer();
        auto reward = BonusEquipmtBoostView::make();
        if (reward) {
            reward->fillWithEquipment(ShopItem::initWithDictionary(datos, vsm_intForKey(datos, "tipo")), true, true);
            // The reward is fitted to the container's bounds first. The scale is then put on the
            // container, so both are enlarged or reduced together.
            ViewFit::fitInto(*reward, containerBonusView_->bounds(), ViewFit::kGrow);
            containerBonusView_->addSubview(reward);
            containerBonusView_->setTransform(gfx::AffineTransform::scale(kRewardScale, kRewardScale));
        }
        headerIcon = gfx::Image::named("prizeleague.png");
    } else if (type == kShieldsPrize || type == kCashPrize) {
        emptyContainer();
        auto reward = BonusShieldCash::make();
        if (reward) {
            reward->fillBonusWithAmount(vsm_intForKey(prize, "cantidad"), type);
            reward->fitInto(*containerBonusView_);
            // A subview's centre is given in its parent's coordinates, so it comes from the
            // container's bounds and not from its frame.
            reward->setCenter(containerBonusView_->bounds().center());
            if (reward->lblShieldCash())
                reward->lblShieldCash()->setTextColor(gfx::Color::whiteColor());
            containerBonusView_->addSubview(reward);
            containerBonusView_->setTransform(gfx::AffineTransform::scale(kRewardScale, kRewardScale));
        }
        if (type == kShieldsPrize) {
            // For team 7 this asks for "personalizada.prizeleague_shield_7.png".
            const std::string name =
                "personalizada.prizeleague_shield_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png";
            headerIcon = askForImage(name, kHeaderPrizeUserInfo);
            if (!headerIcon)
                headerIcon = gfx::Image::named("prizeleague_shield.png");
        } else {
            headerIcon = gfx::Image::named("prizeleague_cash.png");
        }
    }
    if (headerIcon)
        imgPrizeTop_->setImage(headerIcon);
    lblName_->setText(vsm_stringForKey(entry, "nombre").value_or(""));
    lblHeaderPoints_->setText(vsm_stringForKey(entry, "puntos").value_or(""));
}

void PhysicsPrizesOverlay::showSpecialPrize(const Json& datos)
{
    lblHeaderPrizeName_->setHidden(false);
    imgPrize_->setHidden(false);
    imgBackSpecialPrize_->setHidden(false);
    gfx::ImageRef icon;
    if (auto name = vsm_stringForKey(datos, "icono"))
        icon = askForImage(*name, kHeaderPrizeUserInfo);
    imgPrizeTop_->setImage(icon ? icon : gfx::Image::named("prizeleague.png"));
    lblHeaderPrizeName_->setText(vsm_stringForKey(datos, "texto").value_or(""));
    gfx::ImageRef picture;
    const auto pictureName = vsm_stringForKey(datos, "imagen");
    // Tests whether an address can be built, not whether the picture is ready. With an address, a
    // picture still on its way shows the bundled image meanwhile; without a name or address, the
    // icon takes its place.
    if (pictureName && AppConfigManager::CDNBaseURLWithImageName(Json(*pictureName)))
        picture = askForImage(*pictureName, kPictureUserInfo);
    else
        picture = icon;
    imgPrize_->setImage(picture ? picture : gfx::Image::named("prizeleague_img.png"));
}

void PhysicsPrizesOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                        const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. It matches
    // only a std::string, which is why askForImage wraps the tag in one before sending it.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag)
        return;
    if (*tag == kPictureUserInfo)
        imgPrize_->setImage(image);
    else if (*tag == kHeaderPrizeUserInfo)
        imgPrizeTop_->setImage(image);
}

void PhysicsPrizesOverlay::showRivalInfo()
{
    // There is no rival until a header has been filled, so after an empty ranking the button does
    // nothing.
    if (!rival_)
        return;
    auto weak = base::weakSelf(this);
    Navigator::shared().showTechnicalToken(rival_->myId(), rival_->idTeam(), false, [weak](const std::shared_ptr<MatchResults>&) {
        if (auto overlay = weak.lock())
            overlay->challengeTouchDown();
    });
}

void PhysicsPrizesOverlay::challengeTouchDown() { hide(); }

int PhysicsPrizesOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    // The first entry is in the header, so ten entries give nine rows. The empty case is handled
    // apart because it would otherwise give -1.
    return arrayRanking_.empty() ? 0 : int(arrayRanking_.size()) - 1;
}

std::shared_ptr<ui::TableViewCell> PhysicsPrizesOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                        ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<PhysicsPrizesCell>(table.dequeueReusableCell(PhysicsPrizesCell::kNibName));
    if (!cell) {
        cell = PhysicsPrizesCell::make();
        // Needed only for a new cell, as a reused one keeps its clear background.
        cell->setBackgroundColor(gfx::Color::clear());
    }
    auto weak = base::weakSelf(this);
    // Set on reused cells too, replacing the earlier callback. The weak reference avoids a cycle
    // in which the overlay's table holds a cell that holds the overlay.
    cell->setChallenged([weak] {
        if (auto overlay = weak.lock())
            overlay->challengeTouchDown();
    });
    // Skips the header's entry, so row 0 shows entry 1 and row 1 shows entry 2. The highlight
    // still follows the table row, which leaves the first visible row plain.
    const std::size_t index = std::size_t(indexPath.row) + 1;
    if (index < arrayRanking_.size())
        cell->fillCellWithDictinary(arrayRanking_[index], indexPath.row);
    return cell;
}
