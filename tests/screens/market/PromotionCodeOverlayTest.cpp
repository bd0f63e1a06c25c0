/*
 * Drives the promotion code panel through its two steps against a scripted server: "validar"
 * checks the typed code and shows its prize, then "recoger" collects it with the same code. A test
 * queues the answers first, opens the panel, types, and calls accept(), which presses the button
 * and returns the form the server received. The cases cover quick double taps, refusals that must
 * leave the code editable, the answers that close the panel and record the shields won, and the
 * panel's place above the keyboard on several devices.
 */
#include "screens/market/PromotionCodeOverlay.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "server/Answer.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PromotionCodeOverlayTest : public MarketScreenTest {
protected:
    void SetUp() override
    {
        useRenderedPictures();
        MarketScreenTest::SetUp();
    }

    // The button's titles are expected in capitals, "VALIDATE" and "COLLECT", though the texts are
    // given here as "Validate" and "Collect": the upper-casing happens after the lookup.
    void addTexts(Json& texts) override
    {
        texts["promociones"] = {{"codigos_promocionales", "Promotion codes"},
                                {"introducir_cod", "Type your code"},
                                {"validar", "Validate"}};
        texts["comun"]["recoger"] = "Collect";
    }

    static Json boots()
    {
        return {{"id", 201}, {"nombre", "Speed boots"}, {"tipo", 2}, {"posicion", 4}, {"ataque", 40}, {"defensa", 0},
                {"partidos_valido", 5}};
    }
    // The shape the panel reads a prize from: status 0 with the prize under datos.premio. An
    // answer with status 0 but no datos does not move the panel to its second step.
    static Json validated(const Json& prize) { return {{"status", 0}, {"datos", {{"premio", prize}}}}; }

    std::shared_ptr<PromotionCodeOverlay> open()
    {
        auto overlay = PromotionCodeOverlay::make();
        overlay->show();
        finishAnimations();
        return overlay;
    }

    // Focuses the field, inserts and lets go of the focus, so that the keyboard is down again
    // before the accept button is tapped. insertText adds to what the field holds; to replace a
    // code a test uses setText.
    void type(const PromotionCodeOverlay& overlay, const std::string& code)
    {
        overlay.txtField()->becomeFirstResponder();
        overlay.txtField()->insertText(code);
        overlay.txtField()->resignFirstResponder();
        advance(0.5);
    }

    void enqueue(const std::string& op, const Json& answer)
    {
        server.server().enqueue(PromotionCodeOverlay::kScript, op, standin::Answer::json(answer));
    }

    // Accept pressed: the form the server received.
    std::map<std::string, std::string> accept(const PromotionCodeOverlay& overlay)
    {
        // Counted before the tap, since earlier steps may have sent requests to the same script:
        // the collection after one validation waits for 2, not for 1, which would be met at once.
        const std::size_t before = server.server().requestsFor(PromotionCodeOverlay::kScript).size();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, so it cannot be used
        // in a function that returns the form.
        EXPECT_TRUE(tapAgain(*overlay.btnAccept()));
        EXPECT_TRUE(waitForRequests(PromotionCodeOverlay::kScript, before + 1));
        settle();
        return lastForm(PromotionCodeOverlay::kScript);
    }
};

TEST_F(PromotionCodeOverlayTest, AValidatedCodeShowsItsPrizeAndIsCollectedWithTheSameText)
{
    // The space, &, = and % all have a meaning in a form body. Sent unescaped, the code would
    // arrive cut at the & and x would look like a field of its own.
    const std::string code = "KOLV 50&x=1%";
    enqueue("validar", validated({{"tipo", 3}, {"datos", boots()}}));
    enqueue("recoger", {{"status", 0}, {"estado", 0}});
    auto overlay = open();
    EXPECT_EQ(overlay->step(), PromotionCodeOverlay::kStepEnterCode);
    EXPECT_EQ(overlay->txtTitle()->text(), "Promotion codes");
    EXPECT_EQ(overlay->txtCode()->text(), "Type your code");
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "VALIDATE");
    type(*overlay, code);

    auto form = accept(*overlay);
    EXPECT_EQ(form.at("op"), "validar");
    EXPECT_EQ(form.at("codigo"), code);
    EXPECT_EQ(overlay->step(), PromotionCodeOverlay::kStepCollect);
    EXPECT_TRUE(overlay->txtCode()->isHidden());
    EXPECT_TRUE(overlay->txtField()->isHidden());
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "COLLECT");
    ASSERT_EQ(overlay->containerBonusView()->subviews().size(), 1u);
    auto item = std::dynamic_pointer_cast<BonusEquipmtBoostView>(overlay->containerBonusView()->subviews()[0]);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->lblName()->text(), "Speed boots");

    form = accept(*overlay);
    EXPECT_EQ(form.at("op"), "recoger");
    EXPECT_EQ(form.at("codigo"), code);
    EXPECT_FALSE(overlay->isShowing());
}

// Each step's button tapped twice quickly sends its request once: the
// validation's second answer, read as the collection's, closed the panel
// with the prize never collected.
TEST_F(PromotionCodeOverlayTest, TwoQuickTapsOnEachStepSendItOnce)
{
    // Two answers are queued for each operation so that a repeated request would be answered too.
    // The test then fails on its counts and on the panel's state instead of on a missing answer.
    enqueue("validar", validated({{"tipo", 1}, {"cantidad", 50}}));
    enqueue("validar", validated({{"tipo", 1}, {"cantidad", 50}}));
    enqueue("recoger", {{"status", 0}, {"estado", 0}});
    enqueue("recoger", {{"status", 0}, {"estado", 3}});
    auto overlay = open();
    type(*overlay, "GIFT50");

    ASSERT_TRUE(doubleTapCentre(*window, *overlay->btnAccept()));
    ASSERT_TRUE(waitForRequestsHandled());
    EXPECT_EQ(server.server().requestsFor(PromotionCodeOverlay::kScript).size(), 1u);
    EXPECT_EQ(overlay->step(), PromotionCodeOverlay::kStepCollect);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(designEvents().empty());

    // Waiting past the tap interval makes the next two taps a sequence of their own. Sooner, they
    // could count as the third and fourth taps of the first one.
    advance(ui::Window::kTapSequenceInterval + 0.05); // the player's next double tap
    ASSERT_TRUE(doubleTapCentre(*window, *overlay->btnAccept()));
    ASSERT_TRUE(waitForRequestsHandled());
    EXPECT_EQ(server.server().requestsFor(PromotionCodeOverlay::kScript).size(), 2u);
    EXPECT_EQ(lastForm(PromotionCodeOverlay::kScript).at("op"), "recoger");
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(designEvents(), std::vector<std::string>{"Shields:PromotionCode=50"});
}

TEST_F(PromotionCodeOverlayTest, OnlyACollectedCodeClosesAndRecordsItsShieldsOrCash)
{
    struct Case {
        Json collected;
        bool closes;
    };
    // The collection counts as done with estado 0, 99 or no estado at all; estado 3 leaves the
    // panel open with nothing recorded. status is 0 in the four cases, so estado alone decides
    // here.
    const Case cases[] = {
        {{{"status", 0}, {"estado", 0}}, true},
        {{{"status", 0}, {"estado", 99}}, true},
        {{{"status", 0}}, true},
        {{{"status", 0}, {"estado", 3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected.dump());
        analytics = std::make_shared<services::LocalGameAnalytics>();
        // A new recorder for each case: the shields recorded by the case before would otherwise
        // still be in designEvents().
        base::Installed<services::GameAnalytics>::replace(analytics);
        enqueue("validar", validated({{"tipo", 1}, {"cantidad", 50}}));
        enqueue("recoger", c.collected);
        auto overlay = open();
        type(*overlay, "GIFT50");
        accept(*overlay);
        auto amount = std::dynamic_pointer_cast<BonusShieldCash>(overlay->containerBonusView()->subviews().at(0));
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->lblShieldCash()->textColor(), gfx::Color::whiteColor());
        EXPECT_TRUE(designEvents().empty()) << "nothing is won by validating";
        accept(*overlay);
        EXPECT_EQ(overlay->isShowing(), !c.closes);
        EXPECT_EQ(designEvents(), c.closes ? std::vector<std::string>{"Shields:PromotionCode=50"}
                                           : std::vector<std::string>{});
        if (c.closes)
            continue;
        // Still in step 2: accept sends the collection again.
        enqueue("recoger", {{"status", 0}, {"estado", 0}});
        EXPECT_EQ(accept(*overlay).at("op"), "recoger");
        EXPECT_FALSE(overlay->isShowing());
        EXPECT_EQ(designEvents(), std::vector<std::string>{"Shields:PromotionCode=50"});
        advance(1.0);
    }
}

// Three validations in a row: refused with a message, accepted without a prize, accepted with one.
// The first two must leave step 1 as it was, with the field visible and no prize view added.
TEST_F(PromotionCodeOverlayTest, ARefusedOrEmptyValidationKeepsTheCodeForCorrecting)
{
    enqueue("validar", {{"status", 1}, {"mensaje", "Unknown code"}});
    enqueue("validar", {{"status", 0}});
    enqueue("validar", {{"status", 0}, {"datos", {{"premio", {{"tipo", 2}, {"cantidad", 1000}}}}}});
    auto overlay = open();
    type(*overlay, "WRONG");
    accept(*overlay);
    EXPECT_EQ(overlay->step(), PromotionCodeOverlay::kStepEnterCode);
    // The refusal is shown as a message over the panel and must go before accept can be tapped
    // again.
    closeMessages();
    accept(*overlay);
    EXPECT_EQ(overlay->step(), PromotionCodeOverlay::kStepEnterCode);
    EXPECT_FALSE(overlay->txtField()->isHidden());
    EXPECT_TRUE(overlay->containerBonusView()->subviews().empty());
    overlay->txtField()->setText("RIGHT");
    EXPECT_EQ(accept(*overlay).at("codigo"), "RIGHT");
    EXPECT_EQ(overlay->step(), PromotionCodeOverlay::kStepCollect);
}

TEST_F(PromotionCodeOverlayTest, TheOverlayRisesOverTheKeyboardWhileTheCodeIsTyped)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const double shift = each.idiom == device::UserInterfaceIdiom::Pad ? PromotionCodeOverlay::kKeyboardShiftTablet
                                                                          : PromotionCodeOverlay::kKeyboardShiftPhone;
        auto overlay = open();
        // The panel's top before the keyboard comes limits the rise. The shift is a negative y, so
        // the larger of it and -panelTop is the smaller move: a shift of -100 with the panel at 60
        // gives max(-100, -60) = -60, which puts the panel's top at 0.
        const double panelTop = overlay->contentView()->frame().minY();
        overlay->txtField()->becomeFirstResponder();
        advance(0.5);
        // The whole shift where the panel has room above it; on the short
        // phone only up to the screen's top.
        EXPECT_DOUBLE_EQ(overlay->frame().y(), std::max(shift, -panelTop));
        EXPECT_DOUBLE_EQ(overlay->frame().x(), 0);
        if (each.screen.height() > 480)
            EXPECT_DOUBLE_EQ(overlay->frame().y(), shift);
        // The code being typed stays in sight, above the keyboard, and the
        // panel's title and close cross stay on the screen.
        const auto& field = overlay->txtField();
        // A null view converts to window coordinates, the ones the keyboard's frame is compared
        // in; the overlay's own shift is included this way.
        const gfx::Rect typed = field->convertRectToView(field->bounds(), nullptr);
        EXPECT_GE(typed.minY(), 0);
        EXPECT_LE(typed.maxY(), ui::Keyboard::frame().minY());
        const auto& panel = overlay->contentView();
        const gfx::Rect top = panel->convertRectToView(panel->bounds(), nullptr);
        EXPECT_GE(top.minY(), 0);
        const gfx::Rect title = overlay->txtTitle()->convertRectToView(overlay->txtTitle()->bounds(), nullptr);
        EXPECT_GE(title.minY(), 0);
        const gfx::Rect accept = overlay->btnAccept()->convertRectToView(overlay->btnAccept()->bounds(), nullptr);
        EXPECT_LE(accept.maxY(), ui::Keyboard::frame().minY()) << "the accept button is under the keyboard";
        // The return key is simulated by calling the delegate method directly. It drops the
        // keyboard, and the overlay must come back to y 0.
        EXPECT_TRUE(overlay->textFieldShouldReturn(*overlay->txtField()));
        advance(0.5);
        EXPECT_FALSE(overlay->txtField()->isFirstResponder());
        EXPECT_DOUBLE_EQ(overlay->frame().y(), 0);
        overlay->hide();
        advance(1.0);
    }
    becomeDevice(everyDevice()[0]);
}

// The code typed and VALIDATE tapped with the keyboard still up, the normal
// way to use it: a refusal comes with the keyboard down and is accepted
// through its own button, on the phones, where the keyboard would stand
// over it.
TEST_F(PromotionCodeOverlayTest, ARefusalOfACodeValidatedWithTheKeyboardUpIsAcceptedThroughItsButton)
{
    for (const DeviceCase& each : everyDevice()) {
        if (each.idiom != device::UserInterfaceIdiom::Phone)
            continue;
        SCOPED_TRACE(each.name);
        // The key window for each phone becomes the fixture's window, and the keyboard panel is
        // then looked for there.
        window = keyWindowOn(each);
        enqueue("validar", {{"status", 1}, {"mensaje", "Ese código no es válido."}});
        auto overlay = open();
        ASSERT_TRUE(tap(*overlay->txtField()));
        advance(0.5);
        ASSERT_TRUE(window->keyboardPanel());
        overlay->txtField()->insertText("WRONG");

        // type() is not used here because it would lower the keyboard first. accept() taps with
        // the keyboard still showing.
        EXPECT_EQ(accept(*overlay).at("codigo"), "WRONG");
        auto refusal = lastMessage();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(lastMessageText(), "Ese código no es válido.");
        EXPECT_FALSE(window->keyboardPanel());
        finishAnimations();
        EXPECT_TRUE(tap(*refusal->btnAccept()));
        EXPECT_FALSE(refusal->isShowing());
        EXPECT_TRUE(overlay->isShowing());
        EXPECT_EQ(overlay->txtField()->text(), "WRONG") << "kept for correcting";
        overlay->hide();
        advance(1.0);
    }
    becomeDevice(everyDevice()[0]);
}

TEST_F(PromotionCodeOverlayTest, PictureOfAValidatedCode)
{
    enqueue("validar", validated({{"tipo", 4}, {"datos", boots()}}));
    auto overlay = open();
    type(*overlay, "BOOTS");
    accept(*overlay);
    advance(1.0);
    snapshot("promotion_code_step2.png");
}

} // namespace
