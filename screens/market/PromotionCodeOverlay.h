#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "platform/ui/TextField.h"
#include "screens/framework/ScreenOverlay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class Label;
} // namespace ui

// Promotion codes: the user types a code, the server validates it
// ("codigo_promocional" "validar") and names its prize, and accept collects
// it ("recoger" with the field's text). The panel rises over the keyboard
// while the code is typed. Opened by the newspaper. Main thread.
class PromotionCodeOverlay : public ScreenOverlay, public ui::TextFieldDelegate {
public:
    static constexpr const char* kNibName = "PromotionCodeOverlay";
    static constexpr const char* kScript = "codigo_promocional";
    static constexpr std::int32_t kStepEnterCode = 1;
    static constexpr std::int32_t kStepCollect = 2;
    static constexpr double kFieldPadding = 20;
    static constexpr double kKeyboardShiftPhone = -140;
    static constexpr double kKeyboardShiftTablet = -200;

    // A new one from its interface file.
    static std::shared_ptr<PromotionCodeOverlay> make();
    // Where the overlay's origin goes while the keyboard is up.
    static double keyboardShift();
    // How far it actually rises: the shift, but never so far that the
    // panel's top (its title and close cross) leaves the screen.
    double keyboardLift() const;

    void show() override;
    // Sends the code: validates it in step 1, collects its prize in step 2.
    void btnAcceptTapped();
    // A code answer: the prize of a validated code, or the end of a
    // collection.
    void fillOverlayWithData(const Json& answer);

    void keyboardWillShow();
    void keyboardWillHide();
    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void hidekeyboardButtonClick() { endEditing(); }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    std::int32_t step() const { return step_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtCode() const { return txtCode_; }
    const std::shared_ptr<ui::TextField>& txtField() const { return txtField_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::View>& containerBonusView() const { return containerBonusView_; }

private:
    // Each step sends once until its answer comes: a second answer would
    // be read as the next step's.
    RequestInFlightGuard sending_;
    void endEditing();
    bool codeIsEditing() const;
    void showPrize(const Json& prize);
    // The validated prize of shields or cash, once it is collected.
    void recordCollectedPrize();

    std::int32_t step_ = 0;
    std::shared_ptr<ui::Label> txtTitle_, txtCode_;
    std::shared_ptr<ui::TextField> txtField_;
    std::shared_ptr<ui::Button> btnAccept_;
    std::shared_ptr<ui::View> containerBonusView_;
    // The prize the validation named.
    Json prize_;
    base::Subscription keyboardShows_, keyboardHides_;
};
