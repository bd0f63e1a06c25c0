#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class Control;
class ImageView;
class ScrollView;
} // namespace ui

// The more tab's menu: a scrolling column of up to ten picture buttons
// (ranking, team sheet, reputation, points table, my account, prizes,
// newspaper, messages, help, support), each opening its screen or overlay.
// Without reputation in the configuration its entry is left out and the
// later ones move up a button. Over the club's background and logo. Main
// thread only.
class MoreController : public KLViewController, public VSMImageManagerDelgate {
public:
    static constexpr int kSelection = 4;
    static constexpr const char* kNibName = "MoreController";
    static constexpr int kEntryCount = 10;
    static constexpr int kReputationEntry = 2;
    // The margin below the last button.
    static constexpr double kBottomMargin = 6;
    // The banner's height, taken from the scroll view while it shows.
    static constexpr double kBannerHeight = 50;
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kLogoUserInfo = "logo";

    explicit MoreController(std::string nibName = {}) : KLViewController(std::move(nibName)) {}

    int getSelection() const override { return kSelection; }
    // The header's title: the section's name.
    std::string getControllerName() const override;

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;

    // A button was tapped: it alone is selected and its entry opens.
    void sectionChanged(ui::Control& sender);
    // The entry's screen or overlay (0-9; any other opens nothing).
    void openEntry(int entry);
    // The club's background and logo.
    void changeCustomImages();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    const std::shared_ptr<ui::ImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<ui::ImageView>& imgLogo() const { return imgLogo_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayButtons() const { return arrayButtons_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    int buttonIndex() const { return buttonIndex_; }

private:
    static bool reputationActive();
    void fillButtons();
    double buttonStep() const;

    std::shared_ptr<ui::ImageView> backgroundImage_;
    std::shared_ptr<ui::ImageView> imgLogo_;
    std::vector<std::shared_ptr<ui::Button>> arrayButtons_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    int buttonIndex_ = 0;
    base::Subscription franchiseChanged_;
};
