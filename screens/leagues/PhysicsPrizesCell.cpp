/*
 * Fills one reusable row of the prize ranking from a JSON entry and reacts to its button. Filling
 * sets the texts, the highlight and the prize icon, and stores the entry's manager as the rival
 * the button will open. A club's own shield picture may come later through the image manager's
 * callback, with a bundled one standing in until then. When a challenge is played from the team
 * sheet, the row passes that on through the callback its owner has set.
 */
#include "screens/leagues/PhysicsPrizesCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/records/Rival.h"

#include <any>

using namespace VSMSafeAccess;

namespace {

// These are values of a prize's "tipo". The overlay's kShieldsPrize and kCashPrize hold the same 1
// and 2, so the two sets have to change together.
constexpr int kShields = 1;
constexpr int kCash = 2;

void highlight(const std::shared_ptr<ui::Label>& label, bool on)
{
    if (label)
        label->setHighlighted(on);
}

// Shields and cash are counted; a prize that is a thing (a signed shirt, an
// equipment item) has no amount, so it is named instead of reading "x 0".
std::string prizeText(const Json& prize, int type)
{
    using VSMFormat::vsm_stringWithDecimalFormatFromInt;
    // Five shields read "x 5 " followed by the translated word for shields. A missing amount does
    // not reach the text of an uncounted prize, which takes the branch below.
    if (type == kShields || type == kCash)
        return "x " + vsm_stringWithDecimalFormatFromInt(vsm_intForKey(prize, "cantidad")) + " " +
               I18nManager::getTextWithSection("comun", type == kCash ? "cash" : "escudos");
    const Json& details = vsm_dictRefForKey(prize, "datos");
    // An empty "texto" counts as missing, so the name is used in both cases, and an empty string
    // if there is no name either.
    if (auto text = vsm_stringForKey(details, "texto"); text && !text->empty())
        return *text;
    return vsm_stringForKey(details, "nombre").value_or("");
}

} // namespace

std::shared_ptr<PhysicsPrizesCell> PhysicsPrizesCell::make()
{
    return std::dynamic_pointer_cast<PhysicsPrizesCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void PhysicsPrizesCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("lblPos", lblPos_);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("lblAmount", lblAmount_);
    nib.outlet("icoPrize", icoPrize_);
    nib.action("showRivalInfo", [this] { showRivalInfo(); });
}

std::shared_ptr<Rival> PhysicsPrizesCell::sideOfEntry(const Json& entry)
{
    return Rival::initWithDictionary(
        {{"id", vsm_stringForKey(entry, "id_usuario").value_or("")},
         {"id_equipo", std::to_string(UserManager::sharedManager().idTeam())}},
        Rival::kTypeOther);
}

void PhysicsPrizesCell::fillCellWithDictinary(const Json& entry, int row)
{
    using VSMFormat::vsm_stringWithDecimalFormatFromInt;
    // Rows count from 0, so the first is plain and the second highlighted. The value is set both
    // ways because a reused row may still carry the other state.
    const bool odd = row % 2 != 0;
    imgBackground_->setHighlighted(odd);
    for (const auto& label : {lblPos_, lblAmount_, lblPoints_, lblName_})
        highlight(label, odd);
    lblPos_->setText(LeagueDrawing::ordinalMasculine(vsm_intForKey(entry, "posicion")));
    // Replaced on each fill, because the button reads it later and must open the manager now
    // shown, not the one from the row's previous use.
    rival_ = sideOfEntry(entry);

    const Json& prize = vsm_dictRefForKey(entry, "premio");
    const int type = vsm_intForKey(prize, "tipo");
    // A reused row shows no icon of the entry it showed before: only shields
    // and cash have one.
    icoPrize_->setImage(nullptr);
    if (type == kCash) {
        icoPrize_->setImage(gfx::Image::named("ico_budget.png"));
    } else if (type == kShields) {
        // The bundled shield goes in first, so the row has an icon even when no address can be
        // built or the club's picture is not at hand yet.
        icoPrize_->setImage(gfx::Image::named("ico_shield.png"));
        const std::string name =
            "personalizada.ico_shield_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png";
        if (auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name))) {
            // The weak reference keeps a pending download from holding the row in memory.
            std::weak_ptr<VSMImageManagerDelgate> self = base::weakSelf(this);
            if (auto image = VSMImageManager::imageWithURL(*url, self, std::string(kShieldUserInfo), true))
                icoPrize_->setImage(image);
        }
    }
    lblAmount_->setText(prizeText(prize, type));
    lblPoints_->setText(vsm_stringWithDecimalFormatFromInt(vsm_intForKey(entry, "puntos")));
    lblName_->setText(vsm_stringForKey(entry, "nombre").value_or(""));
}

void PhysicsPrizesCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                     const std::string& /*url*/, const std::any& /*userInfo*/)
{
    if (image)
        icoPrize_->setImage(image);
}

void PhysicsPrizesCell::showRivalInfo()
{
    if (!rival_)
        return;
    // The sheet can outlast this row, so the callback holds it weakly and does nothing once it is
    // gone.
    auto row = base::weakSelf(this);
    Navigator::shared().showTechnicalToken(rival_->myId(), rival_->idTeam(), false, [row](const std::shared_ptr<MatchResults>&) {
        if (auto self = row.lock())
            self->challengeTouchDown();
    });
}

void PhysicsPrizesCell::challengeTouchDown()
{
    // Calling an empty std::function throws, so a row without a listener has to stop here.
    if (challenged_)
        challenged_();
}
