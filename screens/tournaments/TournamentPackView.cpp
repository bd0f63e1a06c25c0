/*
 * Shows one pack of tournaments as a scroll item: its name, its picture, a "new" mark and a row of
 * cups with a won count. fillWithPackDictionary keeps the pack data and the caller, sets the
 * pictures already cached and leaves the others to imageManager, then fillTrophies lays out the
 * cups from a comma-separated text. A tap reads the pack's id from the kept data and passes it to
 * the caller, with the cup's index when a cup was tapped.
 */
#include "screens/tournaments/TournamentPackView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/tournaments/TournamentsViewControllerCore.h"

#include <sstream>

using namespace VSMSafeAccess;

namespace {

gfx::ImageRef requestImage(const std::optional<std::string>& name, const std::shared_ptr<VSMImageManagerDelgate>& delegate,
                           const char* userInfo)
{
    if (!name || name->empty())
        return nullptr;
    const auto address = AppConfigManager::CDNBaseURLWithImageName(Json(*name));
    if (!address)
        return nullptr;
    // userInfo travels as std::string because imageManager casts it back to exactly that type; a
    // plain const char* would not match.
    return VSMImageManager::imageWithURL(*address, std::weak_ptr<VSMImageManagerDelgate>(delegate), std::string(userInfo),
                                         true);
}

std::vector<std::string> splitCups(const std::string& text)
{
    std::vector<std::string> entries;
    if (text.empty())
        return entries;
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ','))
        entries.push_back(entry);
    // getline gives no entry after a final comma, so it is added here: "1,0," becomes "1", "0" and
    // "", three cups with the last not won.
    if (text.back() == ',')
        entries.emplace_back();
    return entries;
}

// The cup number of an entry; 0 (no cup won) for an empty or garbled one.
int cupNumber(const std::string& entry)
{
    try {
        // stoi throws for text with no leading number and for a number too large for int; both end
        // as 0. Trailing characters are ignored, so "2x" reads as 2.
        return std::stoi(entry);
    } catch (const std::exception&) {
        return 0;
    }
}

// The picture name of a cup number, from a name with one "%d".
std::string cupPicture(std::string_view format, int cup)
{
    // The pattern must contain "%d". In "cup_%dmini.png" it is found at 4, so cup 2 joins "cup_",
    // "2" and "mini.png".
    const std::size_t at = format.find("%d");
    return std::string(format.substr(0, at)) + std::to_string(cup) + std::string(format.substr(at + 2));
}

} // namespace

std::shared_ptr<TournamentPackView> TournamentPackView::make()
{
    return Kolvane::makeViewWithNibName<TournamentPackView>(kNibName);
}

void TournamentPackView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("lblLvl", lblLvl_);
    nib.outlet("btnImgPack", btnImgPack_);
    nib.outletCollection("arrayTrophiesImg", arrayTrophiesImg_);
    nib.outletCollection("arrayTrophiesBtn", arrayTrophiesBtn_);
    nib.outlet("imgNew", imgNew_);
    nib.outlet("lblTropiesGotten", lblTropiesGotten_);
    nib.action("enterTournamentPackTapped", [this] { enterTournamentPackTapped(); });
    nib.action("enterTournamentPackTappedFromTrophy",
               [this](ui::Control& sender) { enterTournamentPackTappedFromTrophy(sender); });
}

void TournamentPackView::awakeFromNib()
{
    VSMItemScrollView::awakeFromNib();
    fillStaticTexts();
}

std::string TournamentPackView::packId() const
{
    return vsm_stringForKey(packData_, "id").value_or("");
}

void TournamentPackView::fillWithPackDictionary(const Json& pack, const std::shared_ptr<TournamentsViewControllerCore>& caller)
{
    caller_ = caller;
    // Anything but an object becomes an empty one, so the reads below, and packId on a later tap,
    // find missing keys and fall back to their defaults.
    packData_ = pack.is_object() ? pack : Json::object();
    lblLvl_->setText(vsm_stringForKey(packData_, "nombre").value_or(""));

    auto self = base::sharedSelf(this);
    if (auto image = requestImage(vsm_stringForKey(packData_, "imagen"), self, kPackUserInfo))
        btnImgPack_->setBackgroundImage(image);
    if (auto image = requestImage(vsm_stringForKey(packData_, "imagen_bloqueado"), self, kPackLockedUserInfo))
        btnImgPack_->setBackgroundImage(image, ui::ControlState::Selected);
    // A locked pack shows its locked picture and still opens.
    btnImgPack_->setSelected(vsm_intForKey(packData_, "bloqueado") != 0);
    imgNew_->setHidden(vsm_intForKey(packData_, "nuevo") == 0);
    fillTrophies();
}

void TournamentPackView::fillTrophies()
{
    const std::vector<std::string> entries = splitCups(vsm_stringForKey(packData_, "trofeos").value_or(""));
    const std::size_t slots = arrayTrophiesImg_.size();
    trophyImageNames_.assign(slots, "");
    // Everything is hidden first because a view filled before may show more cups than this pack
    // has.
    for (std::size_t k = 0; k < slots; ++k)
        arrayTrophiesImg_[k]->setHidden(true);
    for (const auto& button : arrayTrophiesBtn_)
        button->setHidden(true);

    int won = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (cupNumber(entries[k]) > 0)
            ++won;
        // Two cups stand at the ends of the three-slot row.
        const std::size_t slot = entries.size() == 2 && k == 1 ? 2 : k;
        // Entries past the last slot get no picture, but they are already counted in won and still
        // count in the total.
        if (slot >= slots)
            continue;
        trophyImageNames_[slot] = cupPicture("cup_%dmini.png", cupNumber(entries[k]));
        arrayTrophiesImg_[slot]->setImageNamed(trophyImageNames_[slot]);
        arrayTrophiesImg_[slot]->setHidden(false);
        if (slot < arrayTrophiesBtn_.size()) {
            // The tag is the index in the text, not the slot: with two cups the second sits in
            // slot 2 but carries tag 1, which is what the caller receives.
            arrayTrophiesBtn_[slot]->setTag(int(k));
            arrayTrophiesBtn_[slot]->setHidden(false);
        }
    }
    // For "1,0,3" this reads 2/3, since a 0 entry is a cup not won.
    lblTropiesGotten_->setText(std::to_string(won) + "/" + std::to_string(entries.size()));
    if (won == int(entries.size()))
        lblTropiesGotten_->setTextColor(gfx::Color::rgb255(96, 161, 74));
}

void TournamentPackView::enterTournamentPackTapped()
{
    // The caller is held weakly; once it is gone a tap does nothing.
    if (auto caller = caller_.lock())
        caller->createControllerWithPack(packId());
}

void TournamentPackView::enterTournamentPackTappedFromTrophy(ui::Control& sender)
{
    if (auto caller = caller_.lock())
        caller->createControllerWithPack(packId(), sender.tag());
}

void TournamentPackView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                      const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag)
        return;
    if (*tag == kPackUserInfo)
        btnImgPack_->setBackgroundImage(image);
    else if (*tag == kPackLockedUserInfo)
        btnImgPack_->setBackgroundImage(image, ui::ControlState::Selected);
}
