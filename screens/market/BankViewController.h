#pragma once

#include "platform/base/Subscription.h"
#include "platform/ui/TextField.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/market/BankViewControllerCore.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
} // namespace ui

// The bank on the finances tab (finance child 5, interface file
// "BankViewController"): the balance, the budget, the bank maximum the
// financial consultant grants, and the withdraw and deposit fields with
// their buttons. A deposit is asked first (a question of type 3), a
// withdrawal is not. While the withdraw field is edited the screen moves up
// out of the keyboard's way. Main thread only.
class BankViewController : public BankViewControllerCore,
                           public ui::TextFieldDelegate,
                           public AskUserDelegate {
public:
    static constexpr const char* kNibName = "BankViewController";
    static constexpr int kDepositAskType = 3;
    // The largest amount a field holds, as the platform reads an integer: a
    // longer number reads as this (never wrapped), so it is refused as too
    // much.
    static constexpr std::int64_t kMostAmount = std::numeric_limits<std::int64_t>::max();

    explicit BankViewController(const std::string& nibName = kNibName);

    std::string getControllerName() const override;

    // What an amount field's text is worth: a whole number of digits
    // (spaces around it allowed), kMostAmount when it is larger; anything
    // else reads as 0.
    static std::int64_t amountOf(const std::string& text);
    // How far the screen moves up for the withdraw field's keyboard.
    static double keyboardShift();

    void viewDidLoad() override;
    void requestFinishedLoading() override;
    void fillStaticTexts();
    void updateBudget();

    // The buttons.
    void withdraw();
    void deposit();
    void depositAll();
    void userSaidYes() override;

    void keyboardWillShow();
    void keyboardWillHide();
    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void hidekeyboardButtonClick();

    void bindOutlets(ui::NibBinder& nib) override;

    bool isDepositAll() const { return depositAll_; }
    bool isShiftedForKeyboard() const { return shifted_; }
    const std::shared_ptr<ui::Label>& lblAmountMoney() const { return lblAmountMoney_; }
    const std::shared_ptr<ui::Label>& lblPresupuesto() const { return lblPresupuesto_; }
    const std::shared_ptr<ui::Label>& txtMaxMill() const { return txtMaxMill_; }
    const std::shared_ptr<ui::Label>& txtDepositComision() const { return txtDepositComision_; }
    const std::shared_ptr<ui::TextField>& txtFieldWithdraw() const { return txtFieldWithdraw_; }
    const std::shared_ptr<ui::TextField>& txtFieldDeposit() const { return txtFieldDeposit_; }
    const std::shared_ptr<ui::Button>& btnWithdraw() const { return btnWithdraw_; }
    const std::shared_ptr<ui::Button>& btnDeposit() const { return btnDeposit_; }
    const std::shared_ptr<ui::Button>& btnDepositAll() const { return btnDepositAll_; }

private:
    void endEditing();
    bool withdrawIsEditing() const;
    static std::int64_t fieldAmount(const std::shared_ptr<ui::TextField>& field);
    static void clear(const std::shared_ptr<ui::TextField>& field);

    std::shared_ptr<ui::Label> txtMoneyBank_, txtMaxMill_, txtWithdraw_, txtDeposit_, txtWithdrawComision_,
        txtDepositComision_, txtPresupuesto_, lblAmountMoney_, lblPresupuesto_;
    std::shared_ptr<ui::Button> btnWithdraw_, btnDeposit_, btnDepositAll_;
    std::shared_ptr<ui::TextField> txtFieldWithdraw_, txtFieldDeposit_;
    bool depositAll_ = false;
    // Whether the screen stands moved up: each show moves it once, each hide
    // moves it back once, whichever field the keyboard came and went with.
    bool shifted_ = false;
    double keyboardShift_ = 0;

    base::Subscription keyboardShows_, keyboardHides_, budgetChanged_;
};
