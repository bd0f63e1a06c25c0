/*
 * Shows the error overlay through its two entry points, showWithType for a plain message with an
 * accept button and showWithAskType for a question with a positive and a negative button, and
 * checks the text, pictures, buttons and layout that result. Footballers are built from small
 * dictionaries, or dug out of a whole server answer by the fixture's helper, and a null one stands
 * for a message that is about no footballer. Animations are run to their end before a button is
 * tapped or a frame is measured; checks of hidden flags and default picture names can follow the
 * show call directly.
 */
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

class ErrorCustomMessageOverlayTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // Downloads go nowhere: only what the caches hold is shown.
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
        AppConfigManager::sharedManager().setIdMasterTeam(5);
    }

    // The footballer the status policy builds from a 605 answer.
    static std::shared_ptr<Footballer> footballerOf605(const Json& answer)
    {
        using namespace VSMSafeAccess;
        // The two lookups are chained with no check between them, so a missing or null "datos" has
        // to come out of the inner call as something the outer call accepts. Tests below pass both
        // shapes.
        const Json player = vsm_dictValueForKey(vsm_dictValueForKey(answer, "datos"), "jugador");
        // The null result goes straight into showWithType, which must take it as "no footballer"
        // and still show the message.
        return player.is_null() ? nullptr : Footballer::makeFootballerWithDictionary(player, 0);
    }

    // Tells which file was asked for when no picture could be loaded: in the 605 test the face's
    // image() is null while this gives "footballer_default.png".
    static std::string missingName(const ui::ImageView& view) { return view.layer()->missingContentsName(); }
};

// Counts the answers instead of setting flags, so a callback fired twice by one tap gives 2 and
// fails the comparison with 1.
class Asker : public AskUserDelegate {
public:
    void userSaidYes() override { ++yes; }
    void userSaidNo() override { ++no; }
    int yes = 0, no = 0;
};

TEST_F(ErrorCustomMessageOverlayTest, Status605ShowsTheFootballerTheAnswerNames)
{
    // The "id" is a string here while the other numbers are plain. idUserFootballer() is expected
    // to be 321, so the value must come from "id" and be converted, not be taken from
    // "id_jugador", which is 9.
    const Json answer = {{"status", 605},
                         {"mensaje", "He is busy"},
                         {"datos",
                          {{"jugador",
                            {{"id", "321"}, {"id_jugador", 9}, {"nombre", "Pepe"}, {"posicion", 1},
                             {"id_equipo_real", 3}, {"id_equipo", 5}, {"nivel", 4}}}}}};
    auto footballer = footballerOf605(answer);
    ASSERT_NE(footballer, nullptr);
    // The footballer's own URL serves as the cache key, so the entry is found under the address
    // the overlay asks for. It has to be stored before the overlay is shown, because no download
    // can supply it later.
    const std::string shirtURL = footballer->getShirtImageURL();
    VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(8, 8), shirtURL);
    // A cached face is not used: the club is not a licensed one.
    VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(8, 8), footballer->getFaceImageURL());

    auto overlay = ErrorCustomMessageOverlay::make();
    overlay->showWithType(605, "He is busy", footballer);
    finishAnimations();

    EXPECT_EQ(overlay->footballer(), footballer);
    EXPECT_EQ(overlay->footballer()->idUserFootballer(), 321);
    EXPECT_EQ(overlay->footballer()->name(), "Pepe");
    EXPECT_EQ(overlay->type(), 605);
    EXPECT_EQ(overlay->txtView()->text(), "He is busy");
    EXPECT_NE(overlay->imgShirt()->image(), nullptr);
    EXPECT_EQ(overlay->imgFace()->image(), nullptr);
    EXPECT_EQ(missingName(*overlay->imgFace()), "footballer_default.png");
    EXPECT_FALSE(overlay->btnAccept()->isHidden());
    EXPECT_FALSE(overlay->btnClose()->isHidden());
    // The array holds addresses of what the accessors return, so these must return references to
    // lasting members; an accessor returning by value would not compile here.
    for (auto* hidden : {&overlay->btnYes(), &overlay->btnNo(), &overlay->btnRemove(), &overlay->btnKeep()})
        EXPECT_TRUE((*hidden)->isHidden());

    // No animation is run between the tap and the next check, so isShowing() must already be false
    // when the tap returns.
    EXPECT_TRUE(tap(*overlay->btnAccept()));
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(ErrorCustomMessageOverlayTest, AShirtNotCachedShowsTheDefaultShirtOfTheKeeperOrOutfielder)
{
    auto keeper = Footballer::makeFootballerWithDictionary({{"posicion", 1}, {"id_equipo_real", 3}}, 0);
    auto overlay = ErrorCustomMessageOverlay::make();
    overlay->showWithType(605, "x", keeper);
    EXPECT_EQ(missingName(*overlay->imgShirt()), "shirt_default_pt.png");

    auto forward = Footballer::makeFootballerWithDictionary({{"posicion", 4}, {"id_equipo_real", 3}}, 0);
    auto second = ErrorCustomMessageOverlay::make();
    // The forward goes through the question entry point and the keeper through the message one, so
    // both paths must choose a default shirt. The empty delegate is enough because nothing is
    // tapped.
    second->showWithAskType(7, "Finish now?", std::nullopt, forward, std::weak_ptr<AskUserDelegate>());
    EXPECT_EQ(missingName(*second->imgShirt()), "shirt_default.png");
}

TEST_F(ErrorCustomMessageOverlayTest, A605AnswerWithoutAUsableFootballerShowsThePlainMessage)
{
    // Three ways to have no footballer: "datos" absent, "jugador" a string instead of a
    // dictionary, and "datos" null. Each must end with the face hidden and the message still
    // closable.
    const Json answers[] = {
        {{"status", 605}, {"mensaje", "Busy"}},
        {{"status", 605}, {"mensaje", "Busy"}, {"datos", {{"jugador", "not a record"}}}},
        {{"status", 605}, {"mensaje", "Busy"}, {"datos", nullptr}},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.dump());
        auto overlay = ErrorCustomMessageOverlay::make();
        overlay->showWithType(605, "Busy", footballerOf605(answer));
        EXPECT_TRUE(overlay->isShowing());
        EXPECT_EQ(overlay->txtView()->text(), "Busy");
        EXPECT_FALSE(overlay->btnAccept()->isHidden());
        EXPECT_TRUE(overlay->imgFace()->isHidden());
        finishAnimations();
        EXPECT_TRUE(tap(*overlay->btnAccept()));
        EXPECT_FALSE(overlay->isShowing());
    }
}

// The vacancy purchase asks about a place, not a footballer: no silhouette
// and shirt stand beside its question; a question about a footballer shows
// his card.
TEST_F(ErrorCustomMessageOverlayTest, AQuestionWithoutAFootballerShowsNoCard)
{
    auto overlay = ErrorCustomMessageOverlay::make();
    overlay->showWithAskType(7, "¿Comprar la vacante por 150 escudos?", std::nullopt, nullptr,
                             std::weak_ptr<AskUserDelegate>());
    EXPECT_TRUE(overlay->imgFace()->isHidden());
    EXPECT_TRUE(overlay->imgShirt()->isHidden());

    auto forward = Footballer::makeFootballerWithDictionary({{"posicion", 4}, {"id_equipo_real", 3}}, 0);
    auto about = ErrorCustomMessageOverlay::make();
    about->showWithAskType(7, "Finish now?", std::nullopt, forward, std::weak_ptr<AskUserDelegate>());
    EXPECT_FALSE(about->imgFace()->isHidden());
    EXPECT_FALSE(about->imgShirt()->isHidden());
}

// On every device a question is drawn at the device's measures and laid
// out for what it shows: about a footballer, his card on the left and the
// picture on the right; about a place or an item (buying a vacancy, hiring
// without enough shields), no card, and the picture in the middle rather
// than off to the right of an empty half.
TEST_F(ErrorCustomMessageOverlayTest, OnEveryDeviceAQuestionIsLaidOutForWhatItShows)
{
    struct Case {
        int askType;
        bool aboutAFootballer;
    };
    // The four types cross both choices: 11 and 12 use the btnRemove and btnKeep pair, 16 and 7
    // the btnYes and btnNo pair, and each pair is laid out once with a footballer and once
    // without.
    const Case cases[] = {{11, false}, {16, false}, {12, true}, {7, true}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // This is the fixture's inherited window, not a local. It is replaced before the overlay
        // is made, and the panel is then measured against it.
        window = keyWindowOn(each);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.askType);
            auto footballer = c.aboutAFootballer
                ? Footballer::makeFootballerWithDictionary({{"posicion", 4}, {"id_equipo_real", 3}}, 0)
                : nullptr;
            auto overlay = ErrorCustomMessageOverlay::make();
            overlay->showWithAskType(c.askType, "¿Comprar una plaza por 1.500 escudos?", std::nullopt, footballer,
                                     std::weak_ptr<AskUserDelegate>());
            finishAnimations();
            const ui::View& panel = *overlay->contentView();
            expectPanelDrawnForDevice(panel, *window, each);
            const auto& picture = overlay->imgError();
            EXPECT_TRUE(liesWithin(*picture, panel));
            EXPECT_EQ(overlay->imgShirt()->isHidden(), !c.aboutAFootballer);
            EXPECT_EQ(overlay->imgFace()->isHidden(), !c.aboutAFootballer);
            if (c.aboutAFootballer) {
                EXPECT_TRUE(liesWithin(*overlay->imgShirt(), panel));
                // Touching edges pass, overlap does not. Comparing the frames directly relies on
                // the shirt and the picture having the same parent view.
                EXPECT_LE(overlay->imgShirt()->frame().maxX(), picture->frame().minX());
            } else {
                // The tolerance leaves room for rounding: in a panel 300 wide the picture's middle
                // may lie from 149 to 151.
                EXPECT_NEAR(picture->frame().midX(), panel.bounds().width() / 2, 1.0);
            }
            // All four buttons are measured, including the pair that this type leaves hidden.
            for (const auto& button : {overlay->btnYes(), overlay->btnNo(), overlay->btnRemove(), overlay->btnKeep()})
                EXPECT_TRUE(liesWithin(*button, panel));
            // Each overlay is taken down and its animation finished before the next case, so that
            // two panels do not share the window.
            overlay->hide();
            finishAnimations();
        }
    }
}

TEST_F(ErrorCustomMessageOverlayTest, AFootballerWithAPositionOutOfRangeShowsTheDefaultShirt)
{
    // Position 9 must end with the same file as position 4, not with the keeper's
    // "shirt_default_pt.png".
    auto odd = Footballer::makeFootballerWithDictionary({{"posicion", 9}, {"id_equipo_real", 3}}, 0);
    auto overlay = ErrorCustomMessageOverlay::make();
    overlay->showWithType(605, "x", odd);
    EXPECT_EQ(missingName(*overlay->imgShirt()), "shirt_default.png");
}

TEST_F(ErrorCustomMessageOverlayTest, AskTypesShowYesNoOrTheNamedActionPair)
{
    struct AskCase {
        int askType;
        bool actionPair;
        const char* yesTitle;  // btnRemove's for an action pair
        const char* noTitle;   // btnKeep's for an action pair
        const char* picture;   // "" : the interface file's
        const char* text;      // "" : the caller's
    };
    // Types 15 and 16 replace the caller's text with their own; the other rows keep it. Type 99
    // gives the same result as type 7: Yes and No, no picture of its own and the caller's text.
    const AskCase cases[] = {
        {1, true, "Sign", "Cancel", "", ""},
        {7, false, "Yes", "No", "", ""},
        {10, true, "Remove", "Keep training", "", ""},
        {11, true, "Buy", "Cancel", "alert_ok.png", ""},
        {12, true, "Sell", "Cancel", "", ""},
        {13, false, "Yes", "No", "alert_error.png", ""},
        {14, true, "Delete", "Cancel", "alert_trash.png", ""},
        {15, false, "Yes", "No", "alert_cash.png", "Not enough cash"},
        {16, false, "Yes", "No", "alert_shields.png", "Not enough shields"},
        {17, true, "Bid", "Cancel", "", ""},
        {19, true, "Accept", "Cancel", "alert_gamecenter.png", ""},
        {21, true, "See", "Cancel", "alert_team.png", ""},
        {20, true, "See", "Cancel", "", ""},
        {25, true, "See", "Cancel", "", ""},
        {99, false, "Yes", "No", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.askType);
        auto asker = std::make_shared<Asker>();
        auto overlay = ErrorCustomMessageOverlay::make();
        overlay->showWithAskType(c.askType, "The caller's text", std::nullopt, nullptr, asker);
        finishAnimations();

        // In an action pair btnRemove is the positive button and btnKeep the negative one,
        // whatever their titles say: for type 11 btnRemove reads "Buy" and btnKeep "Cancel".
        auto& yesButton = c.actionPair ? overlay->btnRemove() : overlay->btnYes();
        auto& noButton = c.actionPair ? overlay->btnKeep() : overlay->btnNo();
        auto& otherYes = c.actionPair ? overlay->btnYes() : overlay->btnRemove();
        EXPECT_FALSE(yesButton->isHidden());
        EXPECT_FALSE(noButton->isHidden());
        EXPECT_TRUE(otherYes->isHidden());
        EXPECT_TRUE(overlay->btnAccept()->isHidden());
        EXPECT_EQ(yesButton->currentTitle(), c.yesTitle);
        EXPECT_EQ(noButton->currentTitle(), c.noTitle);
        EXPECT_EQ(overlay->pictureName(), c.picture);
        // The test on *c.text looks at the first character, so an empty string falls back to the
        // caller's text, while type 15 expects "Not enough cash".
        EXPECT_EQ(overlay->txtView()->text(), *c.text ? c.text : "The caller's text");

        // Both pairs answer like Yes and No.
        EXPECT_TRUE(tap(*yesButton));
        EXPECT_EQ(asker->yes, 1);
        // The first overlay has spent its answer on yes, so a second one is needed for no. The
        // same asker serves both, and its no count goes from 0 to 1.
        auto again = ErrorCustomMessageOverlay::make();
        again->showWithAskType(c.askType, "?", std::nullopt, nullptr, asker);
        finishAnimations();
        EXPECT_TRUE(tap(c.actionPair ? *again->btnKeep() : *again->btnNo()));
        EXPECT_EQ(asker->no, 1);
        // Lets what the last tap started run out before the next row shows its overlay.
        finishAnimations();
    }
}

} // namespace
