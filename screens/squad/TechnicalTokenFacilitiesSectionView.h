#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "screens/squad/TechnicalTokenSectionView.h"

#include <memory>
#include <vector>

class Facility;

namespace ui {
class Button;
class ScrollView;
} // namespace ui

// The team sheet's club grounds (interface file
// "TechnicalTokenFacilitiesSectionView"): a map that scrolls across, with
// one button per facility showing the picture of the level the club has.
// Main thread only.
class TechnicalTokenFacilitiesSectionView : public TechnicalTokenSectionView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TechnicalTokenFacilitiesSectionView";
    // The map on a phone; a tablet draws it twice as large.
    static constexpr double kMapWidth = 567;
    static constexpr double kMapHeight = 338;
    static constexpr double kMapOffset = 137;

    static std::shared_ptr<TechnicalTokenFacilitiesSectionView> make();

    // An "instalaciones" that is not sixteen facilities is refused (log
    // line): the buttons then show no picture.
    void fillWithUserDictionary(const Json& user, bool isUser, bool fromTournament) override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::vector<std::shared_ptr<Facility>>& facilities() const { return facilities_; }
    const std::shared_ptr<ui::ScrollView>& scrollFacilities() const { return scrollFacilities_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayFacilities() const { return arrayFacilities_; }

private:
    void setFacilityImage(int index, const gfx::ImageRef& image);

    std::vector<std::shared_ptr<Facility>> facilities_;
    std::shared_ptr<ui::ScrollView> scrollFacilities_;
    std::vector<std::shared_ptr<ui::Button>> arrayFacilities_;
};
