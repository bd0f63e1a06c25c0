/*
 * Drives the squad's footballer card as the app would and reads back the pictures, texts and
 * colours it then shows. The tests build a footballer from a server-style dictionary, fill a card
 * with it and, where the shirt or face matters, ask it to load those afterwards. From then on the
 * card follows its footballer by itself, so several tests change the footballer and look at the
 * card without filling it again. The touch tests run on a clock moved by hand: a tap waits before
 * it reaches the holder, and nothing arrives until the clock is advanced.
 */
#include "screens/squad/FootballerCardView.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/squad/FootballerCardAlign.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// Adds to the shared card fixture a small card to fill and a base dictionary, which the tests
// change in single fields to get the footballer they need.
class FootballerCardViewTest : public CardTest {
protected:
    std::shared_ptr<FootballerCardView> card(bool mini = false)
    {
        // The mini flag is set before the caller can fill the card, because filling is what
        // chooses between names such as card_lvl4.png and card_lvl4_mini.png.
        auto made = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
        made->setIsMini(mini);
        return made;
    }

    // The current and the improved values all differ (attack 61 against 66, defence 74 against 80,
    // range 2 against 3), so an expectation shows which set the card drew. There is no improved
    // level in the dictionary: the tests expect the current 4 plus one.
    static Json defender(int playing)
    {
        return {{"id", "40"}, {"id_jugador", 400}, {"nombre", "Iker"}, {"posicion", 2}, {"id_equipo_real", 3},
            {"ataque", 61}, {"defensa", 74}, {"nivel", 4}, {"rango", 2}, {"nuevo_rango", 3}, {"nuevo_ataque", 66},
            {"nueva_defensa", 80}, {"convocado", playing}, {"clausula", 1500}};
    }
};

TEST_F(FootballerCardViewTest, ThePlayingStateChoosesTheMarkAndAnImprovementShowsWhatItWillGive)
{
    struct Case {
        int playing;
        bool mini;
        const char *mark, *level, *range, *attack, *defense, *levelBadge, *rangeBadge;
        bool green;
    };
    // States 1, 3 and 4 have a mark of their own, while 0 and 2 leave it empty. State 3 alone
    // switches the card to the improved values and to green: level 5, range 3, attack 66 and
    // defence 80 in place of 4, 2, 61 and 74.
    for (const Case& c : {
             Case{1, false, "card_aligned.png", "4", "2", "61", "74", "card_lvl4.png", "card_r2.png", false},
             Case{1, true, "card_aligned_mini.png", "4", "2", "61", "74", "card_lvl4_mini.png", "card_r2_mini.png",
                 false},
             Case{2, false, "", "4", "2", "61", "74", "card_lvl4.png", "card_r2.png", false}, // bench: no mark
             Case{0, true, "", "4", "2", "61", "74", "card_lvl4_mini.png", "card_r2_mini.png", false},
             Case{3, false, "card_leveling.png", "5", "3", "66", "80", "card_lvl5.png", "card_r3.png", true},
             Case{4, true, "card_training_mini.png", "4", "2", "61", "74", "card_lvl4_mini.png", "card_r2_mini.png",
                 false},
         }) {
        SCOPED_TRACE("playing " + std::to_string(c.playing) + (c.mini ? " mini" : ""));
        auto shown = card(c.mini);
        shown->fillWithFootballer(footballer(defender(c.playing)));
        EXPECT_EQ(pictureOf(shown->imgAligned()), c.mark);
        // A layout may lack the level label. The comparison then holds by itself, and the level
        // badge checked below still tells which level was drawn.
        EXPECT_EQ(shown->lblLevel() ? shown->lblLevel()->text() : c.level, c.level);
        EXPECT_EQ(shown->lblAttack()->text(), c.attack);
        EXPECT_EQ(shown->lblDefense()->text(), c.defense);
        EXPECT_EQ(pictureOf(shown->imgLevel()), c.levelBadge);
        EXPECT_EQ(pictureOf(shown->imgBackgroundRange()), c.rangeBadge);
        EXPECT_EQ(pictureOf(shown->imgBackgroundPosition()), c.mini ? "card_df_mini.png" : "card_df.png");
        // Compares two truths, so the row also fails when the green appears in a state that should
        // not have it.
        EXPECT_EQ(shown->lblAttack()->textColor() == gfx::Color::rgb255(113, 210, 57), c.green);
        EXPECT_EQ(shown->lblFootballerName()->text(), "Iker");
    }
}

TEST_F(FootballerCardViewTest, TheOwnSquadsValuesAreWhiteAndAnEndedImprovementGivesTheFileColourBack)
{
    auto shown = card();
    // Read before the first fill, since filling may recolour the label and the colour set by the
    // layout could not be read afterwards.
    const gfx::Color fileColour = shown->lblAttack()->textColor();
    auto rival = footballer(defender(3));
    shown->fillWithFootballer(rival);
    // No second fill follows: the card has to notice the changed state itself, drop the green and
    // go from the improved 66 back to 61.
    rival->setPlaying(0);
    EXPECT_EQ(shown->lblAttack()->textColor(), fileColour);
    EXPECT_EQ(shown->lblAttack()->text(), "61");

    // The same card now takes a footballer of the own squad. White has to replace the colour of
    // the layout that the checks above have just seen restored.
    shown->fillWithFootballer(footballer(defender(0), Footballer::kTypeOwnSquad));
    EXPECT_EQ(shown->lblAttack()->textColor(), gfx::Color::white(1.0, 1.0));
    EXPECT_EQ(shown->lblDefense()->textColor(), gfx::Color::white(1.0, 1.0));
}

TEST_F(FootballerCardViewTest, ARefilledCardFollowsOnlyItsNewFootballer)
{
    auto shown = card();
    auto first = footballer(defender(0));
    auto second = footballer(defender(0));
    shown->fillWithFootballer(first);
    // Changes the footballer only. The new 90 reaches the label because the card observes him.
    first->setAttack(90);
    EXPECT_EQ(shown->lblAttack()->text(), "90");

    shown->fillWithFootballer(second);
    // Both footballers start with attack 61, so a card still listening to the first would show 12
    // here.
    first->setAttack(12);
    EXPECT_EQ(shown->lblAttack()->text(), "61");
    // The refill has to take back the observer of each of these five keys. One left behind would
    // let the earlier footballer go on redrawing a card that now shows somebody else.
    for (const char* key : {"range", "level", "playing", "attack", "defense"})
        EXPECT_FALSE(first->hasObservers(key)) << key;
    // Removing the first footballer's observers must not have cost the second his own, so a level
    // and a playing change are sent through him as well.
    second->setLevel(7);
    EXPECT_EQ(pictureOf(shown->imgLevel()), "card_lvl7.png");
    second->setPlaying(1);
    EXPECT_EQ(pictureOf(shown->imgAligned()), "card_aligned.png");
}

// Server data may name a position the card has no face for: it draws what it
// can and the game goes on.
TEST_F(FootballerCardViewTest, APositionOutsideOneToFourDrawsTheValuesOnTheDefaultShirt)
{
    // The values 0 and 5 lie right beside the valid range of 1 to 4; -3 and 99 lie far outside it,
    // where a position used unchecked as an index would do the most harm.
    for (int position : {0, 5, -3, 99}) {
        SCOPED_TRACE(position);
        Json dict = defender(1);
        dict["posicion"] = position;
        auto shown = card();
        // Capturing starts before the fill, because the message is written while the card is being
        // filled or is loading its face. It ends before the checks, so that their own output is
        // not swallowed.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW({
            shown->fillWithFootballer(footballer(dict));
            shown->startLoadingFace();
        });
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Intentando pintar un jugador que no tiene posicion"), std::string::npos) << log;
        EXPECT_EQ(shown->imgBackgroundPosition()->image(), nullptr);
        EXPECT_EQ(pictureOf(shown->imgBackgroundPosition()), "");
        EXPECT_EQ(pictureOf(shown->imgFootballerShirt()), "shirt_default.png");
        EXPECT_EQ(shown->lblAttack()->text(), "61");
        EXPECT_EQ(pictureOf(shown->imgAligned()), "card_aligned.png");
    }
}

TEST_F(FootballerCardViewTest, CachedPicturesShowAtOnceAndALateDownloadForAnEarlierFootballerIsIgnored)
{
    Json keeperDict = defender(0);
    // Position and club both differ from the outfielder's, so that the two have different shirt
    // URLs. The card tells pictures apart by URL, and with a shared one the late picture below
    // would rightly be shown.
    keeperDict["posicion"] = 1;
    keeperDict["id_equipo_real"] = 8;
    auto keeper = footballer(keeperDict);
    auto outfielder = footballer(defender(0));
    auto shirt = gfx::Image::blank(8, 8);
    // Stored under the outfielder's URL before the card asks for it, so the card finds the picture
    // at once and needs no download. The check below compares image pointers: it has to be this
    // very object.
    VSMImageManager::sharedManager()->saveImageInMemoryCache(shirt, outfielder->getShirtImageURL());

    auto shown = card();
    shown->fillWithFootballer(outfielder);
    shown->startLoadingFace();
    EXPECT_EQ(shown->imgFootballerShirt()->image(), shirt);
    EXPECT_EQ(pictureOf(shown->imgFootballerFace()), "footballer_default.png") << "not a licensed club";

    shown->fillWithFootballer(keeper);
    shown->startLoadingFace();
    // Nothing is cached under the keeper's URL, so the default keeper shirt has to replace the
    // outfielder's cached one that the card was still showing.
    EXPECT_EQ(pictureOf(shown->imgFootballerShirt()), "shirt_default_pt.png");
    auto& manager = *VSMImageManager::sharedManager();
    auto late = gfx::Image::blank(4, 4);
    // Calls the card's download callback directly, as if a request made for the outfielder had
    // finished only after the card was refilled. No network and no waiting are involved.
    shown->imageManager(manager, late, outfielder->getShirtImageURL(), {});
    EXPECT_NE(shown->imgFootballerShirt()->image(), late);
    auto own = gfx::Image::blank(6, 6);
    // The same call with the current footballer's URL is accepted, which shows that the URL
    // decided the refusal above and not the callback as such.
    shown->imageManager(manager, own, keeper->getShirtImageURL(), {});
    EXPECT_EQ(shown->imgFootballerShirt()->image(), own);
}

// The keeper's default shirt differs from the others': a card never shows
// the default shirt another card had resized first.
TEST_F(FootballerCardViewTest, KeepersAndOutfieldersKeepTheirOwnDefaultShirts)
{
    const std::filesystem::path rendered = build_paths::builtResources();
    if (!std::filesystem::exists(rendered / "images" / "shirt_default_pt.png"))
        GTEST_SKIP() << "the build has not rendered its pictures";
    // The setting reaches beyond this test, so it is put back below. It has to stay in place until
    // the clock has been advanced, because the resizing jobs run only then.
    base::setResourcesDirectory(rendered);
    // Without a club no shirt is downloaded: every card shows its default.
    Json outfielder = defender(0);
    outfielder.erase("id_equipo_real");
    Json keeper = outfielder;
    keeper["posicion"] = 1;
    std::vector<std::shared_ptr<FootballerCardView>> cards;
    // Keepers and outfielders alternate so that each kind is also drawn after the other. If both
    // shared one resized default, card 1 would come out in the keeper's colour of card 0.
    for (const Json& dict : {keeper, outfielder, keeper, outfielder}) {
        auto shown = card();
        shown->fillWithFootballer(footballer(dict));
        shown->startLoadingFace();
        // The vector keeps the cards alive until the delayed jobs have delivered and the colours
        // have been read.
        cards.push_back(shown);
    }
    advance(1.0); // the resizer's jobs, 0.01 s apart
    base::setResourcesDirectory({});
    // The colour low on the shirt's body, as "r g b" in whole 0-255 steps
    // of a coarse grid, so that a resized copy reads as its source.
    auto colour = [](const FootballerCardView& shown) {
        const auto& image = shown.imgFootballerShirt()->image();
        if (!image)
            return std::string("no picture");
        // The point is taken in proportion to the size, so a small copy and a large one are read
        // at the same spot of the shirt.
        const gfx::Color c = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() * 3 / 4);
        // Each channel becomes a step from 0 to 8: 1.0 gives 255 / 32 = 7.97, rounded to 8, and
        // 0.5 gives 3.98, rounded to 4. Small differences left by resizing mostly vanish in the
        // rounding.
        auto step = [](double v) { return std::to_string(int(std::lround(v * 255 / 32))); };
        return step(c.r) + " " + step(c.g) + " " + step(c.b);
    };
    EXPECT_EQ(colour(*cards[0]), colour(*cards[2]));
    EXPECT_EQ(colour(*cards[1]), colour(*cards[3]));
    EXPECT_NE(colour(*cards[0]), colour(*cards[1])) << "a gold keeper shirt, a green outfield one";
    // Two cards without a picture would also count as equal, so the first keeper must really have
    // one.
    EXPECT_NE(colour(*cards[0]), "no picture");
}

// Every layout yields the class its file names, also on the tablet, and
// draws whatever pieces it has.
TEST_F(FootballerCardViewTest, EveryCardFileGivesItsClassOnEveryDevice)
{
    struct Case {
        const char* file;
        bool lineUp;
    };
    const std::vector<Case> files = {
        {"FootballerCardSmall", false},
        {"FootballerCardBig", false},
        {"FootballerCardAlignGK", true},
        {"FootballerCardAlignDF", true},
        {"FootballerCardAlignMD", true},
        {"FootballerCardAlignFW", true},
        {"FootballerCardPresentation", false},
        {"FootballerCardPointsBig", false},
        {"FootballerCardPointsSmall", false},
        {"FootballerCardAuction", false},
        {"SprintFootballer", false},
    };
    // Filled by the phone pass and read by the tablet pass, which is why the loop below has to
    // take the phone first. A width not yet recorded would read as 0.
    std::map<std::string, double> phoneWidths;
    for (bool tablet : {false, true}) {
        // Made anew in each pass and destroyed at its end, so the tablet device exists during the
        // second pass only and does not outlast the loop.
        std::optional<TabletDevice> device;
        if (tablet)
            device.emplace();
        for (const Case& c : files) {
            SCOPED_TRACE(std::string(c.file) + (tablet ? " tablet" : " phone"));
            auto made = FootballerCardView::makeWithNibName(c.file);
            // Holds in both directions: the four line-up files must give the line-up class, and
            // the remaining files must not.
            EXPECT_EQ(dynamic_cast<FootballerCardAlign*>(made.get()) != nullptr, c.lineUp);
            EXPECT_NO_THROW({
                made->fillWithFootballer(footballer(defender(1)));
                made->startLoadingFace();
            });
            if (tablet)
                EXPECT_DOUBLE_EQ(made->frame().width(), 2 * phoneWidths[c.file])
                    << "the tablet's cards are twice as large";
            else
                phoneWidths[c.file] = made->frame().width();
        }
    }
}

// Notes which cards asked to be bought, beside the plain touches its base records. The pointers
// are kept for comparing only and do not keep a card alive.
class BuyRecorder : public TouchRecorder {
public:
    void buyTapped(const std::shared_ptr<FootballerCardView>& card) override { bought.push_back(card.get()); }
    std::vector<const FootballerCardView*> bought;
};

TEST_F(FootballerCardViewTest, TheAuctionCardsClauseButtonTellsTheHolderAtOnce)
{
    auto shown = FootballerCardView::makeWithNibName("FootballerCardAuction");
    auto holder = std::make_shared<BuyRecorder>();
    shown->setUpperView(holder);
    shown->fillWithFootballer(footballer(defender(0)));
    // The dictionary's clause of 1500 goes through the formatter here too, so the test does not
    // depend on how thousands are separated.
    EXPECT_EQ(shown->btnBuy()->currentTitle(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1500));
    window->addSubview(shown);
    // The file keeps the clause button hidden; a holder that offers the
    // clause shows it.
    shown->btnBuy()->setHidden(false);
    // The clock is not advanced between this tap and the check: the clause button reports
    // directly, whereas a touch on a card waits a fifth of a second.
    ASSERT_TRUE(tapCentre(*window, *shown->btnBuy()));
    EXPECT_EQ(holder->bought, std::vector<const FootballerCardView*> {shown.get()});
    EXPECT_TRUE(holder->cards.empty());
}

// Gives each test a filled card that already lies in the window and has a recorder as its holder.
// The recorder is created with the fixture, before SetUp hands it to the card.
class CardTouchTest : public FootballerCardViewTest {
protected:
    void SetUp() override
    {
        FootballerCardViewTest::SetUp();
        shown = card();
        shown->fillWithFootballer(footballer(defender(1)));
        shown->setUpperView(receiver);
        window->addSubview(shown);
    }
    std::shared_ptr<TouchRecorder> receiver = std::make_shared<TouchRecorder>();
    std::shared_ptr<FootballerCardView> shown;
};

TEST_F(CardTouchTest, EveryTouchReachesTheHolderAFifthOfASecondLater)
{
    const double start = base::now();
    EXPECT_TRUE(tapCentre(*window, *shown));
    // The second tap comes while the first still waits and must neither replace nor postpone it.
    // Counted from the start, nothing has arrived at 0.19 s, the first touch is there at 0.21 s
    // and the second at 0.31 s.
    advance(0.1);
    EXPECT_TRUE(tapCentre(*window, *shown));
    advance(0.09);
    EXPECT_TRUE(receiver->cards.empty());
    advance(0.02);
    ASSERT_EQ(receiver->cards.size(), 1u);
    advance(0.1);
    ASSERT_EQ(receiver->cards.size(), 2u);
    EXPECT_EQ(receiver->cards[0], shown.get());
    EXPECT_EQ(receiver->cards[1], shown.get());
    EXPECT_NEAR(receiver->times[0] - start, 0.2, 1e-6);
    EXPECT_NEAR(receiver->times[1] - start, 0.3, 1e-6);
}

TEST_F(CardTouchTest, NoTouchArrivesFromAGoneCardOrWithoutAHolder)
{
    // Touched through the window: the card's touch control takes it.
    EXPECT_TRUE(tapCentre(*window, *shown));
    EXPECT_TRUE(tapCentre(*window, *shown));
    // The window holds the card as well, so the card has to leave it before the reset below can
    // let it go. Two touches are still waiting then, and neither may be delivered.
    shown->removeFromSuperview();
    shown.reset();
    advance(1.0);
    EXPECT_TRUE(receiver->cards.empty());

    auto unheld = card();
    unheld->fillWithFootballer(footballer(defender(1)));
    window->addSubview(unheld);
    EXPECT_TRUE(tapCentre(*window, *unheld));
    unheld->setUpperView(receiver); // too late for the touch before
    advance(1.0);
    EXPECT_TRUE(receiver->cards.empty());

    EXPECT_TRUE(tapCentre(*window, *unheld));
    // Nothing is left to compare after this. The test passes if the waiting touch runs out without
    // reaching for the recorder that was let go.
    receiver.reset(); // the holder goes while the touch waits
    advance(1.0);
}

TEST_F(CardTouchTest, ATouchOnTheCardInTheWindowIsDelivered)
{
    // SetUp has added the card already. Adding it again must not make one touch arrive twice,
    // hence the exact count below.
    window->addSubview(shown);
    const gfx::Point middle = shown->convertPointToView({50, 65}, window.get());
    EXPECT_TRUE(window->sendTouch(ui::TouchPhase::Began, middle));
    window->sendTouch(ui::TouchPhase::Ended, middle);
    // Advancing by the delay itself is enough: a touch is delivered at the moment it falls due,
    // not just after it.
    advance(0.2);
    ASSERT_EQ(receiver->cards.size(), 1u);
    EXPECT_EQ(receiver->cards[0], shown.get());
}

} // namespace
