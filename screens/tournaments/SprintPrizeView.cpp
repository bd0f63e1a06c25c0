/*
 * Draws the prizes of one reward tier of a sprint round, found by its category. The fill first
 * undoes the layout of the previous one, then walks the tier's prizes, each putting a view in the
 * equipment or footballer area, or a picture over both, and adding to the shared text. Only after
 * the walk is it known which areas are in use, so the final arrangement is settled there.
 * category_ ties late pictures to the fill that asked for them.
 */
#include "screens/tournaments/SprintPrizeView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/ViewFit.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/CardMakers.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/ShopItem.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintUnitPrizeView.h"

#include <algorithm>

using namespace VSMSafeAccess;

namespace {

// A position as the ranges write it: the number in the locale's style and
// the ordinal's ending ("2" and "º").
std::string positionText(int position)
{
    return VSMFormat::vsm_stringWithDecimalFormatFromInt(position) +
           base::format::ordinalIndicator(position, base::format::Gender::Masculine,
                                          device::DeviceFacts::currentLocale());
}

// A tier covering a single position names it once, while a wider one gives both ends: 1 to 1 takes
// the first text, 2 to 10 fills both parameters of the second.
std::string rangeText(const SprintRanking& tier)
{
    const std::string last = positionText(tier.rankingPosEnd());
    if (tier.rankingPosInitial() == tier.rankingPosEnd())
        return I18nManager::getTextWithSection("sprints", "primer_clasificado", last).value_or("");
    return I18nManager::getTextWithSection("sprints", "rango_categoria",
                                           std::vector<std::string>{"&PARAM1&", positionText(tier.rankingPosInitial()),
                                                                    "&PARAM2&", last});
}

} // namespace

std::shared_ptr<SprintPrizeView> SprintPrizeView::make()
{
    return Kolvane::makeViewWithNibName<SprintPrizeView>(kNibName);
}

void SprintPrizeView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("prizes", prizes_);
    nib.outlet("descriptionView", descriptionView_);
    nib.outlet("equipmentView", equipmentView_);
    nib.outlet("equipmentBackgroundImage", equipmentBackgroundImage_);
    nib.outlet("footballerView", footballerView_);
    nib.outlet("imgPrize", imgPrize_);
}

void SprintPrizeView::awakeFromNib()
{
    ui::View::awakeFromNib();
    // Nothing shows before a category is given.
    for (const auto& area : {descriptionView_, equipmentView_, footballerView_})
        ui::outlets::hideView(area, true);
    ui::outlets::hideView(imgPrize_, true);
}

void SprintPrizeView::empty(const std::shared_ptr<ui::View>& area)
{
    if (!area)
        return;
    // The children are copied first, because removing one changes the list being walked.
    const auto children = area->subviews();
    for (const auto& child : children)
        child->removeFromSuperview();
}

void SprintPrizeView::fillWithSprintRound(const std::shared_ptr<SprintRound>& round, const std::string& category)
{
    std::shared_ptr<SprintRanking> tier;
    if (round)
        for (const auto& candidate : round->rewards())
            if (candidate && candidate->rankingCategory() == category) {
                tier = candidate;
                break;
            }
    if (!tier) {
        // With the category cleared, a picture still on its way for the previous tier is turned
        // away in imageManager.
        category_.clear();
        return;
    }
    // This has to be set before the prizes are read, since imageManager compares the tag of an
    // arriving picture with it.
    category_ = category;
    if (prizes_->lblCatTitle())
        prizes_->lblCatTitle()->setText(LocaleUppercase::upper(
            I18nManager::getTextWithSection("sprints", "categoria_x", category).value_or("")));
    if (prizes_->lblCatDesc())
        prizes_->lblCatDesc()->setText(LocaleUppercase::upper(rangeText(*tier)));

    // The areas go back to their own frames before anything is placed. Otherwise a second fill
    // would measure against the narrowed frames, and placeSideBySide would save those as the
    // originals.
    restorePlaces();
    ui::outlets::hideView(equipmentView_, true);
    ui::outlets::hideView(footballerView_, true);
    ui::outlets::hideView(descriptionView_, true);
    std::string amount, description;
    bool picture = false;
    for (const Json& prize : tier->rewards()) {
        const int kind = vsm_intForKey(prize, "tipo");
        const Json data = vsm_dictValueForKey(prize, "datos");
        switch (kind) {
        case kShields:
        case kCash: {
            // Currency and items share this area and each empties it first, so the last such prize
            // in the list is the one drawn.
            empty(equipmentView_);
            ui::outlets::hideView(equipmentView_, false);
            ui::outlets::hideView(descriptionView_, false);
            amount = "+" + VSMFormat::vsm_stringWithDecimalFormatFromInt(vsm_intForKey(prize, "cantidad")) + " " +
                     I18nManager::getTextWithSection("comun", kind == kCash ? "cash" : "shields");
            auto currency = BonusShieldCash::make();
            // The break leaves only the switch: the amount text is already set and the remaining
            // prizes are still read.
            if (!currency)
                break;
            // The currency view is filled with 0 because the real quantity is written in the text
            // below it.
            currency->fillBonusWithAmount(0, kind);
            currency->fitInto(*equipmentView_);
            if (currency->lblShieldCash())
                currency->lblShieldCash()->setTextColor(gfx::Color::whiteColor());
            currency->setCenter(equipmentView_->bounds().center());
            equipmentView_->addSubview(currency);
            break;
        }
        case kItem:
        case kOtherItem: {
            empty(equipmentView_);
            ui::outlets::hideView(equipmentView_, false);
            auto item = ShopItem::initWithDictionary(data, ShopItem::kTypeEquipment);
            auto reward = BonusEquipmtBoostView::make();
            if (!reward)
                break;
            // The background takes the reward's size and moves inside it at index 0, behind its
            // other subviews, so it scales and travels with the item. The outlet member keeps it
            // alive when a later fill removes that reward.
            equipmentBackgroundImage_->setFrame(reward->bounds());
            reward->insertSubview(equipmentBackgroundImage_, 0);
            reward->fillWithEquipment(item, true, false);
            placeEquipment(*reward);
            equipmentView_->addSubview(reward);
            break;
        }
        case kPicture:
        case kOtherPicture: {
            // Only a flag is set here, as an equipment or footballer prize later in the list could
            // show its area again. The areas are hidden after the loop, so the order of the prizes
            // doesn't matter.
            picture = true;
            ui::outlets::hideView(imgPrize_, false);
            const Json name = data.is_object() ? data.value("imagen", Json()) : Json();
            if (auto url = AppConfigManager::CDNBaseURLWithImageName(name)) {
                // The category travels with the request as its tag, and imageManager gets it back
                // as userInfo. An image already at hand is returned and set directly, without a
                // fade.
                if (auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                               std::string(category), true);
                    image)
                    imgPrize_->setImage(image);
            }
            description = vsm_stringForKey(data, "texto").value_or("");
            break;
        }
        case kFootballer: {
            empty(footballerView_);
            ui::outlets::hideView(footballerView_, false);
            ui::outlets::hideView(descriptionView_, false);
            auto footballer = Footballer::makeFootballerWithDictionary(data, Footballer::kTypeRealTeam);
            description = footballer->name().value_or("") + " " +
                          I18nManager::getTextWithSection("reputacion", "nivel_value",
                                                          std::to_string(footballer->level()))
                              .value_or("");
            // Position 0 gets no card, but the name and level are already in the description and
            // still show.
            if (footballer->position() != 0)
                if (auto card = CardMakers::makeCard(kFootballerNibName, footballer, {})) {
                    ViewFit::fitInto(*card, footballerView_->bounds());
                    footballerView_->addSubview(card);
                }
            break;
        }
        default:
            break;
        }
    }
    // A picture takes the place of both areas. Without one, the areas are split only when both are
    // in use; a single one keeps its full frame.
    if (picture) {
        ui::outlets::hideView(footballerView_, true);
        ui::outlets::hideView(equipmentView_, true);
    } else {
        ui::outlets::hideView(imgPrize_, true);
        if (!equipmentView_->isHidden() && !footballerView_->isHidden())
            placeSideBySide();
    }
    // The line break goes in only between two parts: a footballer and 50 shields give two lines,
    // with "+50" opening the second, while shields alone give one line with no blank above.
    if (prizes_->lblAwardDesc())
        prizes_->lblAwardDesc()->setText(
            LocaleUppercase::upper(description + (description.empty() ? "" : "\n") + amount));
}

void SprintPrizeView::placeEquipment(ui::View& reward) const
{
    // The item takes the same share of its area on every device: the
    // tablet's area is larger than the item's one layout, which grows with
    // it (the drop too).
    const gfx::Rect area = equipmentView_->bounds();
    const double fit = ViewFit::scaleToFit(reward.bounds().size, area.size, ViewFit::kEither);
    // The drop is multiplied by the same fit as the size: in an area where fit is 2, the item is
    // twice as large and sits twice as far below the middle, so the proportions hold.
    const double scale = kEquipmentScale * fit;
    reward.setTransform(gfx::AffineTransform::scale(scale, scale));
    reward.setCenter({area.midX(), area.midY() + kEquipmentDrop * fit});
}

void SprintPrizeView::placeSideBySide()
{
    if (!descriptionView_)
        return;
    // The frames are saved before the areas move, and the flag tells restorePlaces that they are
    // valid.
    equipmentPlace_ = equipmentView_->frame();
    footballerPlace_ = footballerView_->frame();
    sideBySide_ = true;
    const gfx::Rect area = descriptionView_->frame();
    // The card's share is cut from the right edge and the equipment gets the rest. With an area
    // 300 wide starting at x 10 and a share of 0.4, the card would be 120 wide at x 190 and the
    // equipment 180 wide at x 10.
    const double cardWidth = area.width() * kFootballerShare;
    ViewFit::fitInto(*equipmentView_, {area.x(), area.y(), area.width() - cardWidth, area.height()});
    ViewFit::fitInto(*footballerView_, {area.maxX() - cardWidth, area.y(), cardWidth, area.height()});
}

void SprintPrizeView::restorePlaces()
{
    if (!sideBySide_)
        return;
    sideBySide_ = false;
    for (const auto& [area, place] : {std::pair{equipmentView_, equipmentPlace_}, std::pair{footballerView_, footballerPlace_}}) {
        // The transform is reset first, because a frame is measured through the transform and the
        // saved one would otherwise come out scaled.
        area->setTransform(gfx::AffineTransform::identity());
        area->setFrame(place);
    }
}

void SprintPrizeView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                   const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for a tag of another type instead of throwing, and
    // the check below covers that.
    const auto* wanted = std::any_cast<std::string>(&userInfo);
    // A picture for a category no longer shown stays out.
    if (!wanted || *wanted != category_ || category_.empty() || !image)
        return;
    imgPrize_->setAlpha(0);
    imgPrize_->setImage(image);
    // The animation holds its own reference to the image view, which therefore outlives this view
    // if the fade is still running.
    auto picture = imgPrize_;
    ui::View::animate(kPictureFade, [picture] { picture->setAlpha(1); });
}
