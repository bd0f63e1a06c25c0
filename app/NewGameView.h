#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "screens/framework/GenericPickerDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class ImageView;
} // namespace ui

// The new-manager form the loading view flips over to: a manager name, a
// country from the choice wheel and the terms box. Accepting hands name and
// country to the user manager's new-manager login with the spinner on; a
// refused creation turns the spinner off and keeps what was typed. Only
// emptiness is checked here: the server judges the name. Main thread only.
class NewGameView : public ui::View,
                    public ui::TextFieldDelegate,
                    public GenericPickerDelegate,
                    public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "NewGameView";
    static constexpr double kLogoFadeDuration = 0.5;

    // From the interface file (the wide variant on a 568-point phone).
    static std::shared_ptr<NewGameView> make();
    // How far the form rises while the keyboard shows.
    static double keyboardLift();

    void fillTexts();
    void selectCountry();
    void legalTermsTapped();
    void showLegalNotice();
    void acceptTapped();
    void backTapped();
    // Flips back to the loading view, which drops the form once that ran.
    void returnToLastView();
    // Name, country and terms; the first missing one is told and answers
    // false.
    bool ensureUserData();
    void newUserCreationFailed();

    const std::optional<std::string>& countrySel() const { return countrySel_; }
    const std::shared_ptr<ui::TextField>& txtFieldUserName() const { return txtFieldUserName_; }
    const std::shared_ptr<ui::Button>& btnCountry() const { return btnCountry_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::Button>& btnBack() const { return btnBack_; }
    const std::shared_ptr<ui::Button>& btnLegalTerms() const { return btnLegalTerms_; }
    const std::shared_ptr<ui::Button>& btnLegal() const { return btnLegal_; }
    const std::shared_ptr<ui::ImageView>& imgLogo() const { return imgLogo_; }

    void selectionMade(const std::string& choice, GenericPickerView& picker) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void endEditingName();
    void keyboardWillShow();
    void keyboardWillHide();

    std::shared_ptr<ui::TextField> txtFieldUserName_;
    std::shared_ptr<ui::Button> btnCountry_, btnBack_, btnAccept_, btnLegalTerms_, btnLegal_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgLogo_, imgBack_;
    std::optional<std::string> countrySel_;
    base::Subscription keyboardShows_, keyboardHides_;
};
