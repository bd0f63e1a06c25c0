/*
 * Shows a club's facilities as pictures on a scrolling map, pairing each record with the button
 * whose index equals the facility's identifier. A fill puts the map back at its start, replaces
 * the records and asks for one picture per facility. A picture returned at once is set in the
 * loop; a later one comes through imageManager, with the identifier carried as text in the user
 * info. Both ways end in setFacilityImage, which checks the index. The outlets must be bound
 * before the first fill.
 */
#include "screens/squad/TechnicalTokenFacilitiesSectionView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"
#include "screens/squad/records/Facility.h"

#include <any>
#include <charconv>

std::shared_ptr<TechnicalTokenFacilitiesSectionView> TechnicalTokenFacilitiesSectionView::make()
{
    return Kolvane::makeViewWithNibName<TechnicalTokenFacilitiesSectionView>(kNibName);
}

void TechnicalTokenFacilitiesSectionView::bindOutlets(ui::NibBinder& nib)
{
    TechnicalTokenSectionView::bindOutlets(nib);
    nib.outlet("scrollFacilities", scrollFacilities_);
    nib.outletCollection("arrayFacilities", arrayFacilities_);
    // Read while the scroll view still stands where loading left it; taken later, it could record
    // a place the user had scrolled to.
    mapOffset_ = scrollFacilities_->contentOffset();
}

void TechnicalTokenFacilitiesSectionView::fillWithUserDictionary(const Json& user, bool /*isUser*/,
                                                                 bool /*fromTournament*/)
{
    scrollFacilities_->setContentOffset(mapOffset_);
    static const Json none;
    const Json& lists = user.is_object() && user.contains("instalaciones") ? user["instalaciones"] : none;
    auto read = Facility::facilitiesFromList(lists, "[TechnicalTokenFacilitiesSectionView]");
    // A refused list leaves no records rather than those of an earlier fill, so the loop below
    // asks for nothing.
    facilities_ = read ? std::move(*read) : std::vector<std::shared_ptr<Facility>>{};

    // Without a base of its own the club has no pictures to ask for.
    const auto base = VSMSafeAccess::vsm_stringForKey(user, "cdn_equipo");
    if (!base || base->empty())
        return;
    // The image manager gets only a weak handle, so a pending picture does not keep this view
    // alive.
    auto self = base::weakSelf(this);
    for (const auto& facility : facilities_) {
        const std::string url =
            *base + AppConfigManager::getDeviceImageBaseName() + facility->getCurrentLevelImageName();
        const int index = facility->identifier();
        if (auto image = VSMImageManager::imageWithURL(url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                       std::any(std::to_string(index)), true))
            setFacilityImage(index, image);
    }
}

void TechnicalTokenFacilitiesSectionView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                                       const std::string& /*url*/, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (!tag || !image)
        return;
    int index = -1;
    const auto [end, error] = std::from_chars(tag->data(), tag->data() + tag->size(), index);
    // The whole text must be a number: "7" gives 7, while "7x" stops before its end and is
    // dropped.
    if (error == std::errc() && end == tag->data() + tag->size())
        setFacilityImage(index, image);
}

// The picture fills its button whatever the size it was drawn at.
void TechnicalTokenFacilitiesSectionView::setFacilityImage(int index, const gfx::ImageRef& image)
{
    // The test for a negative index must come before the cast, which would turn it into a huge
    // one.
    if (index >= 0 && index < int(arrayFacilities_.size()))
        arrayFacilities_[std::size_t(index)]->setBackgroundImage(image);
}
