#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// Step 3 of creating a team: the chosen club with its shield, its three kits
// and a squad panel that drops in, with accept and back. A real club (id
// below 10000) shows the configuration's name for it; an invented club the
// name the user typed. The overlay only reports; the home engine hides it
// when the creation answer arrives or the user goes back. Main thread only.
class YourTeamPresentationOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "YourTeamPresentationOverlay";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr const char* kHomeKitUserInfo = "shirt_home";
    static constexpr const char* kGoalkeeperKitUserInfo = "shirt_gk";
    static constexpr const char* kAwayKitUserInfo = "shirt_away";
    // Ids from here up are clubs the user invented.
    static constexpr int kFirstInventedClub = 10000;
    static constexpr double kAnimationDelay = 0.5;

    using Block = std::function<void()>;

    // A new overlay from its interface file presenting club `idTeam`, showing.
    static std::shared_ptr<YourTeamPresentationOverlay> showWithFranchise(int idTeam, const std::string& name,
                                                                          Block onAccept, Block onBack);

    // Texts, name and pictures; the shield hides and the squad panel waits
    // above the screen until animateView, 0.5 s later.
    void show() override;
    void animateView();

    // The buttons: accept; back.
    void terminarPress();
    void backPress();

    int team() const { return team_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<ui::Label>& lblPaso() const { return lblPaso_; }
    const std::shared_ptr<ui::View>& imgPaso() const { return imgPaso_; }
    const std::shared_ptr<ui::Label>& lblTuEquipo() const { return lblTuEquipo_; }
    const std::shared_ptr<ui::Label>& lblNombreEquipo() const { return lblNombreEquipo_; }
    const std::shared_ptr<ui::Button>& btnTerminar() const { return btnTerminar_; }
    const std::shared_ptr<ui::Button>& btnBack() const { return btnBack_; }
    const std::shared_ptr<ui::ImageView>& imgEscudo() const { return imgEscudo_; }
    const std::shared_ptr<ui::ImageView>& shirtHomeKit() const { return shirtHomeKit_; }
    const std::shared_ptr<ui::ImageView>& shirtAwayKit() const { return shirtAwayKit_; }
    const std::shared_ptr<ui::ImageView>& shirtGoalkeeperKit() const { return shirtGoalkeeperKit_; }
    const std::shared_ptr<ui::View>& playersView() const { return playersView_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void fillTexts();
    void askForPicture(const std::string& pattern, const char* userInfo, const std::shared_ptr<ui::ImageView>& into);
    std::shared_ptr<ui::ImageView> viewForUserInfo(const std::string& userInfo) const;
    void bounceShield();
    void dropSquadPanel();

    std::shared_ptr<ui::Button> btnBack_, btnTerminar_;
    std::shared_ptr<ui::Label> lblPaso_, lblTuEquipo_, lblNombreEquipo_;
    std::shared_ptr<ui::View> imgPaso_;
    std::shared_ptr<ui::ImageView> imgEscudo_, shirtHomeKit_, shirtAwayKit_, shirtGoalkeeperKit_;
    std::shared_ptr<ui::ImageView> imgBackHomeKit_, imgBackAwayKit_, imgBackGKKit_;
    std::shared_ptr<ui::Label> lblHomeKit_, lblAwayKit_, lblGKKit_;
    std::shared_ptr<ui::View> playersView_;
    int team_ = 0;
    std::string name_;
    Block acceptBlockVar_, backBlockVar_;
    base::OneShotTimer animateTimer_;
};
