#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "screens/squad/ImprovementViewControllerCore.h"
#include "screens/squad/ImprovementViewProtocol.h"

#include <memory>
#include <string>
#include <vector>

class ImprovementView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The player-improvement screen of the club tab (club child 3, interface
// file "ImprovementViewController"): one slot per improvement slot of the
// assistant coach, side by side (the middle one of three stands higher),
// each showing an improving footballer or inviting a pick. Main thread only.
class ImprovementViewController : public ImprovementViewControllerCore,
                                  public ImprovementViewProtocol,
                                  public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "ImprovementViewController";
    static constexpr const char* kPickerNibName = "FootballerFilterOverlay";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr int kPickerType = 2;
    static constexpr int kStarterAskType = 20;
    static constexpr int kTrainingAskType = 22;
    static constexpr int kNoShieldsType = 3;
    // A 568-pt phone stands the slots this much lower than the phone's file.
    static constexpr double kWidePhoneDrop = 25;

    explicit ImprovementViewController(const std::string& nibName = kNibName);

    static int improvementGaps();
    // Where slot `index` of `gaps` stands in a container `width` wide, for a
    // slot whose file gives it the frame `slot`: centred in its column, as
    // high as the file stands it (lower on a 568-pt phone).
    static gfx::Point slotOrigin(double width, int gaps, int index, const gfx::Rect& slot);

    void requestFinishedLoading() override;
    void updateGapsButton();

    void improvementViewSelectedFootboller(ImprovementView& view) override;
    void terminatePlayer(ImprovementView& view) override;
    void refreshControllerTimerEndWithFootballer(const std::shared_ptr<Footballer>& footballer) override;
    void userSaidYes() override;
    void goToEmployeeImprovement();
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& txtImproveFootballer() const { return txtImproveFootballer_; }
    const std::shared_ptr<ui::View>& viewImprovementContainer() const { return viewImprovementContainer_; }
    const std::vector<std::shared_ptr<ImprovementView>>& arrayContainerPlayers() const { return arrayContainerPlayers_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Button>& btnGaps() const { return btnGaps_; }
    bool isSelecting() const { return isSelecting_; }
    int type() const { return type_; }

private:
    void picked(const std::shared_ptr<Footballer>& footballer);
    void refuse(int askType, const char* reference, const std::shared_ptr<Footballer>& footballer);

    std::shared_ptr<ui::Label> txtImproveFootballer_;
    std::shared_ptr<ui::View> viewImprovementContainer_;
    std::vector<std::shared_ptr<ImprovementView>> arrayContainerPlayers_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::Button> btnGaps_;
    bool isSelecting_ = false;
    base::Subscription overlayClosedObservation_;
    base::OneShotTimer refreshTimer_;
};
