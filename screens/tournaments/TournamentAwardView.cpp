/*
 * Draws one tournament prize into a view loaded from its interface file. fillWithTournamentAward
 * runs in a fixed order: ribbon, small cup and amounts, then equipment, position and big cup. The
 * position step can change the award's tier, and the big cup, drawn last, uses the changed one.
 * Club pictures already cached are set at once, while late ones come back through imageManager,
 * which matches them by tag and address. The view can be filled again, so the equipment step
 * clears the earlier item first.
 */
#include "screens/tournaments/TournamentAwardView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/ViewFit.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/TournamentDrawing.h"

#include <any>

namespace {

constexpr std::size_t kSlots = 3;

std::string torneos(const char* reference) { return I18nManager::getTextWithSection("torneos", reference); }

} // namespace

std::shared_ptr<TournamentAwardView> TournamentAwardView::make()
{
    return Kolvane::makeViewWithNibName<TournamentAwardView>(kNibName);
}

void TournamentAwardView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("containerAwardsView", containerAwardsView_);
    nib.outlet("containerBonusView", containerBonusView_);
    nib.outlet("icoTrophy", icoTrophy_);
    nib.outlet("imgBack", imgBack_);
    nib.outlet("imgTrophy", imgTrophy_);
    nib.outlet("imgBackTitle", imgBackTitle_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblAsterisc", lblAsterisc_);
    nib.outlet("lblNoTrophy", lblNoTrophy_);
    nib.outletCollection("arrayIcos", arrayIcos_);
    nib.outletCollection("arrayAmounts", arrayAmounts_);
}

bool TournamentAwardView::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<TournamentAwardView> properties{
        {"amountsOverItemY", ui::nib::field(&TournamentAwardView::amountsOverItemY_, ui::nib::number)},
    };
    // The view's own table is tried first; a property it does not apply goes on to the base class.
    return properties.apply(*this, name, value) || VSMItemScrollView::setNibProperty(name, value);
}

void TournamentAwardView::fillWithTournamentAward(const std::shared_ptr<TournamentAward>& award)
{
    if (!award)
        return;
    const int club = UserManager::sharedManager().idTeam();
    const int tier = award->typeAward();

    if (auto ribbon = TournamentDrawing::askPicture(TournamentDrawing::withNumber("personalizada.ribbon_award_%d.png", club),
                                                    base::sharedSelf(this), kTitleUserInfo, &titleURL_);
        ribbon)
        imgBackTitle_->setImage(ribbon);
    icoTrophy_->setImageNamed(TournamentDrawing::withNumber("cup_%d.png", tier));
    lblTitle_->setText(award->name().value_or(""));

    // Forgets the shields address first: without shields slot 1 shows experience, and a late
    // shield picture from an earlier fill must not replace it.
    shieldURL_.clear();
    if (award->shields() >= 1) {
        setSlot(0, award->exp(), "icobig_exp.png");
        setSlot(1, award->shields(), "icobig_shield.png");
        const std::string name = TournamentDrawing::withNumber("personalizada.icobig_shield_%d.png", club);
        // setSlot has just put the built-in shield there, so the slot has a picture while the
        // club's version loads.
        if (auto shield = TournamentDrawing::askPicture(name, base::sharedSelf(this), kShieldUserInfo, &shieldURL_);
            shield && arrayIcos_.size() > 1 && arrayIcos_[1])
            arrayIcos_[1]->setImage(shield);
        setSlot(2, award->money(), "icobig_cash.png");
    } else {
        // Two amounts take the last two slots: 500 experience, no shields and 2000 cash leave slot
        // 0 hidden, 500 in slot 1 and 2000 in slot 2.
        hideSlot(0);
        setSlot(1, award->exp(), "icobig_exp.png");
        setSlot(2, award->money(), "icobig_cash.png");
    }

    fillEquipment(*award);
    fillPosition(*award);
    // Reads the tier again instead of using the local one, since fillPosition may have just
    // changed it: an award at position 2 gets the silver cup whatever its tier was before.
    fillTrophy(award->typeAward());
}

void TournamentAwardView::setSlot(std::size_t slot, int amount, const std::string& icon)
{
    // iconNames_ holds three entries, so slot must be 0 to 2. The outlet collections may be
    // shorter or hold nulls, so they are checked separately.
    iconNames_[slot] = icon;
    if (slot < arrayIcos_.size() && arrayIcos_[slot]) {
        arrayIcos_[slot]->setHidden(false);
        arrayIcos_[slot]->setImageNamed(icon);
    }
    if (slot < arrayAmounts_.size() && arrayAmounts_[slot]) {
        arrayAmounts_[slot]->setHidden(false);
        arrayAmounts_[slot]->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(amount));
    }
}

void TournamentAwardView::hideSlot(std::size_t slot)
{
    iconNames_[slot].clear();
    if (slot < arrayIcos_.size() && arrayIcos_[slot])
        arrayIcos_[slot]->setHidden(true);
    if (slot < arrayAmounts_.size() && arrayAmounts_[slot])
        arrayAmounts_[slot]->setHidden(true);
}

void TournamentAwardView::fillEquipment(const TournamentAward& award)
{
    // Remembers the interface file's y once, before the first move below; on a later fill the
    // frame may already have been moved.
    if (!amountsAloneY_)
        amountsAloneY_ = containerAwardsView_->frame().y();
    // Loops over a copy because removeFromSuperview changes the list of subviews being walked.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(containerBonusView_->subviews()))
        view->removeFromSuperview();
    double y = *amountsAloneY_;
    backName_ = "back_award2.jpg";
    if (award.equipment()) {
        if (auto item = BonusEquipmtBoostView::make(); item) {
            item->fillWithEquipment(award.equipment(), true, false);
            // The position toggles mean nothing on a prize: hidden, the item
            // fits under the amounts.
            for (const auto& view : item->subviews()) {
                if (auto label = std::dynamic_pointer_cast<ui::Label>(view))
                    label->setTextColor(gfx::Color::whiteColor());
                else if (std::dynamic_pointer_cast<ui::Button>(view))
                    view->setHidden(true);
            }
            containerBonusView_->addSubview(item);
            // The item's interface file is a phone's on every device: a
            // wider container (a tablet's award) draws it larger, across its
            // width, from the container's top.
            ViewFit::fitInto(*item, containerBonusView_->bounds(),
                             {.grow = true, .shrink = false, .widthOnly = true, .top = true});
        }
        backName_ = "back_award.jpg";
        y = amountsOverItemY_;
    }
    imgBack_->setImageNamed(backName_);
    gfx::Rect frame = containerAwardsView_->frame();
    containerAwardsView_->setFrame({frame.x(), y, frame.width(), frame.height()});
}

// Sorts the award by position: 1 to 3 is a cup won, any other non-zero value such as 5 is a finish
// without one, and 0 means not yet played, where the text says which place earns the tier. The
// first two cases write the tier into the award record itself, so its other holders see the
// change.
void TournamentAwardView::fillPosition(TournamentAward& award)
{
    const int position = award.position();
    if (position >= TournamentAward::kTierGold && position <= TournamentAward::kTierBronze) {
        lblAsterisc_->setTextAlignment(gfx::TextAlignment::Center);
        lblAsterisc_->setText(I18nManager::getTextWithSection("levelup", "has_conseguido"));
        lblNoTrophy_->setText("");
        award.setTypeAward(position);
        return;
    }
    if (position != 0) {
        showNoTrophy();
        award.setTypeAward(TournamentAward::kTierNone);
        return;
    }
    lblNoTrophy_->setText("");
    switch (award.typeAward()) {
    case TournamentAward::kTierGold:
        lblAsterisc_->setText(torneos("quedar_primero"));
        break;
    case TournamentAward::kTierSilver:
        lblAsterisc_->setText(torneos("quedar_segundo"));
        break;
    case TournamentAward::kTierBronze:
        lblAsterisc_->setText(torneos("quedar_tercero"));
        break;
    default:
        break;
    }
}

void TournamentAwardView::showNoTrophy()
{
    // The big cup stays visible because, during a fill, fillTrophy still runs after this and sets
    // its picture for the no-cup tier.
    for (const auto& view : containerAwardsView_->subviews())
        if (view != imgTrophy_ && view != lblNoTrophy_)
            view->setHidden(true);
    lblAsterisc_->setText("");
    lblNoTrophy_->setText(torneos("no_trophy_msg"));
}

void TournamentAwardView::fillTrophy(int tier)
{
    // For tier 1 and club 12 the built-in name is bigcup_1.png and the club's is
    // personalizada.bigcup_1_12.png. The built-in one shows until the club's arrives, and stays if
    // no address is known.
    trophyName_ = TournamentDrawing::withNumber("bigcup_%d.png", tier);
    const int club = UserManager::sharedManager().idTeam();
    auto cup = TournamentDrawing::askPicture(TournamentDrawing::withNumbers("personalizada.bigcup_%d_%d.png", tier, club),
                                             base::sharedSelf(this), kTrophyUserInfo, &trophyURL_);
    if (cup)
        imgTrophy_->setImage(cup);
    else
        imgTrophy_->setImageNamed(trophyName_);
}

void TournamentAwardView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                       const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so a userInfo
    // that is not a std::string is ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    // The tag picks the image view, and the address must be the one stored by the latest fill, so
    // a picture meant for an earlier award with another address is dropped.
    if (*tag == kShieldUserInfo && url == shieldURL_ && arrayIcos_.size() > 1 && arrayIcos_[1])
        arrayIcos_[1]->setImage(image);
    else if (*tag == kTrophyUserInfo && url == trophyURL_)
        imgTrophy_->setImage(image);
    else if (*tag == kTitleUserInfo && url == titleURL_)
        imgBackTitle_->setImage(image);
}
