/*
 * Checks the desktop button that advertises a promotion: its face, its floating on the manual
 * clock, the panel a tap opens and the countdown of its offer. Each test feeds the button JSON
 * from promo(), moves the clock and reads the button's state. Navigator hooks do not open anything
 * but write one line per call into `opened`, so a tap is judged by comparing text. Floating starts
 * only after a delay, so a test that wants to see it must first let that delay pass.
 */
#include "screens/framework/PromotionButton.h"

#include "Managers/UserManager.h"
#include "platform/base/Paths.h"
#include "platform/ui/Layer.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "screens/framework/Navigator.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class PromotionButtonTest : public OverlayTest {
protected:
    const gfx::Rect kPlace{20, 0, 70, 62};

    void SetUp() override
    {
        // The faces are compared by the pictures loaded.
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
        OverlayTest::SetUp();
        UserManager::sharedManager().setIdTeam(7);
        TestNavigator& openers = TestNavigator::install();
        // Records kind, seconds left and title, such as "offer:1:590:Title 1". It returns a null
        // overlay, so nothing covers the button for the next tap.
        openers.missionOverlay = [this](const Json& panel, int countdown, int type) {
            opened.push_back("offer:" + std::to_string(type) + ":" + std::to_string(countdown) + ":" +
                             panel.value("titulo", ""));
            return std::shared_ptr<ScreenOverlay>();
        };
        TestNavigator& market = TestNavigator::install();
        market.buyShields = [this](int type) { opened.push_back("store:" + std::to_string(type)); };
        market.promotion = [this](const Navigator::PromotionPanel& panel) {
            opened.push_back("promotion:" + panel.title + ":" + panel.description + ":" + panel.imageName + ":" +
                             std::to_string(panel.giftType));
            caller = panel.caller;
        };
        TestNavigator& league = TestNavigator::install();
        league.prizeLeague = 
            [this](const Json& ranking) { opened.push_back("ranking:" + std::to_string(ranking.size())); };

        button = std::make_shared<PromotionButton>();
        // The button is built by hand, so it gets its frame first and then the call that loading
        // from a nib would make.
        button->setFrame(kPlace);
        button->awakeFromNib();
        root->addSubview(button);
    }

    void TearDown() override
    {
        button.reset();
        OverlayTest::TearDown();
        base::setResourcesDirectory({});
    }

    // Two types live side by side here: "tipo_boton_escritorio" is the button's kind, while "tipo"
    // is the gift. The tests rely on the fixed countdown of 600 and offer 3.
    static Json promo(int type, int gift = 0)
    {
        return {{"tipo_boton_escritorio", type}, {"countdown", 600}, {"oferta", 3}, {"tipo", gift},
                {"titulo", "Title " + std::to_string(type)}, {"descripcion", "Text"}, {"imagen_overlay", "big.png"}};
    }

    double restY() const { return kPlace.y() + kPlace.height() / 2; }
    // Positive means up, because y grows downwards: the centre rests at 0 + 62 / 2 = 31, so a
    // centre at 1 is a lift of 30.
    double lift() const { return restY() - button->center().y; }

    std::shared_ptr<PromotionButton> button;
    std::vector<std::string> opened;
    // Weak, so the fixture does not keep the button alive through it.
    std::weak_ptr<PromotionDelegate> caller;
};

TEST_F(PromotionButtonTest, EachKindDrawsItsFaceAndOnlyPicturePromotionsFloat)
{
    struct Case {
        Json promo;
        const char* face; // nullptr: no picture until the content network's
        bool floats;
    };
    Json league = promo(6);
    league["premios"] = Json::array({{{"premio", {{"tipo", 2}, {"cantidad", 10}}}}});
    // The order counts: the league comes right after a floating promotion, so its round also shows
    // that the floating ends.
    const Case cases[] = {
        {promo(1), "home_shieldoferta.png", false},
        {promo(2), "home_cashoferta.png", false},
        {promo(3, 3), nullptr, true},
        {promo(4, 6), nullptr, true},
        {league, "prizeleague_cash.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.promo.dump());
        button->fillWithDictionary(c.promo);
        // Before the delay is over no kind floats, and the check on floating would say nothing.
        advance(PromotionButton::kBeginDelay + 0.1);
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(button->desktopButtonType(), c.promo["tipo_boton_escritorio"].get<int>());
        EXPECT_EQ(button->dictPromo(), c.promo);
        EXPECT_EQ(button->offer(), 3);
        EXPECT_EQ(button->currentBackgroundImage(), c.face ? gfx::Image::named(c.face) : nullptr);
        EXPECT_EQ(button->animating(), c.floats);
    }
    // A kind it does not know leaves the face and the floating as they were.
    button->fillWithDictionary(promo(1));
    button->fillWithDictionary(promo(5));
    EXPECT_EQ(button->desktopButtonType(), 5);
    EXPECT_EQ(button->currentBackgroundImage(), gfx::Image::named("home_shieldoferta.png"));

    // An empty prize league keeps the previous face.
    league["premios"] = Json::array();
    button->fillWithDictionary(league);
    EXPECT_EQ(button->currentBackgroundImage(), gfx::Image::named("home_shieldoferta.png"));

    button->fillWithDictionary(nullptr);
    EXPECT_TRUE(button->isHidden());
}

TEST_F(PromotionButtonTest, APicturePromotionBouncesThirtyFifteenAndTenPointsThenRests)
{
    button->fillWithDictionary(promo(3, 3));
    EXPECT_EQ(button->titlePromo(), "Title 3");
    EXPECT_EQ(button->descPromo(), "Text");
    EXPECT_EQ(button->bigImageName(), "big.png");
    EXPECT_EQ(button->giftType(), 3);
    advance(PromotionButton::kBeginDelay);
    ASSERT_TRUE(button->animating());
    // Each move's end place, sampled mid-move: up 30 (0.3 s), down, up 15
    // (0.15 s), down, up 10 (0.1 s), down, a 1.5 s rest, then again.
    struct Sample {
        double at, lift;
    };
    // Counted from the first move, the moves end at 0.3, 0.6, 0.75, 0.9, 1.0 and 1.1 s, and the
    // rest at 2.6 s. So 2.0 falls in the rest and 2.70 in the next rise. The full 30 is already
    // read at 0.15 because the centre holds the place a move is heading for while the layer
    // animates towards it.
    const Sample samples[] = {{0.15, 30}, {0.45, 0},  {0.69, 15}, {0.85, 0},
                              {0.98, 10}, {1.09, 0},  {2.0, 0},   {2.70, 30}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(lift(), s.lift, 1e-9);
    }
    EXPECT_TRUE(button->layer()->animationForKey("position"));
    // This brings the clock to 2.9 s, where the second bounce's first move, begun at 2.6, has run
    // its 0.3 s. The step is 1 again and does not go on from the first bounce.
    advance(0.2);
    EXPECT_EQ(button->stepAnimation(), 1);
}

TEST_F(PromotionButtonTest, AnOfferStopsTheFloatingAndCancelsItsPendingMoves)
{
    // Stopped before it began.
    button->fillWithDictionary(promo(3, 3));
    button->fillWithDictionary(promo(1));
    advance(3.0);
    EXPECT_FALSE(button->animating());
    EXPECT_EQ(button->frame(), kPlace);

    // Stopped mid-move and during the rest: back in place, for good.
    for (double after : {0.1, 0.35, 1.5}) {
        SCOPED_TRACE(after);
        button->fillWithDictionary(promo(4, 3));
        advance(PromotionButton::kBeginDelay + after);
        button->promotionReceived(promo(2));
        EXPECT_FALSE(button->animating());
        EXPECT_EQ(button->frame(), kPlace);
        EXPECT_FALSE(button->layer()->animationForKey("position"));
        // Longer than a whole round of 2.6 s, so a move left pending would have shown itself by
        // now.
        advance(3.0);
        EXPECT_EQ(button->frame(), kPlace);
        EXPECT_EQ(button->desktopButtonType(), 2);
    }
}

TEST_F(PromotionButtonTest, WithoutANextPromotionTheButtonHidesAndStopsAfterItsMove)
{
    button->fillWithDictionary(promo(3, 3));
    advance(PromotionButton::kBeginDelay + 0.1);
    // Unlike an offer, a missing promotion does not cut the move short: the button is hidden at
    // once, but it is only marked to stop.
    button->promotionReceived(nullptr);
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(button->shouldStop());
    advance(3.0);
    EXPECT_FALSE(button->animating());
    EXPECT_NEAR(lift(), 0, 1e-9) << "the bounce under way ends where it started";

    // Hidden before its floating began: it stays hidden.
    button->fillWithDictionary(promo(3, 3));
    button->promotionReceived(nullptr);
    advance(1.0);
    EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(button->animating());
}

TEST_F(PromotionButtonTest, ATapOpensThePanelOfTheKind)
{
    struct Case {
        Json promo;
        std::string opened;
    };
    Json league = promo(6);
    league["premios"] = Json::array({{{"premio", {{"tipo", 1}}}}, {{"premio", {{"tipo", 2}}}}});
    // The ranking line ends in the number of prizes, two here. For the picture kinds 3 and 4 the
    // gift decides: 1 and 2 lead to the store, 3 and 6 to the promotion panel.
    const Case cases[] = {
        {league, "ranking:2"},
        {promo(1), "offer:1:590:Title 1"},
        {promo(2), "offer:2:590:Title 2"},
        {promo(3, 1), "store:1"},
        {promo(4, 2), "store:2"},
        {promo(3, 3), "promotion:Title 3:Text:big.png:3"},
        {promo(4, 6), "promotion:Title 4:Text:big.png:6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        opened.clear();
        button->fillWithDictionary(c.promo);
        // Ten whole seconds of the 600 are used up after 10.5 s, which gives the 590 in the offer
        // lines.
        advance(10.5);
        EXPECT_TRUE(tap(*button));
        // The whole list is compared, so a tap that opened a second panel would fail as well.
        EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    }
    // Set by the promotion hook alone, which is why the last case has to be one that opens that
    // panel.
    EXPECT_EQ(caller.lock(), std::static_pointer_cast<PromotionDelegate>(button)) << "the overlay reports back";
}

TEST_F(PromotionButtonTest, TheOfferCountsDownFromItsReading)
{
    EXPECT_EQ(button->offerCountdownTime(), 0) << "no offer yet";
    EXPECT_EQ(button->desktopButtonType(), PromotionButton::kPicturePromotion);
    button->fillWithDictionary(promo(1));
    EXPECT_EQ(button->offerCountdownTime(), 600);
    // Only whole seconds count: 0.9 s still reads 600, and 100.1 s in all reads 500. At 800.1 s
    // the result is -200, so the countdown runs on below zero and a caller has to expect negative
    // values.
    advance(0.9);
    EXPECT_EQ(button->offerCountdownTime(), 600);
    advance(99.2);
    EXPECT_EQ(button->offerCountdownTime(), 500);
    advance(700);
    EXPECT_EQ(button->offerCountdownTime(), -200);
}

} // namespace
