/*
 * Keeps the bank's balance and limits as the server last sent them and exchanges them through one
 * script with three operations: read, withdraw and deposit. The values are requested when the view
 * loads, and each answer passes through fillControllerWithDictionary, which stores them and then
 * calls requestFinishedLoading for the subclass to redraw. A withdrawal or deposit is first
 * compared with the held values, and a refused one ends in a message without a request. The
 * balance is not changed locally; it waits for the answer.
 */
#include "screens/market/BankViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <optional>

BankViewControllerCore::BankViewControllerCore(std::string nibName) : KLViewController(std::move(nibName)) {}

void BankViewControllerCore::viewDidLoad()
{
    KLViewController::viewDidLoad();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true, base::sharedSelf(this),
        [](BankViewControllerCore& bank, const Json& answer) { bank.fillControllerWithDictionary(answer); });
}

// The redraw at the end runs even when "datos" is missing, so the subclass must cope with
// unchanged values.
void BankViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    const Json& datos = VSMSafeAccess::vsm_dictRefForKey(answer, "datos");
    if (datos.is_object()) {
        storedMoney_ = VSMSafeAccess::vsm_intForKey(datos, "cantidad_guardada");
        minimDeposit_ = VSMSafeAccess::vsm_intForKey(datos, "ingreso_minimo");
        maxDeposit_ = VSMSafeAccess::vsm_intForKey(datos, "ingreso_maximo");
        maxWithdraw_ = VSMSafeAccess::vsm_intForKey(datos, "retirar_maximo");
        // 0 stands for "not sent": the budget stays.
        if (const int cash = VSMSafeAccess::vsm_intForKey(datos, "cash"); cash != 0)
            UserManager::sharedManager().setBudget(cash);
    }
    requestFinishedLoading();
}

// Multiplies before dividing, as integer division drops the fraction. At a rate of 10 an amount of
// 1255 costs 12550 / 100 = 125; dividing first would give 120.
std::int64_t BankViewControllerCore::commissionOf(std::int64_t amount)
{
    return amount * AppConfigManager::sharedManager().config_comision_banco() / 100;
}

// The amount is the one that was sent, carried along by the request's handler. A refused deposit
// skips the event but still refills the values.
void BankViewControllerCore::storedOK(const Json& answer, std::int64_t amount)
{
    // Only a deposit the server took cost anything.
    const int status = VSMSafeAccess::vsm_intForKey(answer, "status");
    if (status == 0 || status == 99)
        services::GameAnalytics::shared().addDesignEvent(kDepositEvent, double(commissionOf(amount)));
    fillControllerWithDictionary(answer);
}

void BankViewControllerCore::withdrawedOK(const Json& answer) { fillControllerWithDictionary(answer); }

void BankViewControllerCore::refuse(const char* reference, std::optional<std::int64_t> number)
{
    std::optional<std::string> text;
    if (number)
        text = I18nManager::getTextWithSection("error", reference, VSMFormat::vsm_stringWithDecimalFormatFromInt(*number));
    // Falls back to the text without a number when none was given or the numbered text was not
    // found.
    ErrorMessageOverlay::make()->showWithType(1, text.value_or(I18nManager::getTextWithSection("error", reference)));
}

// The first failing check picks the message. With a balance of 500 and a maximum of 1000, asking
// for 2000 reports the missing balance, not the maximum. Until the first answer the balance is 0,
// so any positive amount is refused.
void BankViewControllerCore::withdrawAmount(std::int64_t amount)
{
    if (amount > storedMoney_)
        return refuse("msg_ko_no_pasta_banco", amount);
    if (amount > maxWithdraw_)
        return refuse("msg_ko_masr_1000000", maxWithdraw_);
    if (amount <= 0)
        return refuse("msg_ko_retirada_negativo", std::nullopt);
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "retirar"}, {"cantidad", std::to_string(amount)}}, true, base::sharedSelf(this),
        [](BankViewControllerCore& bank, const Json& answer) { bank.withdrawedOK(answer); });
}

// The two limit messages show the limit, the budget message shows the amount asked for. The budget
// is the user's current one, not a value kept here.
void BankViewControllerCore::depositAmount(std::int64_t amount)
{
    if (amount < minimDeposit_)
        return refuse("msg_ko_menos_1000", minimDeposit_);
    if (amount > UserManager::sharedManager().budget())
        return refuse("msg_ko_no_pasta", amount);
    if (amount > maxDeposit_)
        return refuse("msg_ko_mas_1000000", maxDeposit_);
    // The amount is captured by value because the answer arrives after this call has returned, and
    // storedOK needs it for the commission.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "ingresar"}, {"cantidad", std::to_string(amount)}}, true, base::sharedSelf(this),
        [amount](BankViewControllerCore& bank, const Json& answer) { bank.storedOK(answer, amount); });
}
