#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The last screen of the end of season: how the reputation's awards carry
// over to the next season's game in three steps (download it, log in there
// with the same linked account, enjoy the awards). The accounts shown are the
// ones linked when it is built; the store button works once the configuration
// says the new game is out. Interface file "ReputationStep3Overlay". Main
// thread only.
class ReputationStep3Overlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "ReputationStep3Overlay";
    static constexpr const char* kBackgroundColour = "#222222";

    static std::shared_ptr<ReputationStep3Overlay> make();

    // Opens the game's store page.
    void goToAppStore();

    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& lblStep1() const { return lblStep1_; }
    const std::shared_ptr<ui::Label>& lblExplain1() const { return lblExplain1_; }
    const std::shared_ptr<ui::ImageView>& imgKL2015() const { return imgKL2015_; }
    const std::shared_ptr<ui::Button>& btnGoStore() const { return btnGoStore_; }
    const std::shared_ptr<ui::Label>& lblStep2() const { return lblStep2_; }
    const std::shared_ptr<ui::Label>& txtExplain() const { return txtExplain_; }
    const std::shared_ptr<ui::ImageView>& imgVsmAccount() const { return imgVsmAccount_; }
    const std::shared_ptr<ui::ImageView>& imgFBConnect() const { return imgFBConnect_; }
    const std::shared_ptr<ui::Label>& lblVsmAccount() const { return lblVsmAccount_; }
    const std::shared_ptr<ui::Label>& lblFBConnect() const { return lblFBConnect_; }
    const std::shared_ptr<ui::Label>& lblStep3() const { return lblStep3_; }
    const std::shared_ptr<ui::Label>& txtAwards() const { return txtAwards_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fillTexts();
    void fillAccounts();

    std::shared_ptr<ui::Label> txtTitle_, lblStep1_, lblExplain1_, lblStep2_, txtExplain_;
    std::shared_ptr<ui::ImageView> imgKL2015_, imgVsmAccount_, imgFBConnect_, imgAwards_;
    std::shared_ptr<ui::Label> lblVsmAccount_, lblFBConnect_, lblStep3_, txtAwards_;
    std::shared_ptr<ui::Button> btnGoStore_, btnContinue_;
};
