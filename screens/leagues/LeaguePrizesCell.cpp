/*
 * Draws one league position with the standing it leads to and the prize it earns. fillWithPrize
 * resets the row, lets drawStanding paint the background and the word, then lets drawPrize write
 * over some of the same views. Pictures go through loadPicture: one at hand is applied at once, a
 * later one comes in through imageManager, which checks it against awaited_, the map both share.
 * The outlets must be bound before the first fill, as several are used without a null check.
 */
#include "screens/leagues/LeaguePrizesCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/I18nManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/leagues/LeagueRows.h"

using namespace VSMSafeAccess;

namespace {

constexpr const char* kBackgroundUserInfo = "background";
constexpr const char* kShieldUserInfo = "shield";
constexpr const char* kSpecialPrizeUserInfo = "specialPrize";

using ui::outlets::setText;

void clearImage(const std::shared_ptr<ui::ImageView>& view)
{
    if (view)
        view->setImage(nullptr);
}

void setImageNamed(const std::shared_ptr<ui::ImageView>& view, const char* name)
{
    if (view)
        view->setImageNamed(name);
}

} // namespace

std::shared_ptr<LeaguePrizesCell> LeaguePrizesCell::make()
{
    // The cast gives null when the interface file holds a cell of another class.
    return std::dynamic_pointer_cast<LeaguePrizesCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void LeaguePrizesCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblClasificado", lblClasificado_);
    nib.outlet("icoPos", icoPos_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("icoAsc", icoAsc_);
    nib.outlet("lblAsc", lblAsc_);
    nib.outlet("icoBudgetDesc", icoBudgetDesc_);
    nib.outlet("lblBudgetDesc", lblBudgetDesc_);
    nib.outlet("icoShield", icoShield_);
    nib.outlet("lblShield", lblShield_);
}

void LeaguePrizesCell::fillWithPrize(const Json& prize, int position)
{
    // Comes before any new request, so pictures still under way for the previous position no
    // longer match.
    awaited_.clear();
    lblClasificado_->setText(LeagueRows::masculineOrdinal(position + 1) + " " +
            I18nManager::getTextWithSection("clasificacion", "clasificado"));
    setImageNamed(icoPos_, LeagueRows::zoneImageForPosition(position + 1));
    for (const auto& icon : {icoAsc_, icoBudgetDesc_, icoShield_})
        clearImage(icon);
    for (const auto& label : {lblAsc_, lblBudgetDesc_, lblShield_})
        setText(label, "");

    // Must run before drawPrize, which reuses these labels: a position that stays first gets the
    // stay word in lblBudgetDesc_, and a cash prize then replaces it with the amount.
    drawStanding(vsm_intForKey(prize, "clasificacion"));

    const int userPosition = LeagueRows::userPosition(LeagueManager::sharedManager().leagueSelected());
    const bool user = position + 1 == userPosition;
    imgBackground_->setHighlighted(user);
    if (user) {
        auto image = loadPicture(
            LeagueRows::withNumber("personalizada.yourcell_leagueprizes_%d.jpg", UserManager::sharedManager().idTeam()),
            kBackgroundUserInfo);
        // Without an image here, the picture is set by imageManager when it arrives.
        if (image)
            imgBackground_->setHighlightedImage(image);
    }
    drawPrize(vsm_dictRefForKey(prize, "premio"));
}

void LeaguePrizesCell::drawStanding(int standing)
{
    // The neutral background goes in first; only promotion and relegation replace it, so a reused
    // cell does not keep the colour of its last position.
    setImageNamed(imgBackground_, "othercell_prizes.jpg");
    switch (standing) {
    case kPromoted:
        setImageNamed(imgBackground_, "ascendcell_prizes.jpg");
        setImageNamed(icoAsc_, "ascendicon_prizes.png");
        lblAsc_->setText(I18nManager::getTextWithSection("clasificacion", "asciende"));
        break;
    case kStays:
        clearImage(icoBudgetDesc_);
        lblBudgetDesc_->setText(I18nManager::getTextWithSection("clasificacion", "permanencia"));
        break;
    case kRelegated:
        setImageNamed(imgBackground_, "descendcell_prizes.jpg");
        setImageNamed(icoBudgetDesc_, "descendicon_prizes.png");
        lblBudgetDesc_->setText(I18nManager::getTextWithSection("clasificacion", "desciende"));
        break;
    default: break;
    }
}

void LeaguePrizesCell::drawPrize(const Json& prize)
{
    switch (vsm_intForKey(prize, "tipo")) {
    case kSpecialPrize: {
        const Json& data = vsm_dictRefForKey(prize, "datos");
        if (auto picture = vsm_stringForKey(data, "imagen")) {
            // The special prize takes over the promotion icon and label. Until its picture
            // arrives, a promoted position keeps the promotion icon beside the prize text.
            if (auto image = loadPicture(*picture, kSpecialPrizeUserInfo); image)
                icoAsc_->setImage(image);
        }
        lblAsc_->setText(vsm_stringForKey(data, "texto").value_or(""));
        lblBudgetDesc_->setText("");
        break;
    }
    case kCashPrize:
        // Cash shares its icon and label with relegation, so a relegated position with a cash
        // prize shows its fate by the background alone.
        setImageNamed(icoBudgetDesc_, "ico_budget.png");
        lblBudgetDesc_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(vsm_intForKey(prize, "cantidad")));
        break;
    case kShieldsPrize: {
        auto image = loadPicture(
            LeagueRows::withNumber("personalizada.ico_shield_%d.png", UserManager::sharedManager().idTeam()),
            kShieldUserInfo);
        // The built-in shield stands in until the club's own arrives; imageManager then sets it on
        // the same view.
        if (image)
            icoShield_->setImage(image);
        else
            icoShield_->setImageNamed("ico_shield.png");
        lblShield_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(vsm_intForKey(prize, "cantidad")));
        lblBudgetDesc_->setText("");
        break;
    }
    // Other prize types leave what drawStanding drew.
    default: break;
    }
}

gfx::ImageRef LeaguePrizesCell::loadPicture(const std::string& name, const char* userInfo)
{
    const auto url = LeagueRows::pictureURL(name);
    if (!url)
        return nullptr;
    // Noted before the request goes out, so imageManager can already match the answer however soon
    // it comes.
    awaited_[userInfo] = *url;
    auto self = base::weakSelf(this);
    // The tag travels as a std::string because imageManager casts to exactly that type; a const
    // char* would be ignored there. The weak pointer leaves the cell's lifetime to the table.
    return VSMImageManager::imageWithURL(
        *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(userInfo), true);
}

void LeaguePrizesCell::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag || !image)
        return;
    // Tag and address must both match the last fill. If a cell that asked for a shield is refilled
    // with a cash prize, awaited_ has no "shield" entry and the late picture is dropped.
    const auto awaited = awaited_.find(*tag);
    if (awaited == awaited_.end() || awaited->second != url)
        return;
    if (*tag == kShieldUserInfo)
        icoShield_->setImage(image);
    else if (*tag == kSpecialPrizeUserInfo)
        icoAsc_->setImage(image);
    else if (*tag == kBackgroundUserInfo)
        imgBackground_->setHighlightedImage(image);
}
