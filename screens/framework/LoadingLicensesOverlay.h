#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <vector>

namespace ui {
class ImageView;
} // namespace ui

// The world map laid over the first step of creating a team: the clubs'
// countries light up one after another, 0.1 to 0.6 s apart, each with rings
// by its "radio"; 3 s after the last one the overlay hides itself. Points
// are the configuration's "coordenadas_paises" ("x", "y" on a tablet's
// scale, halved on a phone; "radio"). Main thread only.
class LoadingLicensesOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "LoadingLicensesOverlay";
    static constexpr const char* kPointImage = "indicator_worldmap.png";
    static constexpr double kPointSize = 17;
    static constexpr double kSmallCircleDotSize = 18;
    static constexpr double kHeaderDelay = 0.8;
    static constexpr double kHideDelay = 3.0;
    static constexpr double kLoadingCycle = 1.8;
    static constexpr int kLoadingFrames = 13;
    // The two halves of a point's entrance: it grows past its size, then
    // settles.
    static constexpr double kGrowDuration = 0.5;
    static constexpr double kSettleDuration = 0.2;

    // A new overlay from its interface file (not showing yet).
    static std::shared_ptr<LoadingLicensesOverlay> make();

    // Makes a point view for every point, starts lighting them up, shows the
    // overlay and brings the header in 0.8 s later. A value that is not a
    // list shows no point.
    void showWithArray(const Json& points);
    void startAnimation();
    void headerAnimation();
    void pointsAnimationWithImage(const std::shared_ptr<ui::ImageView>& view, int index);

    // The circle a point's "radio" asks for: 1 gives 36, 2 gives 54, 3 gives
    // 74, anything else 34.
    static int getCircleRadiusTypeWithInt(int radio);

    int myIndex() const { return myIndex_; }
    const Json& arrayPaisesData() const { return arrayPaisesData_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayImgRadar() const { return arrayImgRadar_; }
    const std::shared_ptr<ui::ImageView>& imgTxtLoading() const { return imgTxtLoading_; }
    const std::shared_ptr<ui::ImageView>& imgLoading() const { return imgLoading_; }
    const std::shared_ptr<ui::View>& containerPointsView() const { return containerPointsView_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    int circleSizeOfPoint(int index) const;

    std::shared_ptr<ui::ImageView> imgTxtLoading_, imgLoading_;
    std::shared_ptr<ui::View> containerPointsView_;
    Json arrayPaisesData_ = Json::array();
    std::vector<std::shared_ptr<ui::ImageView>> arrayImgRadar_;
    int myIndex_ = -1;
    // Where the header slides down to, from the interface file.
    double headerY_ = 0;
    base::OneShotTimer headerTimer_, nextPointTimer_, hideTimer_;
    base::DelayedCalls rings_;
};
