#pragma once

#include "platform/base/Subscription.h"
#include "platform/ui/TextField.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// Step 1 of creating an own club: its name. Only an empty name is refused
// (the server judges the rest); the name goes on as typed. The overlay rises
// while the keyboard shows. It only reports; the home engine hides it. Main
// thread only.
class NameYourTeamOverlay : public ScreenOverlay, public ui::TextFieldDelegate {
public:
    static constexpr const char* kNibName = "NameYourTeamOverlay";
    static constexpr const char* kPlaceholderColor = "#cccccc";

    using NameBlock = std::function<void(const std::string& name)>;
    using BackBlock = std::function<void()>;

    // A new overlay from its interface file, showing.
    static std::shared_ptr<NameYourTeamOverlay> returnOnName(NameBlock onName, BackBlock onBack);
    // How far the overlay moves while the keyboard shows (negative: up).
    static double keyboardShift();

    // The buttons: continue with the name, back, and put the keyboard away.
    void seguirPress();
    void atrasPress();
    void hidekeyboardButtonClick();

    // Also ends the editing of the name.
    void hide() override;

    const std::shared_ptr<ui::TextField>& txtNombreEquipo() const { return txtNombreEquipo_; }
    const std::shared_ptr<ui::Label>& lblPaso1() const { return lblPaso1_; }
    const std::shared_ptr<ui::View>& imgPaso1() const { return imgPaso1_; }
    const std::shared_ptr<ui::Label>& lblNombreEquipo() const { return lblNombreEquipo_; }
    const std::shared_ptr<ui::Button>& btnSeguir() const { return btnSeguir_; }
    const std::shared_ptr<ui::Button>& btnAtras() const { return btnAtras_; }

    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fillTexts();
    void endEditingName();
    bool nameIsEditing() const;
    void keyboardWillShow();
    void keyboardWillHide();

    std::shared_ptr<ui::Label> lblPaso1_, lblNombreEquipo_;
    std::shared_ptr<ui::View> imgPaso1_;
    std::shared_ptr<ui::TextField> txtNombreEquipo_;
    std::shared_ptr<ui::Button> btnSeguir_, btnAtras_;
    std::shared_ptr<ui::ImageView> imgFantasy_;
    NameBlock nameTeamBlock_;
    BackBlock backBlock_;
    base::Subscription keyboardShows_, keyboardHides_;
};
