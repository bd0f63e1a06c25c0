#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "platform/base/Subscription.h"
#include "screens/framework/MenuButton.h"

#include <memory>
#include <string>

namespace ui {
class Label;
} // namespace ui

// The sprint entry of the home menu: a menu button with a live badge that
// counts down the time left in the current sprint ("sprints_remaining_time"
// of the user's home switches). Without time left the badge hides; when the
// count ends the entry wears the ring picture. The entry itself takes the
// touches; the badge lets them through. Main thread only.
class SprintMenuButton : public MenuButton, public VSMCountdownTimerLabelDelegate {
public:
    static constexpr const char* kNibName = "SprintMenuButton";
    static constexpr const char* kRingImage = "icon_menu_ring.png";
    // The countdown label's format: days, hours, minutes and seconds.
    static constexpr int kTimerFormat = 1;

    SprintMenuButton() = default;
    static std::shared_ptr<SprintMenuButton> make();

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    void setTitleAndImage(const std::string& title, const std::string& imageName) override;
    // Reads the time left and starts or hides the badge.
    void configureButton();
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;

    int remainingTime() const { return remainingTime_; }
    const std::shared_ptr<ui::View>& liveView() const { return liveView_; }
    const std::shared_ptr<ui::Label>& txtLiveTime() const { return txtLiveTime_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimer() const { return lblTimer_; }

private:
    int remainingTime_ = 0;
    std::shared_ptr<ui::View> liveView_;
    std::shared_ptr<ui::Label> txtLiveTime_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimer_;
    base::Subscription sectionButtons_;
};
