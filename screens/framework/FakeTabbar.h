#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
}

// The game's tab bar in place of the standard one (interface file
// "FakeTabbar"): five buttons with the club's own tab pictures for the
// selected state, the section names from the server texts, a badge of
// pending partner requests on finances and one of open missions on home.
// Each button selects its tab on the shared tab bar controller. Main thread.
class FakeTabbar : public ui::View, public VSMImageManagerDelgate {
public:
    static constexpr const char* kMissionNumberUpdatedNotification = "kMissionManagerNumberUpdated";
    // The content-network pictures' families, by tab; "%d" is the club id.
    static constexpr std::array<const char*, 5> kPictureFormats = {
        "personalizada.tabbar_home_%d.png", "personalizada.tabbar_team_%d.png", "personalizada.tabbar_finance_%d.png",
        "personalizada.tabbar_shop_%d.png", "personalizada.tabbar_more_%d.png"};
    static constexpr std::array<const char*, 5> kPictureUserInfos = {"tabbar_home", "tabbar_team", "tabbar_finance",
                                                                     "tabbar_shop", "tabbar_more"};

    FakeTabbar();

    // Marks the button of tab 0 to 4 selected; other indexes select none.
    void setSelectedIndex(int index);
    int selectedIndex() const { return selectedIndex_; }
    void unselectAll();

    void homeTapped();
    void clubTapped();
    void finanzasTapped();
    void shopTapped();
    void moreTapped();
    // The message tray.
    void messagesTapped();

    void fillButtonsTexts();
    // The club's tab pictures for the user's team.
    void changeCustomImages();
    // The badge of open missions on the home button.
    void missionCount();
    // The badge of pending partner requests on the finances button.
    void partnerCount();
    void disableFakeTabbarButtons();
    void enableFakeTabbarButtons();

    std::shared_ptr<ui::Button> buttonForSelection(int index) const;
    // The icon drawn over a button's name while it shows no club picture.
    const std::shared_ptr<ui::ImageView>& iconForSelection(int index) const { return icons_.at(std::size_t(index)); }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::Button>& btnHome() const { return buttons_[0]; }
    const std::shared_ptr<ui::Button>& btnClub() const { return buttons_[1]; }
    const std::shared_ptr<ui::Button>& btnFinanzas() const { return buttons_[2]; }
    const std::shared_ptr<ui::Button>& btnShop() const { return buttons_[3]; }
    const std::shared_ptr<ui::Button>& btnMore() const { return buttons_[4]; }

private:
    static void selectOnSharedTabBar(int index);
    // Replaces the badges of `button` by one with `count` (none below 1).
    static void setBadge(const std::shared_ptr<ui::Button>& button, int count);
    // Each button shows its icon unless it is selected and has the club's
    // picture to show instead (the picture carries its own drawing).
    void showIcons();

    std::array<std::shared_ptr<ui::Button>, 5> buttons_;
    std::array<std::shared_ptr<ui::ImageView>, 5> icons_;
    int selectedIndex_ = 0;
    base::Subscription textsLoaded_;
    base::Subscription partnersObserved_;
    base::Subscription teamObserved_;
    base::Subscription franchiseChanged_;
    base::Subscription missionsChanged_;
};
