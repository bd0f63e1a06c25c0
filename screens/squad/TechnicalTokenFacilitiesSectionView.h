#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/gfx/Geometry.h"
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

    // Where the file shows the map from; each fill goes back there.
    gfx::Point mapOffset_;

    std::vector<std::shared_ptr<Facility>> facilities_;
    std::shared_ptr<ui::ScrollView> scrollFacilities_;
    std::vector<std::shared_ptr<ui::Button>> arrayFacilities_;
};
