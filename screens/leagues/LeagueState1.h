#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The league screen's view while the user has been admitted to a league
// that has not started: the congratulations, the countdown to the start and
// the club's award picture. Main thread only.
class LeagueState1 : public ui::View, public VSMCountdownTimerLabelDelegate, public VSMImageManagerDelgate {
public:
    static constexpr const char* kAwardsUserInfo = "premios";
    static constexpr int kCountdownFormat = 1;

    // `seconds` until the league starts.
    void drawViewWithTime(int seconds);

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& txtCongrats() const { return txtCongrats_; }
    const std::shared_ptr<ui::Label>& txtAdmited() const { return txtAdmited_; }
    const std::shared_ptr<ui::Label>& txtStart() const { return txtStart_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblFinishTime() const { return lblFinishTime_; }
    const std::shared_ptr<ui::ImageView>& imgAwards() const { return imgAwards_; }

private:
    std::shared_ptr<ui::Label> txtCongrats_, txtAdmited_, txtStart_;
    std::shared_ptr<VSMCountdownTimerLabel> lblFinishTime_;
    std::shared_ptr<ui::ImageView> imgAwards_;
};
