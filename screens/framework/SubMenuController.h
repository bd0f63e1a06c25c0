#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ImageView;
class View;
} // namespace ui

// A section menu (home, club, finances): a column of MenuButtons built from
// parallel lists of titles, pictures and action names, over a background and
// an employee picture of the user's club. Swipes move between tabs. The
// menu is rebuilt whenever its titles differ from the buttons shown (a
// shorter menu with as many entries as before is another menu). Main thread.
class SubMenuController : public KLViewController, public VSMImageManagerDelgate {
public:
    static constexpr const char* kScreenOverlayHasClosed = "kScreenOverlayHasClosed";
    static constexpr const char* kMenuAnimationName = "FadeIn";
    static constexpr double kMenuAnimationDuration = 0.3;
    static constexpr double kPictureAnimationDuration = 0.7;
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kEmployeeUserInfo = "employee";
    static constexpr const char* kDefaultBackground = "menu_background.jpg";
    // The class (and interface file) of the home menu's sprint entry.
    static constexpr const char* kSprintMenuButton = "SprintMenuButton";

    explicit SubMenuController(std::string nibName = {});

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    // Builds the menu for tab `tab` (see the class comment); lists of
    // different lengths build no buttons.
    void setTitleButtons(const std::vector<std::string>& titles, const std::vector<std::string>& images,
                         const std::vector<std::string>& selectors, int tab);
    void loadBackgroundImagesWithTabBarSelectedIndex(int tab);
    // Reloads the pictures when the user's team changed since they were
    // loaded.
    void changeCustomImages();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<ui::ImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<ui::ImageView>& employeeImage() const { return employeeImage_; }
    int idTeamLoaded() const { return idTeamLoaded_; }
    // The menu's buttons, top first (MenuButtons, or the sprint entry).
    const std::vector<std::shared_ptr<ui::View>>& menuButtons() const { return menuButtons_; }

protected:
    // The action named `selector`, or empty when this screen has none (the
    // button then does nothing).
    virtual std::function<void()> actionForSelector(const std::string& /*selector*/) { return {}; }

private:
    std::shared_ptr<ui::View> makeMenuEntry(const std::string& title) const;
    void refreshPartnerBadges() const;
    void setEmployeePicture(const gfx::ImageRef& image);
    void riseEmployeePicture(const gfx::ImageRef& image);

    std::shared_ptr<ui::ImageView> backgroundImage_;
    std::shared_ptr<ui::ImageView> employeeImage_;
    int idTeamLoaded_ = 0;
    std::vector<std::string> shownTitles_;
    std::vector<std::shared_ptr<ui::View>> menuButtons_;
    base::Subscription overlayClosed_;
    base::Subscription franchiseChanged_;
};
