/*
 * Fills and shows the overlay that presents an item the user has just obtained. showWithType
 * drives it all: it hides both comparison panels, opens at most one of them according to the type
 * and the "nuevo" value, and shows the overlay last. The picture can arrive in two steps, a
 * bundled one at once and the network one later through imageManager, with imageURL_ tying the
 * request to its answer. The outlets must be bound first, since showWithType writes straight to
 * them.
 */
#include "screens/market/CongratulationsOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/TextView.h"

#include <any>

using namespace VSMSafeAccess;
using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace {

// The two values of "nuevo" that are tested, each for one type. Equipment with a value other than
// 1 counts as more of the same, while a general item with a value other than 0 gets no comparison
// panel.
constexpr int kNewEquipment = 1;
constexpr int kMoreOfAnItem = 0;

using ui::outlets::setText;

} // namespace

std::shared_ptr<CongratulationsOverlay> CongratulationsOverlay::make()
{
    return Kolvane::makeViewWithNibName<CongratulationsOverlay>(kNibName);
}

void CongratulationsOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgItem", imgItem_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblItemName", lblItemName_);
    nib.outlet("txtView", txtView_);
    nib.outlet("viewMatch", viewMatch_);
    nib.outlet("viewNewEquipment", viewNewEquipment_);
    nib.outlet("txtMatches", txtMatches_);
    nib.outlet("lblBefore", lblBefore_);
    nib.outlet("lblAfter", lblAfter_);
    nib.outlet("txtTotalAttack", txtTotalAttack_);
    nib.outlet("txtTotalDefense", txtTotalDefense_);
    nib.outlet("lblAttackBefore", lblAttackBefore_);
    nib.outlet("lblAttackAfter", lblAttackAfter_);
    nib.outlet("lblDefenseBefore", lblDefenseBefore_);
    nib.outlet("lblDefenseAfter", lblDefenseAfter_);
    nib.outlet("imgDataAttack", imgDataAttack_);
    nib.outlet("imgDataDefense", imgDataDefense_);
    nib.outlet("imgDataMatches", imgDataMatches_);
    nib.action("closeTapped", [this] { hide(); });
}

// The order of the arguments matters: 120 then 150 gives green, 150 then 120 red, and equal values
// light grey.
gfx::Color CongratulationsOverlay::comparisonColor(int before, int after)
{
    if (after < before)
        return gfx::Color::rgba(0.8, 0.2, 0.2);
    if (after == before)
        return gfx::Color::rgba(0.8, 0.8, 0.8);
    return gfx::Color::rgba(0.2, 0.8, 0.0);
}

// Splits the cases exactly as comparisonColor does. Change both together, or a number and the icon
// beside it would disagree.
const char* CongratulationsOverlay::comparisonImage(int before, int after)
{
    if (after < before)
        return "ico_datared.png";
    if (after == before)
        return "ico_datawhite.png";
    return "ico_datagreen.png";
}

// Only the after label is coloured; the before label keeps the look of its layout. A null after
// label or picture is skipped.
void CongratulationsOverlay::compare(const std::shared_ptr<ui::Label>& beforeLabel,
                                     const std::shared_ptr<ui::Label>& afterLabel,
                                     const std::shared_ptr<ui::ImageView>& picture, int before, int after)
{
    setText(beforeLabel, vsm_stringWithDecimalFormatFromInt(before));
    setText(afterLabel, vsm_stringWithDecimalFormatFromInt(after));
    if (afterLabel)
        afterLabel->setTextColor(comparisonColor(before, after));
    if (picture)
        picture->setImageNamed(comparisonImage(before, after));
}

void CongratulationsOverlay::showWithType(int type, const Json& result)
{
    myType_ = type;
    // A result that is not an object is replaced by an empty one, so the lookups below always work
    // on an object.
    const Json record = result.is_object() ? result : Json::object();
    lblTitle_->setText(vsm_stringForKey(record, "titulo").value_or(""));
    imgItem_->setImageNamed(type == kTypeGeneral ? "img_general.jpg" : "img_equipment.jpg");
    if (const auto url = AppConfigManager::CDNBaseURLWithImageName(record.value("imagen", Json(nullptr)))) {
        // Stored before the request, because imageManager accepts only a picture whose URL equals
        // this one.
        imageURL_ = *url;
        if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                        std::string(kImageUserInfo), true))
            imgItem_->setImage(cached);
    }
    lblItemName_->setText(vsm_stringForKey(record, "nombre").value_or(""));
    txtView_->setText(vsm_stringForKey(record, "descripcion").value_or(""));
    viewMatch_->setHidden(true);
    viewNewEquipment_->setHidden(true);

    const int isNew = vsm_intForKey(record, "nuevo");
    const UserManager& user = UserManager::sharedManager();
    if (type == kTypeEquipment && isNew == kNewEquipment) {
        viewNewEquipment_->setHidden(false);
        txtTotalAttack_->setText(I18nManager::getTextWithSection("alineacion", "total_ataque"));
        txtTotalDefense_->setText(I18nManager::getTextWithSection("alineacion", "total_defensa"));
        // The after values come from UserManager and not from the record, so the user's totals
        // must already include the new equipment here. With "antes_ataque" 300 and attack() at
        // 320, the label reads 320 in green.
        compare(lblAttackBefore_, lblAttackAfter_, imgDataAttack_, vsm_intForKey(record, "antes_ataque"),
                user.attack());
        compare(lblDefenseBefore_, lblDefenseAfter_, imgDataDefense_, vsm_intForKey(record, "antes_defensa"),
                user.defense());
    } else if (type == kTypeEquipment) {
        viewMatch_->setHidden(false);
        txtMatches_->setText(I18nManager::getTextWithSection("comun", "partidos"));
        compare(lblBefore_, lblAfter_, imgDataMatches_, vsm_intForKey(record, "antes"), vsm_intForKey(record, "despues"));
    } else if (type == kTypeGeneral && isNew == kMoreOfAnItem) {
        viewMatch_->setHidden(false);
        txtMatches_->setText(I18nManager::getTextWithSection("comun", "partidos"));
        // The fitness items now, with no comparison look.
        lblBefore_->setText(vsm_stringWithDecimalFormatFromInt(vsm_intForKey(record, "antes")));
        // The after count is the user's current bottles; "despues" is not read for general items.
        lblAfter_->setText(vsm_stringWithDecimalFormatFromInt(user.bottles()));
        imgDataMatches_->setImage(nullptr);
    }
    show();
}

void CongratulationsOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                          const std::string& url, const std::any& /*userInfo*/)
{
    // A null image or one for another URL leaves the picture on show untouched.
    if (image && url == imageURL_)
        imgItem_->setImage(image);
}
