/*
 * Collects desktop promotions through the overlay that a PromotionButton opens, and checks what
 * the overlay and the button become afterwards. open() fills the fixture's button with a promotion
 * and presses it; accept() taps the overlay's button and waits for the request it sends. The
 * answer, queued beforehand, decides between a prize shown, a next promotion for the button, the
 * button hidden, or a retry. The one button is shared by the openings within a test, and once the
 * collection is settled the same accept button closes the overlay.
 */
#include "screens/market/PromotionOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/PromotionButton.h"
#include "server/Answer.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PromotionOverlayTest : public MarketScreenTest {
protected:
    void SetUp() override
    {
        useRenderedPictures();
        MarketScreenTest::SetUp();
        button = std::make_shared<PromotionButton>();
        button->setFrame({4, 215, 70, 62});
        // The button is built in code and not loaded from a nib, so awakeFromNib is called by
        // hand, after the frame is set and before the button joins the window.
        button->awakeFromNib();
        window->addSubview(button);
    }

    void TearDown() override
    {
        // The fixture lets go of its button before the base class takes down what the test ran on.
        button.reset();
        MarketScreenTest::TearDown();
    }

    void addTexts(Json& texts) override
    {
        texts["comun"]["recoger"] = "Collect";
        texts["comun"]["ver"] = "See";
    }

    static Json picturePromotion(int gift)
    {
        // gift goes to tipo, which picks the accept button's title: 3 gives "COLLECT" and 6 gives
        // "SEE". tipo_boton_escritorio stays 3, the kind read back from the button later.
        return {{"tipo_boton_escritorio", 3},
                {"tipo", gift},
                {"titulo", "Boots week"},
                {"descripcion", "Collect a pair of boots"},
                {"imagen", "promo_button.png"},
                {"imagen_overlay", "promo_overlay.png"}};
    }
    static Json boots()
    {
        return {{"id", 201}, {"nombre", "Speed boots"}, {"tipo", 2}, {"posicion", 4}, {"ataque", 40}, {"defensa", 0},
                {"partidos_valido", 5}};
    }

    // The button's promotion tapped: its overlay.
    std::shared_ptr<PromotionOverlay> open(int gift = 3)
    {
        button->fillWithDictionary(picturePromotion(gift));
        advance(1.0);
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        auto overlay = std::dynamic_pointer_cast<PromotionOverlay>(topOverlay());
        finishAnimations();
        return overlay;
    }

    void answer(const Json& collected) { server.server().enqueue(PromotionOverlay::kScript, standin::Answer::json(collected)); }

    void accept(const std::shared_ptr<PromotionOverlay>& overlay)
    {
        // The count before the tap makes the wait cover this request and not an earlier one. A
        // failed ASSERT here leaves accept() alone; the calling test goes on.
        const std::size_t before = server.server().requestsFor(PromotionOverlay::kScript).size();
        ASSERT_TRUE(tap(*overlay->btnAccept()));
        ASSERT_TRUE(waitForRequests(PromotionOverlay::kScript, before + 1));
        settle();
    }

    // Finds the first direct subview of type T in the prize area. Null means that kind of prize is
    // not shown, which tests use as a result in its own right.
    template <class T>
    static std::shared_ptr<T> prizeView(const PromotionOverlay& overlay)
    {
        for (const auto& subview : overlay.viewEquipment()->subviews())
            if (auto prize = std::dynamic_pointer_cast<T>(subview))
                return prize;
        return nullptr;
    }

    std::shared_ptr<PromotionButton> button;
};

// The labels with text under `view`, at any depth.
std::vector<std::shared_ptr<ui::Label>> textsIn(const ui::View& view)
{
    // Goes depth first, each label before the ones inside it. Hidden labels are included; labels
    // with empty text are not.
    std::vector<std::shared_ptr<ui::Label>> found;
    for (const auto& child : view.subviews()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(child); label && !label->text().empty())
            found.push_back(label);
        for (auto& inner : textsIn(*child))
            found.push_back(std::move(inner));
    }
    return found;
}

// Whether two views, both shown, cover a common part of the window.
bool overlaps(const ui::View& a, const ui::View& b)
{
    // The comparisons below are strict, so rectangles that share an edge do not overlap: with a
    // spanning x 0 to 10 and b 10 to 20, b's left 10 is not less than a's right 10. A view hidden
    // through its parent still counts as shown, as isHidden() is asked of the two views alone.
    if (a.isHidden() || b.isHidden())
        return false;
    const gfx::Rect ra = a.convertRectToView(a.bounds(), nullptr);
    const gfx::Rect rb = b.convertRectToView(b.bounds(), nullptr);
    return ra.x() < rb.maxX() && rb.x() < ra.maxX() && ra.y() < rb.maxY() && rb.y() < ra.maxY();
}

TEST_F(PromotionOverlayTest, APicturePromotionShowsItsTitleTextAndCollectButton)
{
    auto overlay = open(3);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->lblTitle()->text(), "Boots week");
    EXPECT_EQ(overlay->txtViewDescription()->text(), "Collect a pair of boots");
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "COLLECT");
    EXPECT_TRUE(overlay->imgMarker()->isHidden());
    EXPECT_TRUE(overlay->viewEquipment()->isHidden());
    EXPECT_FALSE(overlay->received());
    overlay->hide();
    advance(1.0);

    // The second opening refills the same button, so the first overlay is hidden and given time to
    // go first.
    auto special = open(6);
    ASSERT_TRUE(special);
    EXPECT_EQ(special->btnAccept()->currentTitle(), "SEE");
}

TEST_F(PromotionOverlayTest, CollectingShowsTheItemAndHandsTheNextPromotionToTheButton)
{
    // One answer feeds two views: premio goes to the overlay, promo to the button, whose kind
    // changes from 3 to kShieldsOffer.
    answer({{"status", 0},
            {"premio", {{"tipo", 3}, {"datos", boots()}}},
            {"promo", {{"tipo_boton_escritorio", 1}, {"countdown", 600}}}});
    auto overlay = open(3);
    ASSERT_TRUE(button->animating());
    accept(overlay);
    EXPECT_TRUE(overlay->received());
    EXPECT_FALSE(overlay->imgMarker()->isHidden());
    EXPECT_FALSE(overlay->viewEquipment()->isHidden());
    auto item = prizeView<BonusEquipmtBoostView>(*overlay);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->lblName()->text(), "Speed boots");
    EXPECT_EQ(overlay->txtViewDescription()->text(), "");
    EXPECT_FALSE(overlay->imgGiftBox()->image());
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "ACCEPT");
    // The button shows the shields offer now, without floating.
    EXPECT_EQ(button->desktopButtonType(), PromotionButton::kShieldsOffer);
    EXPECT_FALSE(button->animating());
    EXPECT_FALSE(button->isHidden());

    // Accept again closes; the promotion was collected once.
    ASSERT_TRUE(tapAgain(*overlay->btnAccept()));
    EXPECT_FALSE(overlay->isShowing());
    settle();
    EXPECT_EQ(server.server().requestsFor(PromotionOverlay::kScript).size(), 1u);
}

TEST_F(PromotionOverlayTest, TwoQuickTapsOnCollectCollectOnceAndLeaveThePanelOpenOnItsPrize)
{
    // The second answer is there to be left unused. If the second tap sent a request, this refusal
    // would be its answer.
    answer({{"status", 0}, {"premio", {{"tipo", 3}, {"datos", boots()}}}});
    answer({{"status", 1}, {"mensaje", "Already collected"}});
    auto overlay = open(3);
    ASSERT_TRUE(doubleTapCentre(*window, *overlay->btnAccept()));
    ASSERT_TRUE(waitForRequestsHandled());

    EXPECT_EQ(server.server().requestsFor(PromotionOverlay::kScript).size(), 1u);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(prizeView<BonusEquipmtBoostView>(*overlay));
}

TEST_F(PromotionOverlayTest, EachPrizeKindShowsItsView)
{
    struct Case {
        Json prize;
        bool marker, equipment, shieldCash, item;
        const char* text;
    };
    // An amount (1 and 2) and an item (4) show the tick and the prize area. Kind 5 has neither
    // amount nor item and shows the tick alone; kind 6 shows no tick and puts its own texto in the
    // description, which is emptied for the others.
    const Case cases[] = {
        {{{"tipo", 1}, {"cantidad", 50}}, true, true, true, false, ""},
        {{{"tipo", 2}, {"cantidad", 25000}}, true, true, true, false, ""},
        {{{"tipo", 4}, {"datos", boots()}}, true, true, false, true, ""},
        {{{"tipo", 6}, {"datos", {{"texto", "You are in the draw"}, {"imagen", "promo_special.png"}}}},
         false, false, false, false, "You are in the draw"},
        {{{"tipo", 5}}, true, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize.dump());
        answer({{"status", 0}, {"premio", c.prize}});
        auto overlay = open(3);
        accept(overlay);
        EXPECT_EQ(!overlay->imgMarker()->isHidden(), c.marker);
        EXPECT_EQ(!overlay->viewEquipment()->isHidden(), c.equipment);
        // The tick leaves the prize's texts (the item's name, the amount)
        // readable.
        for (const auto& text : textsIn(*overlay->viewEquipment()))
            EXPECT_FALSE(overlaps(*overlay->imgMarker(), *text)) << text->text();
        auto amount = prizeView<BonusShieldCash>(*overlay);
        EXPECT_EQ(bool(amount), c.shieldCash);
        if (amount) {
            EXPECT_EQ(amount->lblShieldCash()->textColor(), gfx::Color::whiteColor());
        }
        EXPECT_EQ(bool(prizeView<BonusEquipmtBoostView>(*overlay)), c.item);
        EXPECT_EQ(overlay->txtViewDescription()->text(), c.text);
        overlay->hide();
        advance(1.0);
    }
}

// On every device the panel fills its screen's share, and the collected
// item is drawn at the panel's measures, inside it and clear of the tick.
TEST_F(PromotionOverlayTest, OnEveryDeviceTheCollectedItemFillsItsPlaceInsideThePanel)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The fixture's window is handed over too, since the button that opens the overlay sits in
        // it.
        becomeDevice(each, *window);
        answer({{"status", 0}, {"premio", {{"tipo", 4}, {"datos", boots()}}}});
        auto overlay = open(3);
        const auto& panel = overlay->contentView();
        // The panel takes most of the screen's width, not a phone's on a tablet.
        EXPECT_GE(panel->frame().width(), each.screen.width() * 0.7);
        accept(overlay);
        auto item = prizeView<BonusEquipmtBoostView>(*overlay);
        ASSERT_TRUE(item);
        // Place, item and panel are converted to window coordinates, since they sit in different
        // parents and their own frames could not be compared.
        const gfx::Rect place = overlay->viewEquipment()->convertRectToView(overlay->viewEquipment()->bounds(), nullptr);
        const gfx::Rect drawn = item->convertRectToView(item->bounds(), nullptr);
        EXPECT_NEAR(drawn.width(), place.width(), 1) << "the item fills its place's width";
        const gfx::Rect onPanel = panel->convertRectToView(panel->bounds(), nullptr);
        EXPECT_GE(drawn.minX(), onPanel.minX());
        EXPECT_LE(drawn.maxX(), onPanel.maxX());
        EXPECT_LE(drawn.maxY(), onPanel.maxY());
        for (const auto& text : textsIn(*item))
            EXPECT_FALSE(overlaps(*overlay->imgMarker(), *text)) << text->text();
        // The accept button, now closing, takes its tap on the panel.
        ASSERT_TRUE(tapAgain(*overlay->btnAccept()));
        EXPECT_FALSE(overlay->isShowing());
        advance(1.0);
    }
    becomeDevice(everyDevice()[0]);
}

TEST_F(PromotionOverlayTest, ASuccessWithoutPrizeOrNextPromotionHidesTheButton)
{
    // 99 counts as a success like 0. With no premio nothing is added to the prize area, and with
    // no promo the button has nothing to show next and hides.
    answer({{"status", 99}});
    auto overlay = open(3);
    accept(overlay);
    EXPECT_TRUE(overlay->received());
    EXPECT_TRUE(overlay->viewEquipment()->subviews().empty());
    EXPECT_TRUE(button->isHidden()) << "the ended promotion leaves the home";
    // Three seconds more show that no delayed animation starts on the hidden button.
    advance(3.0);
    EXPECT_FALSE(button->animating());
}

TEST_F(PromotionOverlayTest, AnotherStatusCollectsNothingAndLeavesTheButtonAlone)
{
    // A prize in the answer does not count under status 601: the tick, the prize area and the
    // description stay as they were.
    answer({{"status", 601}, {"premio", {{"tipo", 1}, {"cantidad", 50}}}});
    auto overlay = open(3);
    accept(overlay);
    EXPECT_TRUE(overlay->imgMarker()->isHidden());
    EXPECT_TRUE(overlay->viewEquipment()->isHidden());
    EXPECT_EQ(overlay->txtViewDescription()->text(), "Collect a pair of boots");
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->desktopButtonType(), 3);
    EXPECT_TRUE(button->animating());
    ASSERT_TRUE(tapAgain(*overlay->btnAccept()));
    EXPECT_FALSE(overlay->isShowing()) << "accept only closes now";
}

TEST_F(PromotionOverlayTest, AStoppedAnswerKeepsTheOverlayReadyToCollectAgain)
{
    // Status 1 with a message differs from 601 above: the promotion is not marked as received, and
    // accept sends the request again where after 601 it would close.
    answer({{"status", 1}, {"mensaje", "Promotion over"}});
    answer({{"status", 0}, {"premio", {{"tipo", 1}, {"cantidad", 50}}}});
    auto overlay = open(3);
    accept(overlay);
    EXPECT_FALSE(overlay->received());
    closeMessages();
    accept(overlay);
    EXPECT_TRUE(overlay->received());
    EXPECT_TRUE(prizeView<BonusShieldCash>(*overlay));
}

TEST_F(PromotionOverlayTest, PictureOfACollectedPromotion)
{
    answer({{"status", 0}, {"premio", {{"tipo", 3}, {"datos", boots()}}}});
    auto overlay = open(3);
    accept(overlay);
    advance(1.0);
    snapshot("promotion_collected.png");
}

} // namespace
