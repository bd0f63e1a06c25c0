/*
 * Runs a bank screen on top of BankViewControllerCore, turning typed text into 64-bit amounts and
 * passing them to the base class's withdrawAmount and depositAmount, which check them and send the
 * requests. Each server answer comes back through requestFinishedLoading, which redraws the
 * balance, the bank maximum and the budget. A withdrawal goes out at once, while both deposit
 * buttons open the same question and depositAll_ tells userSaidYes which of them asked. The screen
 * also moves up while the withdraw field has the keyboard, with shifted_ pairing each move up with
 * one move down.
 */
#include "screens/market/BankViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/FinancialConsultant.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/View.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <cctype>

BankViewController::BankViewController(const std::string& nibName) : BankViewControllerCore(nibName) {}

std::string BankViewController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "banco"); }

// Trims white space at both ends, then builds the number digit by digit. " 250 " gives 2, 25, 250;
// "-5", "2.5" and "1 000" give 0, because a sign, a point or an inner space is not a digit.
// Callers treat 0 as nothing to do.
std::int64_t BankViewController::amountOf(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    // The cast matters: isspace is undefined for a negative char, which a byte of a multi-byte
    // character can be.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (begin == end)
        return 0;
    std::int64_t amount = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        // The limit is tested before multiplying, so the sum cannot overflow. With
        // 922337203685477580 read so far, a next digit 7 still fits and gives exactly kMostAmount,
        // while 8 lowers the bound to 922337203685477579 and the result becomes kMostAmount. From
        // there each further digit leaves it at kMostAmount.
        const int digit = c - '0';
        // Every digit is still read: a letter after them makes it no amount.
        amount = amount > (kMostAmount - digit) / 10 ? kMostAmount : amount * 10 + digit;
    }
    return amount;
}

double BankViewController::keyboardShift() { return VSMUserInterfaceIdiom::vsm_isIPhoneDevice() ? 140 : 200; }

// The base class binds its own outlets first. The names are the keys used in the interface file,
// so renaming one here means renaming it there too.
void BankViewController::bindOutlets(ui::NibBinder& nib)
{
    BankViewControllerCore::bindOutlets(nib);
    nib.outlet("txtMoneyBank", txtMoneyBank_);
    nib.outlet("txtMaxMill", txtMaxMill_);
    nib.outlet("txtWithdraw", txtWithdraw_);
    nib.outlet("txtDeposit", txtDeposit_);
    nib.outlet("txtWithdrawComision", txtWithdrawComision_);
    nib.outlet("txtDepositComision", txtDepositComision_);
    nib.outlet("txtPresupuesto", txtPresupuesto_);
    nib.outlet("lblAmountMoney", lblAmountMoney_);
    nib.outlet("lblPresupuesto", lblPresupuesto_);
    nib.outlet("btnWithdraw", btnWithdraw_);
    nib.outlet("btnDeposit", btnDeposit_);
    nib.outlet("btnDepositAll", btnDepositAll_);
    nib.outlet("txtFieldWithdraw", txtFieldWithdraw_);
    nib.outlet("txtFieldDeposit", txtFieldDeposit_);
    nib.action("withdraw", [this] { withdraw(); });
    nib.action("deposit", [this] { deposit(); });
    nib.action("depositAll", [this] { depositAll(); });
    nib.action("hidekeyboardButtonClick", [this] { hidekeyboardButtonClick(); });
}

// Prepares texts, keyboard distance and observers first and calls the base class last, because the
// base class sends the request whose answer fills the remaining labels.
void BankViewController::viewDidLoad()
{
    navigationItem()->setPrompt(" ");
    // The fields' space before the text is their interface file's.
    for (const auto& field : {txtFieldWithdraw_, txtFieldDeposit_}) {
        if (!field)
            continue;
        // The field gets only a weak reference, so it does not keep its own controller alive.
        field->setDelegate(base::weakSelf(this));
    }
    // Stored once, so that the move up and the move down use the same distance. It has to be set
    // before the keyboard observers below can run.
    keyboardShift_ = keyboardShift();
    fillStaticTexts();

    auto& center = base::NotificationCenter::defaultCenter();
    keyboardShows_ = center.observe(ui::Keyboard::kWillShowNotification,
                                    base::bindWeak(this, [](BankViewController& bank, const base::Notification&) {
                                        bank.keyboardWillShow();
                                    }));
    keyboardHides_ = center.observe(ui::Keyboard::kWillHideNotification,
                                    base::bindWeak(this, [](BankViewController& bank, const base::Notification&) {
                                        bank.keyboardWillHide();
                                    }));
    auto weak = base::weakSelf(this);
    // A change of the budget from elsewhere in the game redraws the label without a new bank
    // request. The weak pointer is locked on each call, so a call that comes after the screen is
    // gone does nothing.
    budgetChanged_ = UserManager::sharedManager().observe("budget", [weak](const std::string&) {
        if (auto bank = weak.lock())
            bank->updateBudget();
    });
    BankViewControllerCore::viewDidLoad();
}

// Sets the texts that do not depend on the server's answer, and drops a pending "deposit all"
// choice.
void BankViewController::fillStaticTexts()
{
    depositAll_ = false;
    auto text = [](const std::shared_ptr<ui::Label>& label, const char* reference) {
        if (label)
            label->setText(I18nManager::getTextWithSection("banco", reference));
    };
    text(txtMoneyBank_, "dinero_banco");
    text(txtWithdraw_, "ret_dinero");
    text(txtDeposit_, "ing_dinero");
    text(txtWithdrawComision_, "sin_comision");
    // The commission from the configuration fills the placeholder of this text, so the percentage
    // shown is the one commissionOf calculates with.
    txtDepositComision_->setText(
        I18nManager::getTextWithSection(
            "banco", "comision_10",
            VSMFormat::vsm_stringWithDecimalFormatFromInt(AppConfigManager::sharedManager().config_comision_banco()))
            .value_or(""));
    auto title = [](const std::shared_ptr<ui::Button>& button, const char* reference) {
        if (button)
            button->setTitle(I18nManager::getTextWithSection("banco", reference));
    };
    title(btnWithdraw_, "retirar");
    title(btnDeposit_, "ingresar");
    title(btnDepositAll_, "ingresar_todo");
    txtPresupuesto_->setText(I18nManager::getTextWithSection("comun", "presupuesto"));
}

// Called by fillControllerWithDictionary after each answer, also one that carried no new values;
// the labels are then redrawn from the values already held.
void BankViewController::requestFinishedLoading()
{
    lblAmountMoney_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(storedMoney()));
    const auto& consultant = EmployeeManager::sharedManager().finalcialConsultant();
    // Without a financial consultant the maximum is shown as 0 millions.
    const int millions = consultant ? consultant->maxMillionsBank() : 0;
    txtMaxMill_->setText(
        I18nManager::getTextWithSection("banco", "max_millones", std::to_string(millions)).value_or(""));
    // Needed although the budget is observed: an answer without cash changes no budget, and the
    // label would stay unfilled on the first load.
    updateBudget();
}

void BankViewController::updateBudget()
{
    lblPresupuesto_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(UserManager::sharedManager().budget()));
}

// ---- buttons

std::int64_t BankViewController::fieldAmount(const std::shared_ptr<ui::TextField>& field)
{
    return field ? amountOf(field->text()) : 0;
}

void BankViewController::clear(const std::shared_ptr<ui::TextField>& field)
{
    if (field)
        field->setText({});
}

// Empty, malformed or zero input is ignored without a message. Any other amount goes to
// withdrawAmount without a question, and the field is emptied whether the amount was refused or
// sent.
void BankViewController::withdraw()
{
    const std::int64_t amount = fieldAmount(txtFieldWithdraw_);
    if (amount <= 0)
        return;
    withdrawAmount(amount);
    clear(txtFieldWithdraw_);
}

// Only asks. The amount is not kept: the text stays in the field and userSaidYes reads it again,
// so the field must not be cleared here.
void BankViewController::deposit()
{
    // Clears a choice left by a "deposit all" question that was not answered with yes; otherwise a
    // yes to this question would deposit the whole budget.
    depositAll_ = false;
    const std::int64_t amount = fieldAmount(txtFieldDeposit_);
    if (amount <= 0)
        return;
    ErrorMessageOverlay::make()->showWithAskType(
        kDepositAskType,
        I18nManager::getTextWithSection("banco", "pregunta_ingreso", VSMFormat::vsm_stringWithDecimalFormatFromInt(amount))
            .value_or(""),
        base::weakSelf(this));
}

// Takes no amount here. The budget is read when the user says yes, so a change while the question
// is open is included.
void BankViewController::depositAll()
{
    depositAll_ = true;
    ErrorMessageOverlay::make()->showWithAskType(kDepositAskType, I18nManager::getTextWithSection("banco", "seguro_banco"),
                                                 base::weakSelf(this));
}

// Runs for both deposit questions. The field's amount is read before the field is cleared, since
// reading it afterwards would give 0.
void BankViewController::userSaidYes()
{
    if (!depositAll_) {
        const std::int64_t amount = fieldAmount(txtFieldDeposit_);
        clear(txtFieldDeposit_);
        depositAmount(amount);
        return;
    }
    // Reset before the deposit, so the next yes starts from the field again.
    depositAll_ = false;
    clear(txtFieldDeposit_);
    depositAmount(UserManager::sharedManager().budget());
}

// ---- keyboard

bool BankViewController::withdrawIsEditing() const { return txtFieldWithdraw_ && txtFieldWithdraw_->isFirstResponder(); }

// Moves the view only for the withdraw field; the deposit field leaves it in place. With a frame
// at y 0 and a shift of 140 the view goes to -140, and a second show notice before a hide changes
// nothing.
void BankViewController::keyboardWillShow()
{
    if (shifted_ || !withdrawIsEditing() || !isViewLoaded())
        return;
    shifted_ = true;
    const auto frame = view()->frame();
    Kolvane::moveViewToYPosition(*view(), frame.y() - keyboardShift_, frame.x(), true);
}

// Does not ask which field is active, because the withdraw field may have lost the focus by now.
// Adding the stored shift to the current y undoes the move: -140 + 140 is 0 again.
void BankViewController::keyboardWillHide()
{
    if (!shifted_ || !isViewLoaded())
        return;
    shifted_ = false;
    const auto frame = view()->frame();
    Kolvane::moveViewToYPosition(*view(), frame.y() + keyboardShift_, frame.x(), true);
}

// Shared by the return key, a touch on the screen and the hide button. Giving up the focus lets
// the keyboard go, and its hide notice then moves the screen back.
void BankViewController::endEditing()
{
    for (const auto& field : {txtFieldWithdraw_, txtFieldDeposit_})
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
}

bool BankViewController::textFieldShouldReturn(ui::TextField& /*field*/)
{
    endEditing();
    return true;
}

void BankViewController::touchesBegan(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/) { endEditing(); }

void BankViewController::hidekeyboardButtonClick() { endEditing(); }
