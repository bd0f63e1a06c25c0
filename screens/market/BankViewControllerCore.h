#pragma once

#include "platform/base/Json.h"
#include "screens/framework/KLViewController.h"

#include <cstdint>
#include <memory>
#include <string>

// The bank's engine: the balance and the limits the server holds, the
// checks of a deposit or withdrawal against them before anything is asked,
// and the "banco" requests. Every answer refills the values, so the screen
// always shows the server's latest balance and limits. Amounts are 64-bit so
// that whatever the user typed is compared and shown as typed. Main thread.
class BankViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 2;
    static constexpr const char* kScript = "banco";
    static constexpr const char* kDepositEvent = "CashGastado:Banco";

    explicit BankViewControllerCore(std::string nibName = {});

    int getSelection() const override { return kSelection; }

    // Asks for the bank's values.
    void viewDidLoad() override;

    // Reads "datos" (the four values, and a non-zero "cash" as the user's
    // budget), then requestFinishedLoading. An answer without a "datos"
    // record keeps the values shown.
    void fillControllerWithDictionary(const Json& answer);
    // The answer of a deposit of `amount`: an accepted one (0 or 99) is
    // reported with the commission it cost; then the refill.
    void storedOK(const Json& answer, std::int64_t amount);
    void withdrawedOK(const Json& answer);

    // Checked in this order, each refusal a one-button message and no
    // request: below the minimum, above the budget, above the maximum.
    void depositAmount(std::int64_t amount);
    // Above the balance, above the maximum, not above 0.
    void withdrawAmount(std::int64_t amount);

    // The commission a deposit of `amount` costs, in cash.
    static std::int64_t commissionOf(std::int64_t amount);

    int storedMoney() const { return storedMoney_; }
    int minimDeposit() const { return minimDeposit_; }
    int maxDeposit() const { return maxDeposit_; }
    int maxWithdraw() const { return maxWithdraw_; }

private:
    // A one-button message of section "error"; `number` fills its
    // placeholder in the decimal style.
    static void refuse(const char* reference, std::optional<std::int64_t> number);

    int storedMoney_ = 0;
    int minimDeposit_ = 0;
    int maxDeposit_ = 0;
    int maxWithdraw_ = 0;
};
