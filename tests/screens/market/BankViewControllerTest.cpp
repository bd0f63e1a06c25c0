#include "screens/market/BankViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/FinancialConsultant.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/NewsPaperNew.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using standin::Answer;

// Expected amounts go through the formatter, so the tests don't spell out its separators.
std::string decimal(std::int64_t n) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(n); }

Json bankAnswer(int status, Json datos) { return {{"status", status}, {"datos", std::move(datos)}}; }

// Balance 5,000; deposits 1,000 to 20,000; withdrawals up to 3,000.
Json usualValues()
{
    // The limits are spaced so that one rule can fail alone: 4,000 is within the balance but over
    // the withdrawal maximum, and 30,000 is within a budget of 50,000 but over the deposit
    // maximum. There is no "cash" here, so the budget a test sets stays in force after this
    // answer.
    return {{"cantidad_guardada", 5000}, {"ingreso_minimo", 1000}, {"ingreso_maximo", 20000}, {"retirar_maximo", 3000}};
}

// Adds the bank's settings, texts and opening steps to the market fixture. Tests reach the screen
// through openBank and tell a yes/no question from a plain refusal through question.
class BankViewControllerTest : public MarketScreenTest {
protected:
    void SetUp() override
    {
        // The base runs first, so the values set below are the ones in force when the test starts.
        MarketScreenTest::SetUp();
        // A commission of 10 percent gives the "10% commission" label and the 250 reported for a
        // deposit of 2,500.
        AppConfigManager::sharedManager().setConfig_comision_banco(10);
        UserManager::sharedManager().setBudget(50000);
        auto consultant = std::make_shared<FinancialConsultant>();
        consultant->setMaxMillionsBank(4);
        EmployeeManager::sharedManager().setFinalcialConsultant(consultant);
    }

    // The expected messages in the tests are these texts with $$$ replaced by a value: "$$$%
    // commission" becomes "10% commission". A text changed here has to be changed in the matching
    // expectations too.
    void addTexts(Json& texts) override
    {
        texts["banco"] = {{"dinero_banco", "In the bank"},
                          {"ret_dinero", "Withdraw"},
                          {"ing_dinero", "Deposit"},
                          {"sin_comision", "No commission"},
                          {"comision_10", "$$$% commission"},
                          {"retirar", "WITHDRAW"},
                          {"ingresar", "DEPOSIT"},
                          {"ingresar_todo", "DEPOSIT ALL"},
                          {"max_millones", "Up to $$$ million"},
                          {"pregunta_ingreso", "Deposit $$$?"},
                          {"seguro_banco", "Deposit your whole budget?"}};
        // These lines add single keys to sections that may already hold others, whereas "banco"
        // above is assigned as a whole.
        texts["comun"]["presupuesto"] = "Budget";
        texts["error"]["msg_ko_no_pasta_banco"] = "You do not have $$$ in the bank";
        texts["error"]["msg_ko_masr_1000000"] = "At most $$$ at a time";
        texts["error"]["msg_ko_retirada_negativo"] = "Nothing to withdraw";
        texts["error"]["msg_ko_menos_1000"] = "At least $$$";
        texts["error"]["msg_ko_no_pasta"] = "You do not have $$$";
        texts["error"]["msg_ko_mas_1000000"] = "At most $$$ in one deposit";
    }

    // The bank as the newspaper's action opens it, its first answer read.
    std::shared_ptr<BankViewController> openBank(const Json& datos = usualValues())
    {
        // Opening the screen sends "dame_datos", so its answer has to be queued before the action
        // runs.
        server.server().enqueue("banco", "dame_datos", Answer::json(bankAnswer(0, datos)));
        showTabBar();
        // Counting first lets a test open the bank a second time: the wait below is then for a new
        // request and is not satisfied by the earlier one.
        const std::size_t before = bankRequests();
        NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kBank);
        advance(1.0);
        auto bank = onFinances<BankViewController>();
        // A null result is left to the caller, which stops with ASSERT_TRUE before using the
        // screen.
        if (!bank)
            return nullptr;
        // EXPECT is needed here because a fatal ASSERT returns without a value and can't be used
        // in a function that returns one.
        EXPECT_TRUE(waitForRequests("banco", before + 1));
        settle();
        return bank;
    }

    // Counts requests of whichever operation sent to "banco", the opening one included, so tests
    // compare with an earlier count and not with a fixed number.
    std::size_t bankRequests() { return server.server().requestsFor("banco").size(); }

    std::shared_ptr<ErrorMessageOverlay> question() const
    {
        // A message counts as a question only if its yes button exists and is visible. A refusal
        // gives nullptr, so ASSERT_TRUE(question()) fails on it.
        auto last = lastMessage();
        return last && last->btnYes() && !last->btnYes()->isHidden() ? last : nullptr;
    }
};

TEST_F(BankViewControllerTest, TheBankShowsTheServersBalanceLimitsAndTheConsultantsMaximum)
{
    // The "cash" in the answer replaces the fixture's budget of 50,000 with 42,000, and the
    // balance has to be read as 1500 although it arrives as text.
    auto bank = openBank({{"cantidad_guardada", "1500"}, // a number written as text
                          {"ingreso_minimo", 100},
                          {"ingreso_maximo", 9000},
                          {"retirar_maximo", 700},
                          {"cash", 42000}});
    ASSERT_TRUE(bank);
    EXPECT_EQ(tabBar->selectedIndex(), FinanceController::kSelection);
    EXPECT_EQ(lastForm("banco").at("op"), "dame_datos");
    EXPECT_EQ(bank->storedMoney(), 1500);
    EXPECT_EQ(bank->minimDeposit(), 100);
    EXPECT_EQ(bank->maxDeposit(), 9000);
    EXPECT_EQ(bank->maxWithdraw(), 700);
    EXPECT_EQ(UserManager::sharedManager().budget(), 42000);
    EXPECT_EQ(bank->lblAmountMoney()->text(), decimal(1500));
    EXPECT_EQ(bank->lblPresupuesto()->text(), decimal(42000));
    EXPECT_EQ(bank->txtMaxMill()->text(), "Up to 4 million");
    EXPECT_EQ(bank->txtDepositComision()->text(), "10% commission");
    EXPECT_EQ(bank->btnDepositAll()->currentTitle(), "DEPOSIT ALL");
    EXPECT_EQ(bank->getControllerName(), "Bank");

    // The budget shown follows the user's budget wherever it changes.
    UserManager::sharedManager().setBudget(7);
    EXPECT_EQ(bank->lblPresupuesto()->text(), decimal(7));
}

TEST_F(BankViewControllerTest, AnAnswerWithCashZeroOrWithoutValuesKeepsWhatIsShown)
{
    // A "cash" of 0 is not taken as an empty purse: the budget stays at 50,000.
    auto bank = openBank({{"cantidad_guardada", 5000}, {"cash", 0}});
    ASSERT_TRUE(bank);
    EXPECT_EQ(UserManager::sharedManager().budget(), 50000);
    // Handed straight to the screen without a request. It has no "datos", so the balance of 5,000
    // and its label must survive it.
    bank->fillControllerWithDictionary({{"status", 99}, {"mensaje", "Later"}});
    EXPECT_EQ(bank->storedMoney(), 5000);
    EXPECT_EQ(bank->lblAmountMoney()->text(), decimal(5000));
}

TEST_F(BankViewControllerTest, AWithdrawalIsCheckedAgainstBalanceThenMaximumThenZero)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    struct Case {
        std::int64_t amount;
        std::string message; // empty: sent
    };
    // With a balance of 5,000 and a maximum of 3,000, 6,000 breaks both rules and must name the
    // balance, while 4,000 breaks only the maximum. Zero and -5 pass both upper limits and are
    // caught by the last check.
    const Case cases[] = {
        {6000, "You do not have " + decimal(6000) + " in the bank"}, // above both: the balance first
        {4000, "At most " + decimal(3000) + " at a time"},
        {0, "Nothing to withdraw"},
        {-5, "Nothing to withdraw"},
        {3000, ""}, // the maximum itself is sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Messages of the previous round are closed, so the text read below can only come from
        // this amount.
        closeMessages();
        const std::size_t before = bankRequests();
        bank->withdrawAmount(c.amount);
        if (!c.message.empty()) {
            EXPECT_EQ(lastMessageText(), c.message);
            // Time is allowed to pass before counting, so that a request sent by mistake would
            // have a chance to show up.
            settle();
            EXPECT_EQ(bankRequests(), before);
            continue;
        }
        EXPECT_EQ(lastMessage(), nullptr);
        ASSERT_TRUE(waitForRequests("banco", before + 1));
        EXPECT_EQ(lastForm("banco").at("op"), "retirar");
        EXPECT_EQ(lastForm("banco").at("cantidad"), std::to_string(c.amount));
    }
}

// With less in the bank than the maximum, the whole balance is sent.
TEST_F(BankViewControllerTest, TheWholeBalanceCanBeWithdrawn)
{
    // The balance of 2,000 is below the maximum of 3,000, so here the balance is the tighter
    // limit, and an amount equal to it must pass.
    Json values = usualValues();
    values["cantidad_guardada"] = 2000;
    auto bank = openBank(values);
    ASSERT_TRUE(bank);
    const std::size_t before = bankRequests();
    bank->withdrawAmount(2000);
    EXPECT_EQ(lastMessage(), nullptr);
    ASSERT_TRUE(waitForRequests("banco", before + 1));
    EXPECT_EQ(lastForm("banco").at("op"), "retirar");
    EXPECT_EQ(lastForm("banco").at("cantidad"), "2000");
}

TEST_F(BankViewControllerTest, ADepositIsCheckedAgainstMinimumThenBudgetThenMaximum)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    struct Deposit {
        std::int64_t amount;
        int budget;
        std::string message; // empty: sent
    };
    // The order shows where two rules fail at once: 60,000 is over both the budget and the maximum
    // and gets the budget's message. The three sent amounts sit exactly on a limit, so each
    // comparison must let equality through.
    const Deposit cases[] = {
        {999, 50000, "At least " + decimal(1000)},
        {60000, 50000, "You do not have " + decimal(60000)},
        {30000, 50000, "At most " + decimal(20000) + " in one deposit"},
        {999, 500, "At least " + decimal(1000)}, // below the minimum and above the budget: the minimum first
        {1000, 50000, ""},                       // the minimum
        {20000, 50000, ""},                      // the maximum
        {15000, 15000, ""},                      // the whole budget
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        closeMessages();
        // The budget is set anew in each round, as the cases need different ones and an accepted
        // deposit may change it.
        UserManager::sharedManager().setBudget(c.budget);
        const std::size_t before = bankRequests();
        // Calling depositAmount directly skips the question that the deposit button puts first,
        // which is why an accepted amount leaves no message at all.
        bank->depositAmount(c.amount);
        if (!c.message.empty()) {
            EXPECT_EQ(lastMessageText(), c.message);
            settle();
            EXPECT_EQ(bankRequests(), before);
            continue;
        }
        EXPECT_EQ(lastMessage(), nullptr);
        ASSERT_TRUE(waitForRequests("banco", before + 1));
        EXPECT_EQ(lastForm("banco").at("op"), "ingresar");
        EXPECT_EQ(lastForm("banco").at("cantidad"), std::to_string(c.amount));
    }
}

TEST_F(BankViewControllerTest, TheFieldsReadOnlyWholeNumbers)
{
    // Surrounding spaces are ignored, but one character that is not a digit makes the whole text
    // 0: "12abc" is not read as 12, nor "1.500" as 1500. 1000000000000000001 would lose its last
    // digit if it passed through a double, so it shows that the reading is done in whole numbers.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1500", 1500}, {" 1500 ", 1500}, {"12abc", 0}, {"abc", 0}, {"-5", 0}, {"", 0},
        {"1.500", 0},   {"99999999999", 99999999999},
        {"1000000000000000001", 1000000000000000001}, {"9223372036854775807", BankViewController::kMostAmount},
        // Beyond: the most a field holds, never wrapped; letters still make
        // it no amount.
        {"9223372036854775808", BankViewController::kMostAmount},
        {"99999999999999999999", BankViewController::kMostAmount},
        {"999999999999999999999999", BankViewController::kMostAmount}, {"99999999999999999999x", 0},
    };
    for (const auto& [text, amount] : cases)
        EXPECT_EQ(BankViewController::amountOf(text), amount) << text;
}

TEST_F(BankViewControllerTest, TheButtonsDoNothingForAFieldThatIsNotAnAmount)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    const std::size_t before = bankRequests();
    // Each of these reads as 0, and the buttons then stay silent. withdrawAmount called with 0
    // does show "Nothing to withdraw", so the button's path has to stop before it.
    for (const char* text : {"12abc", "-5", "", "0"}) {
        bank->txtFieldWithdraw()->setText(text);
        bank->txtFieldDeposit()->setText(text);
        ASSERT_TRUE(tap(*bank->btnWithdraw()));
        ASSERT_TRUE(tap(*bank->btnDeposit()));
        EXPECT_EQ(lastMessage(), nullptr) << text;
    }
    // Far too much is refused as such, with what was typed.
    bank->txtFieldWithdraw()->setText("99999999999");
    ASSERT_TRUE(tap(*bank->btnWithdraw()));
    // 99,999,999,999 does not fit in 32 bits, so the amount must stay 64 bits wide from the field
    // to the message.
    EXPECT_EQ(lastMessageText(), "You do not have " + decimal(99999999999) + " in the bank");
    EXPECT_EQ(bank->txtFieldWithdraw()->text(), "");
    settle();
    // The count was taken before the loop, so this covers all the taps above, the refused
    // withdrawal included.
    EXPECT_EQ(bankRequests(), before);
}

// An amount too long for a field reads as the most it holds: a withdrawal
// and a deposit of it are refused as too much, with that amount, and nothing
// is sent.
TEST_F(BankViewControllerTest, AnAmountTooLongToHoldIsRefusedAsTooMuch)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    const std::size_t before = bankRequests();
    const std::string tooLong = "99999999999999999999";
    // The messages show the largest amount a field can hold, not the twenty digits typed.
    const std::string most = decimal(BankViewController::kMostAmount);

    bank->txtFieldWithdraw()->setText(tooLong);
    ASSERT_TRUE(tap(*bank->btnWithdraw()));
    EXPECT_EQ(lastMessageText(), "You do not have " + most + " in the bank");
    EXPECT_EQ(bank->txtFieldWithdraw()->text(), "");
    closeMessages();

    bank->txtFieldDeposit()->setText(tooLong);
    ASSERT_TRUE(tap(*bank->btnDeposit()));
    // The question comes before the limits are checked: even an impossible deposit is asked about,
    // and the budget's refusal appears only after yes.
    EXPECT_EQ(lastMessageText(), "Deposit " + most + "?");
    ASSERT_TRUE(answer(question(), true));
    EXPECT_EQ(lastMessageText(), "You do not have " + most);
    settle();
    EXPECT_EQ(bankRequests(), before);
}

TEST_F(BankViewControllerTest, ADepositIsAskedFirstAndItsCommissionReportedOnceTheServerTookIt)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    bank->txtFieldDeposit()->setText("2500");
    ASSERT_TRUE(tap(*bank->btnDeposit()));
    auto asked = question();
    ASSERT_TRUE(asked);
    // The type tells this question apart from other messages.
    EXPECT_EQ(asked->type(), BankViewController::kDepositAskType);
    EXPECT_EQ(lastMessageText(), "Deposit " + decimal(2500) + "?");
    // Taken while the question is still open, so the one request expected below is the one that
    // yes sends.
    const std::size_t before = bankRequests();

    // The answer is consistent with a 10% commission: 2,500 leaves the budget, 50,000 to 47,500,
    // and 2,250 reaches the balance, 5,000 to 7,250.
    Json after = usualValues();
    after["cantidad_guardada"] = 7250;
    after["cash"] = 47500;
    server.server().enqueue("banco", "ingresar", Answer::json(bankAnswer(0, after)));
    ASSERT_TRUE(answer(asked, true));
    EXPECT_EQ(bank->txtFieldDeposit()->text(), "");
    ASSERT_TRUE(waitForRequests("banco", before + 1));
    EXPECT_EQ(lastForm("banco").at("cantidad"), "2500");
    // The arrival of the request does not mean that its answer has been applied, so the test runs
    // on until the new balance is in place, for up to 10 seconds.
    ASSERT_TRUE(runUntil([&] { return bank->storedMoney() == 7250; }, 10.0));
    EXPECT_EQ(bank->lblAmountMoney()->text(), decimal(7250));
    EXPECT_EQ(UserManager::sharedManager().budget(), 47500);
    // The commission in cash: 2,500 at 10%.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"CashGastado:Banco=250"}));
}

TEST_F(BankViewControllerTest, OnlyADepositTheServerAcceptedIsReported)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    struct Case {
        int status;
        bool reported;
    };
    // Status 99 counts as accepted for the report, as 0 does in the test above, while 2 and 100 do
    // not.
    for (const Case c : {Case{2, false}, Case{100, false}, Case{99, true}}) {
        SCOPED_TRACE(c.status);
        closeMessages();
        // Events pile up over the rounds, so each round compares with the number it started from.
        const std::size_t events = designEvents().size();
        const std::size_t before = bankRequests();
        server.server().enqueue("banco", "ingresar", Answer::json(bankAnswer(c.status, usualValues())));
        bank->depositAmount(1000);
        ASSERT_TRUE(waitForRequests("banco", before + 1));
        // The report depends on the answer, so the answer has to be handled before events are
        // counted, above all where none is expected.
        settle();
        EXPECT_EQ(designEvents().size(), events + (c.reported ? 1u : 0u));
    }
}

TEST_F(BankViewControllerTest, DepositAllAsksThenDepositsTheWholeBudget)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    UserManager::sharedManager().setBudget(12000);
    // This 10 is a decoy: depositing everything must send the budget of 12,000 and ignore the
    // field, which is emptied all the same.
    bank->txtFieldDeposit()->setText("10");
    ASSERT_TRUE(tap(*bank->btnDepositAll()));
    ASSERT_TRUE(question());
    EXPECT_EQ(lastMessageText(), "Deposit your whole budget?");
    // The flag is set only while the question is open. Were it still set after yes, a later
    // ordinary deposit could be taken for the whole budget.
    EXPECT_TRUE(bank->isDepositAll());
    const std::size_t before = bankRequests();
    ASSERT_TRUE(answer(question(), true));
    EXPECT_FALSE(bank->isDepositAll());
    EXPECT_EQ(bank->txtFieldDeposit()->text(), "");
    ASSERT_TRUE(waitForRequests("banco", before + 1));
    EXPECT_EQ(lastForm("banco").at("cantidad"), "12000");
    // The deposit's answer lands before anything else is tapped.
    settle();
    closeMessages();

    // A budget below the minimum is refused with the minimum.
    bank = openBank();
    ASSERT_TRUE(bank);
    // Set after opening, so that 300 is what the yes below tries to deposit. The minimum is 1,000
    // and is checked only after the question.
    UserManager::sharedManager().setBudget(300);
    ASSERT_TRUE(tap(*bank->btnDepositAll()));
    ASSERT_TRUE(answer(question(), true));
    EXPECT_EQ(lastMessageText(), "At least " + decimal(1000));
}

TEST_F(BankViewControllerTest, OnlyTheWithdrawFieldMovesTheScreenOutOfTheKeyboardsWay)
{
    auto bank = openBank();
    ASSERT_TRUE(bank);
    // The resting position is remembered, and later positions are compared with it once animations
    // have finished.
    const double top = bank->view()->frame().y();
    bank->txtFieldDeposit()->becomeFirstResponder();
    finishAnimations();
    EXPECT_EQ(bank->view()->frame().y(), top);

    bank->txtFieldWithdraw()->becomeFirstResponder();
    finishAnimations();
    // The screen moves up by 140 for the withdrawal's field. The deposit's field alone left it at
    // the resting position.
    EXPECT_EQ(bank->view()->frame().y(), top - 140);
    // Straight on to the other field the keyboard stays, and so does the
    // screen, once moved, until the keyboard goes.
    bank->txtFieldDeposit()->becomeFirstResponder();
    finishAnimations();
    EXPECT_EQ(bank->view()->frame().y(), top - 140);
    bank->txtFieldWithdraw()->becomeFirstResponder();
    finishAnimations();
    EXPECT_EQ(bank->view()->frame().y(), top - 140);

    // Return ends the editing of both fields.
    EXPECT_TRUE(bank->textFieldShouldReturn(*bank->txtFieldWithdraw()));
    finishAnimations();
    EXPECT_EQ(bank->view()->frame().y(), top);
    EXPECT_FALSE(bank->txtFieldWithdraw()->isFirstResponder());
    EXPECT_FALSE(ui::Keyboard::isVisible());
}

// With the keyboard up, as a player types an amount and taps an action:
// the tap ends the editing (a touch that begins outside the fields does),
// the question or refusal that comes is answered through its own buttons,
// on the phones, where the keyboard would stand over them.
struct KeyboardUpCase {
    const char* name;
    bool withdrawField; // else the deposit's
    const char* typed;
    // A pointer to the accessor, not to a button, because the table is built before a bank screen
    // exists. It is applied to the bank of the current round.
    const std::shared_ptr<ui::Button>& (BankViewController::*action)() const;
    std::string shown;      // empty: nothing comes
    const char* sentAmount; // nullptr: nothing is sent
};

TEST_F(BankViewControllerTest, WithTheKeyboardUpEachActionsQuestionOrRefusalIsAnsweredThroughItsButtons)
{
    const KeyboardUpCase cases[] = {
        {"deposit", false, "10000", &BankViewController::btnDeposit, "Deposit " + decimal(10000) + "?", "10000"},
        {"withdrawalRefused", true, "50000", &BankViewController::btnWithdraw,
         "You do not have " + decimal(50000) + " in the bank", nullptr},
        // Under the keyboard while the deposit's field is edited (the screen
        // lifts only for the withdrawal's), above it while that one is.
        {"depositAll", true, "10000", &BankViewController::btnDepositAll, "Deposit your whole budget?", "50000"},
        // Nothing to withdraw: nothing comes, the keyboard goes all the same.
        {"nothingToWithdraw", true, "abc", &BankViewController::btnWithdraw, "", nullptr},
    };
    Json values = usualValues();
    // Raised from 20,000 because the depositAll case sends the whole budget of 50,000, which the
    // usual maximum would refuse.
    values["ingreso_maximo"] = 100000;
    for (const DeviceCase& each : everyDevice()) {
        if (each.idiom != device::UserInterfaceIdiom::Phone)
            continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(each.name) + " " + c.name);
            // The window has to be in place before the bank opens, so that the screen is built for
            // this device.
            window = keyWindowOn(each);
            auto bank = openBank(values);
            ASSERT_TRUE(bank);
            auto field = c.withdrawField ? bank->txtFieldWithdraw() : bank->txtFieldDeposit();
            ASSERT_TRUE(tap(*field));
            finishAnimations();
            // The text goes in through whatever holds the keyboard, as typing does, so the tap on
            // the field must really have started the editing.
            auto input = std::dynamic_pointer_cast<ui::KeyInput>(ui::Keyboard::firstResponder());
            ASSERT_TRUE(input && window->keyboardPanel());
            input->insertText(c.typed);
            const std::size_t before = bankRequests();

            // The parentheses are needed: the member pointer is bound to the bank first, then
            // called, and the outer star turns the shared pointer it returns into the button.
            ASSERT_TRUE(tap(*((*bank).*c.action)()));
            EXPECT_FALSE(field->isFirstResponder());
            EXPECT_FALSE(window->keyboardPanel());
            EXPECT_FALSE(bank->isShiftedForKeyboard());
            auto shown = lastMessage();
            if (c.shown.empty()) {
                EXPECT_EQ(shown, nullptr);
            } else {
                ASSERT_TRUE(shown);
                EXPECT_EQ(lastMessageText(), c.shown);
                finishAnimations();
            }
            if (c.sentAmount) {
                // Both cases that send something are deposits, so only "ingresar" needs an answer.
                // It is queued before yes is tapped.
                server.server().enqueue("banco", "ingresar", Answer::json(bankAnswer(0, values)));
                ASSERT_TRUE(answer(shown, true));
                ASSERT_TRUE(waitForRequests("banco", before + 1));
                EXPECT_EQ(lastForm("banco").at("op"), "ingresar");
                EXPECT_EQ(lastForm("banco").at("cantidad"), c.sentAmount);
            } else {
                // A refusal is closed through its accept button. In the case where nothing comes
                // there is no message to tap, and only the unchanged count is checked.
                if (shown)
                    EXPECT_TRUE(tap(*shown->btnAccept()));
                settle();
                EXPECT_EQ(bankRequests(), before);
            }
            EXPECT_FALSE(shown && shown->isShowing());
            settle();
            closeMessages();
            // The round lets go of its screen and gives it time to leave, then empties the
            // recorded requests and restores the 50,000 that depositAll expects to send.
            bank.reset();
            advance(1.0);
            server.server().clearRequests();
            UserManager::sharedManager().setBudget(50000);
        }
    }
}

TEST_F(BankViewControllerTest, CodeFiveWhileTheMenuShowsOpensOneBankAndNoSecondMenu)
{
    showTabBar();
    tabBar->setSelectedIndex(FinanceController::kSelection);
    advance(1.0);
    // One menu is on screen before the automatic opening starts, so a second one would show up in
    // the later count.
    ASSERT_EQ(financeMenus(), 1u);
    server.server().enqueue("banco", "dame_datos", Answer::json(bankAnswer(0, usualValues())));
    FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName,
                                                                 FinanceController::kChildBank);
    advance(1.0);
    // The same call again, now with the bank on top. It must add neither a menu nor another bank.
    FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName,
                                                                 FinanceController::kChildBank);
    advance(1.0);
    EXPECT_EQ(financeMenus(), 1u);
    const auto& stack = tabBar->getNavigationForSelection(FinanceController::kSelection)->viewControllers();
    // Two screens in all, the menu below and the bank on top.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BankViewController>(stack.back()));
    // The pending child must be back at 0, or a later visit to the menu could open the bank again
    // by itself.
    EXPECT_EQ(FinanceController::pendingControllerSon(), 0);
}

TEST_F(BankViewControllerTest, TheMenuOffersTheEntriesOfTheEditionAndTheUsersFlags)
{
    struct Case {
        int edition;
        Json flags;
        std::vector<std::string> titles;
    };
    // "BANK" is present in each case. Edition 10000 puts "LICENCES" before it, and a "socios" flag
    // of 1, as a number or as text, puts "PARTNERS" after it. A flag of 0 counts the same as no
    // flag.
    const Case cases[] = {
        {1, Json::object(), {"BANK"}},
        {1, {{"finanzas", {{"socios", 0}}}}, {"BANK"}},
        {1, {{"finanzas", {{"socios", 1}}}}, {"BANK", "PARTNERS"}},
        {10000, Json::object(), {"LICENCES", "BANK"}},
        {10000, {{"finanzas", {{"socios", "1"}}}}, {"LICENCES", "BANK", "PARTNERS"}},
    };
    showTabBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // Edition and flags are both set before the menu is created and drawn, since they decide
        // its entries.
        AppConfigManager::setResourcePlistOverride("licencia", c.edition);
        UserManager::sharedManager().setSection_buttons(c.flags);
        auto menu = FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName);
        ASSERT_TRUE(menu);
        menu->drawButtons();
        std::vector<std::string> titles;
        for (const auto& entry : menu->menuButtons())
            titles.push_back(std::dynamic_pointer_cast<MenuButton>(entry)->currentTitle());
        EXPECT_EQ(titles, c.titles);
    }
    // The override is set through a static function and does not belong to the fixture, so it is
    // cleared here to keep edition 10000 from reaching later tests.
    AppConfigManager::setResourcePlistOverride("licencia", nullptr);
}

TEST_F(BankViewControllerTest, TheMenusBankEntryOpensTheBank)
{
    showTabBar();
    tabBar->setSelectedIndex(FinanceController::kSelection);
    advance(1.0);
    auto menu = onFinances<FinanceController>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->menuButtons().size(), 1u);
    // The menu's own animation is given time to end, with a tenth of a second to spare, before its
    // entry is used.
    advance(SubMenuController::kMenuAnimationDuration + 0.1);
    std::dynamic_pointer_cast<MenuButton>(menu->menuButtons()[0])
        ->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(1.0);
    EXPECT_TRUE(onFinances<BankViewController>());
    // The bank was not opened earlier in this test, so the first request for "banco" is the one
    // the menu entry caused.
    EXPECT_TRUE(waitForRequests("banco", 1));
}

} // namespace

namespace {

// Both amount fields keep the space their device's interface file gives
// before the text: a tablet's is twice a phone's.
TEST_F(BankViewControllerTest, OnEveryDeviceTheAmountFieldsKeepTheDevicesSpaceBeforeTheirText)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto bank = openBank();
        ASSERT_TRUE(bank);
        for (const auto& field : {bank->txtFieldDeposit(), bank->txtFieldWithdraw()}) {
            ASSERT_TRUE(field && field->leftView());
            // The width expected is 20 on a tablet and 10 on a phone. The view mode below must be
            // Always, so that the space stays during editing too.
            EXPECT_EQ(field->leftView()->frame().width(), each.idiom == device::UserInterfaceIdiom::Pad ? 20 : 10);
            EXPECT_EQ(field->leftViewMode(), ui::TextFieldViewMode::Always);
        }
        // The screen of this device is released before the next window replaces the current one.
        bank.reset();
        advance(1.0);
        server.server().clearRequests();
    }
}

TEST_F(BankViewControllerTest, APictureOfTheBankForPeopleToLookAt)
{
    // Switched on before the bank opens, so that the screen is built with rendered pictures.
    useRenderedPictures();
    auto bank = openBank({{"cantidad_guardada", 2500000},
                          {"ingreso_minimo", 1000},
                          {"ingreso_maximo", 1000000},
                          {"retirar_maximo", 1000000}});
    ASSERT_TRUE(bank);
    bank->txtFieldDeposit()->setText("25000");
    advance(1.0);
    // No expectation is placed on the image. The test itself fails only if the bank does not open
    // properly.
    snapshot("bank.png");
}

} // namespace
