#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class MissionIndicatorImageView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The congratulation of a level reached ("sube_nivel" of the user record):
// the level, one of the club's five level-up pictures, the reward that came
// with it (shields or cash, or an item) and, when the level opens a section
// of the game, that section with a pulsing marker and a button that goes
// there. Its share button posts the server's level-up publication. Asks the
// server for nothing. One overlay per level-up record; several stack. Main
// thread only.
class LevelUpOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LevelUpOverlay";
    static constexpr const char* kInterstitialLocation = "Subir Nivel";
    static constexpr const char* kHeaderUserInfo = "img_header";
    static constexpr const char* kPictureUserInfo = "img_subheader";
    // The publication type the share button posts (the level-up one).
    static constexpr int kShareType = 3;
    static constexpr int kPictureCount = 5;
    // How far above the panel the close button sits when nothing is unlocked.
    static constexpr double kCloseButtonGap = 15;

    // A new one from its interface file.
    static std::shared_ptr<LevelUpOverlay> make();

    // The marker of an unlockable section ("liga", "torneos", "socios",
    // "mejorar_jugador"); empty for any other reference.
    static std::string markerImageForReference(const std::string& reference);
    // The content-network names of the club's pictures.
    static std::string pictureName(int number, int idTeam);
    static std::string headerName(int idTeam);

    // Fills the overlay from the level-up record and shows it.
    void showWithDictionary(const Json& levelUp);
    // The unlocked section's button: opens the section and closes; nothing
    // without a section.
    void goToSectionUnlocked();
    // The share button: the level-up publication.
    void shareInFacebook();
    // The panel centred on the content, the close button just above it.
    void viewPosition();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // The unlocked section; empty when the level opens none.
    const std::string& referenceUnlock() const { return referenceUnlock_; }
    // The number (1 to 5) of the picture the overlay asked for.
    int pictureNumber() const { return pictureNumber_; }

    const std::shared_ptr<ui::Label>& txtLevelUp() const { return txtLevelUp_; }
    const std::shared_ptr<ui::Label>& txtYouReach() const { return txtYouReach_; }
    const std::shared_ptr<ui::Label>& txtYouGet() const { return txtYouGet_; }
    const std::shared_ptr<ui::Label>& txtYouUnlock() const { return txtYouUnlock_; }
    const std::shared_ptr<ui::View>& containerBonusView() const { return containerBonusView_; }
    const std::shared_ptr<ui::View>& levelUpView() const { return levelUpView_; }
    const std::shared_ptr<ui::ImageView>& imgBackUnLock() const { return imgBackUnLock_; }
    const std::shared_ptr<ui::ImageView>& imgLevelUpHeader() const { return imgLevelUpHeader_; }
    const std::shared_ptr<ui::ImageView>& imgLevelUp() const { return imgLevelUp_; }
    const std::shared_ptr<ui::View>& unlockView() const { return unlockView_; }
    const std::shared_ptr<MissionIndicatorImageView>& imgAnimate() const { return imgAnimate_; }
    const std::shared_ptr<ui::ImageView>& imgUnlock() const { return imgUnlock_; }
    const std::shared_ptr<ui::Label>& lblUnlock() const { return lblUnlock_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void fillTexts();
    void askForPictures();
    void fillReward(const Json& bonus);
    void emptyContainer();
    void fillUnlocked(const Json& unlocked);
    void showInterstitial();

    std::shared_ptr<ui::Label> txtLevelUp_, txtYouReach_, txtYouGet_, txtYouUnlock_, lblUnlock_;
    std::shared_ptr<ui::View> containerBonusView_, levelUpView_, unlockView_;
    std::shared_ptr<ui::ImageView> imgBackUnLock_, imgLevelUpHeader_, imgLevelUp_, imgUnlock_;
    std::shared_ptr<MissionIndicatorImageView> imgAnimate_;
    std::shared_ptr<ui::Button> btnClose_;
    std::string referenceUnlock_;
    int pictureNumber_ = 0;
};
