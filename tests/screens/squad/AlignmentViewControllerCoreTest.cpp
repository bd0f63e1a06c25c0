/*
 * Runs the line-up logic with its drawing hook replaced by a counter and checks what it keeps,
 * sends and refuses. The fixture loads the squad through a first refresh and then drives the test
 * through the core's own lists. A test queues the server's answer, calls the core, lets the
 * requests settle and reads back what was sent. The core keeps two line-ups, the one being edited
 * and a copy of the saved one, and a save depends on how they differ and on the flag of a pending
 * formation change.
 */
#include "screens/squad/AlignmentViewControllerCore.h"

#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/squad/RecomendedLineUpOverlay.h"
#include "screens/squad/records/UserAlignment.h"
#include "tests/screens/squad/AlignmentTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace alignment_test;

// Counts the fills that reached the drawing.
class CountingCore : public AlignmentViewControllerCore {
public:
    // Stands in for the redraw, so the count goes up once for each refill; it is 1 after SetUp has
    // read the squad.
    void requestFinishedLoading() override { ++fills; }
    int fills = 0;
};

// The engine alone (the edition draws nothing), read from the stand-in
// server.
class AlignmentCoreTest : public AlignmentTest {
protected:
    // A failed assertion in SetUp makes the test framework skip the test body, so tests can rely
    // on a loaded core.
    void SetUp() override
    {
        AlignmentTest::SetUp();
        core = std::make_shared<CountingCore>();
        core->refreshController();
        ASSERT_TRUE(settle());
    }

    void TearDown() override
    {
        // Requests still under way finish while the core exists; only then is it dropped, before
        // the base fixture takes its own parts down.
        settle();
        core.reset();
        AlignmentTest::TearDown();
    }

    // Two starters exchange their places, as a substitution does.
    void swapStarters(int first, int second)
    {
        // Both records are fetched before the list changes, because the search by id runs on the
        // list they are about to leave.
        auto a = core->alignment()->getFootballerWithId(first);
        auto b = core->alignment()->getFootballerWithId(second);
        const int place = a->positionInField();
        a->setPositionInField(b->positionInField());
        b->setPositionInField(place);
        // Both leave before either returns, so neither is inserted while the other still stands at
        // its former spot. With 201 at place 2 and 202 at place 3, 201 comes back at 3 and 202 at
        // 2.
        core->alignment()->removeFootballer(a);
        core->alignment()->removeFootballer(b);
        core->alignment()->addFootballer(a, a->positionInField());
        core->alignment()->addFootballer(b, b->positionInField());
    }

    // Null when the top overlay is of another kind or there is none, so tests assert it before
    // reading its text.
    std::shared_ptr<ErrorMessageOverlay> message() const
    {
        return std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
    }

    std::shared_ptr<CountingCore> core;
};

TEST_F(AlignmentCoreTest, TheSquadIsSortedIntoStartersInPlaceOrderBenchAndTheOthers)
{
    // The three lists split eighteen footballers: eleven starters, one on the bench and six
    // others.
    EXPECT_EQ(ids(*core->alignment()), kStarters);
    EXPECT_EQ(ids(*core->benchFootballers()), (std::vector<std::string>{"206"}));
    EXPECT_EQ(ids(*core->unusedFootballers()), (std::vector<std::string>{"102", "205", "305", "306", "403", "404"}));
    EXPECT_TRUE(core->alignmentCopy()->compareIdenticFootballerListWithFootballerList(*core->alignment()));
    EXPECT_EQ(core->arrayTactics(), tactics());
    EXPECT_EQ(core->currentFormation(), 442);
    EXPECT_EQ(UserManager::sharedManager().attack(), core->alignment()->getTotalAttack());
    EXPECT_EQ(UserManager::sharedManager().defense(), core->alignment()->getTotalDefense());
    EXPECT_EQ(core->fills, 1);
    ASSERT_EQ(sent("dame_datos").size(), 1u);
}

TEST_F(AlignmentCoreTest, TheLineUpJustReadOrSwappedAndSwappedBackIsNotSent)
{
    core->saveCurrentAlignment();
    // The second swap undoes the first, so what counts is the resulting line-up and not whether
    // something was moved.
    swapStarters(201, 202);
    swapStarters(201, 202);
    core->saveCurrentAlignment();
    EXPECT_EQ(VSMRequestManagerTestPeer::pendingRequestCount(), 0u);
    EXPECT_TRUE(sent("guarda_alineacion").empty());
    EXPECT_FALSE(message());
}

TEST_F(AlignmentCoreTest, ASwapIsSentAfterTheSessionAsTheElevenIdsInTheNewOrder)
{
    server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", 0}}));
    swapStarters(302, 303);
    core->saveCurrentAlignment();
    ASSERT_TRUE(settle());

    const auto saves = sent("guarda_alineacion");
    ASSERT_EQ(saves.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // body begins with the session fields.
    EXPECT_EQ(saves[0].body.rfind("ticket=t-1&dispositivo=d-1&op=guarda_alineacion&alineacion=", 0), 0u)
        << saves[0].body;
    std::vector<std::string> swapped = kStarters;
    // The keeper has index 0 and 201 to 204 have 1 to 4, which puts 302 and 303 at indexes 6 and
    // 7.
    std::swap(swapped[6], swapped[7]);
    EXPECT_EQ(savedIds(saves[0]), swapped);
    // Compares the raw text as well: the ids must travel as a JSON array of strings.
    EXPECT_EQ(saves[0].field("alineacion"), Json(swapped).dump());
    // The answer refilled the screen: the saved line-up is the new one.
    EXPECT_EQ(ids(*core->alignmentCopy()), swapped);
    // One fill from SetUp and one from the save's answer.
    EXPECT_EQ(core->fills, 2);
}

TEST_F(AlignmentCoreTest, AnInvalidLineUpShowsTheMessageAndSendsNothing)
{
    // Ten starters are left, which is enough to make the line-up invalid.
    core->alignment()->removeFootballer(core->alignment()->getFootballerWithId(401));
    core->saveCurrentAlignment();
    EXPECT_EQ(VSMRequestManagerTestPeer::pendingRequestCount(), 0u);
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->type(), 1);
    EXPECT_EQ(message()->txtView()->text(), "Invalid line-up");
    // The unsaved line-up stays on screen.
    EXPECT_EQ(core->alignment()->amountOfFootballers(), 10);
}

// The server's line-up after a change to 4-3-3: the same starters but 304,
// and 404 up front.
Json formationChange()
{
    // With a keeper, four defenders and three midfielders, places 1 to 8 are taken and the
    // forwards get 9 to 11. So 304 gives up 9, 401 moves from 10 to 9, 402 from 11 to 10, and 404
    // takes 11.
    Json players = squad();
    players["304"]["convocado"] = 0;
    players["304"]["id_pos_campo"] = 0;
    players["404"]["convocado"] = 1;
    players["404"]["id_pos_campo"] = 11;
    players["402"]["id_pos_campo"] = 10;
    players["401"]["id_pos_campo"] = 9;
    return {{"status", 0}, {"datos", {{"tacticas", tactics()}, {"jugadores", players}}}};
}

TEST_F(AlignmentCoreTest, AFormationChangeTakesTheServersPlayersAndItsSaveIsSentEvenUnchanged)
{
    server.server().enqueue("alineacion", "cambia_tactica", standin::Answer::json(formationChange()));
    core->tacticSelected(433);
    // The flag goes up with the request, before the answer is in.
    EXPECT_TRUE(core->tacticChanged());
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("cambia_tactica").size(), 1u);
    EXPECT_EQ(sent("cambia_tactica")[0].field("tactica"), "433");
    EXPECT_EQ(core->currentFormation(), 433);
    EXPECT_EQ(ids(*core->alignment()), (std::vector<std::string>{"101", "201", "202", "203", "204", "301", "302",
                                                                   "303", "401", "402", "404"}));
    // The server's records, not the squad's.
    EXPECT_NE(core->alignment()->getFootballerWithId(101),
              UserManager::sharedManager().footballersList()->getFootballerWithId(101));
    // The saved copy is still the 4-4-2 read before.
    EXPECT_EQ(ids(*core->alignmentCopy()), kStarters);

    // Even a status that does not refill the screen has to end the pending change.
    server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", 602}}));
    core->saveCurrentAlignment();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guarda_alineacion").size(), 1u);
    EXPECT_FALSE(core->tacticChanged());
}

TEST_F(AlignmentCoreTest, ARefusedFormationChangeWithoutPlayersShowsTheSquadNeverAnEmptyPitch)
{
    // The answer lacks the players and gives the formations as a plain string, so both fallbacks
    // are tried at once.
    server.server().enqueue("alineacion", "cambia_tactica", standin::Answer::json({{"status", 0}, {"datos", {{"tacticas", "433:1"}}}}));
    core->tacticSelected(433);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(*core->alignment()), kStarters);
    EXPECT_FALSE(core->tacticChanged());
    EXPECT_EQ(ids(*core->alignmentCopy()), kStarters);
    // A formation list that is not a list leaves the one read before.
    EXPECT_EQ(core->arrayTactics(), tactics());
}

TEST_F(AlignmentCoreTest, SaveAnswersRefillOnZeroAndNinetyNineAndAlwaysEndAPendingChange)
{
    struct Case {
        int status;
        bool refills;
    };
    for (const Case& c : {Case{0, true}, Case{99, true}, Case{602, false}}) {
        SCOPED_TRACE(c.status);
        // Each case starts from a fresh fill, and the fill count is remembered after it so that
        // this fill is not counted.
        core->fillControllerWithDictionary(dameDatos());
        swapStarters(201, 204);
        core->setTacticChanged(true);
        const int fills = core->fills;
        server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", c.status}}));
        core->saveCurrentAlignment();
        ASSERT_TRUE(settle());
        EXPECT_EQ(core->fills, fills + (c.refills ? 1 : 0));
        EXPECT_FALSE(core->tacticChanged());
        // Swaps the two back, since the next case refills from records that would otherwise keep
        // the exchanged places.
        swapStarters(201, 204);
        for (auto& view : window->subviews())
            if (std::dynamic_pointer_cast<ScreenOverlay>(view))
                view->removeFromSuperview();
    }
}

Json recommended(Json ids)
{
    return {{"status", 0}, {"datos", {{"new_ataque", 500}, {"new_defensa", 10}, {"alineacion", std::move(ids)}}}};
}

TEST_F(AlignmentCoreTest, TheRecommendedLineUpIsSavedAsItCameAndTheScreenRefillsFromTheRecommendation)
{
    // The last id is a number among strings; it shows whether the save passes the list on
    // untouched or rewrites it.
    Json offered = Json::array({"101", "201", "202", "203", "205", "301", "302", "303", "304", "401", 402});
    server.server().enqueue("alineacion", "mejor_alineacion", standin::Answer::json(recommended(offered)));
    core->getDataRecomendedAlignment();
    ASSERT_TRUE(settle());
    finishAnimations();
    auto overlay = std::dynamic_pointer_cast<RecomendedLineUpOverlay>(topOverlay());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->lblNewAttack()->text(), "500");

    // The save's answer carries a formation list of its own, which would show up below if the
    // screen were refilled from it.
    server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", 0}, {"datos", {{"tacticas", Json::array({"541:1"})}}}}));
    EXPECT_TRUE(tap(*overlay->btnAcept()));
    ASSERT_TRUE(settle());
    const auto saves = sent("guarda_alineacion");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].field("alineacion"), offered.dump());
    // Refilled from the recommendation, not from the save's answer.
    EXPECT_EQ(core->arrayTactics(), tactics());
    EXPECT_EQ(core->fills, 2);
}

TEST_F(AlignmentCoreTest, ARecommendationThatIsNoLineUpOfTheSquadIsRefusedWithTheMessage)
{
    Json eleven = Json(kStarters);
    Json ten = eleven;
    ten.erase(ten.size() - 1);
    Json twelve = eleven;
    twelve.push_back("404");
    Json unknown = eleven;
    unknown[3] = "999";
    Json twice = eleven;
    // Index 3 held 203, so the list still has eleven entries but names 201 twice; counting alone
    // would let it pass.
    twice[3] = "201";
    Json notIds = eleven;
    notIds[3] = Json::object();
    // The last two are no arrays at all: a bare string and a null.
    for (const Json& offered : {ten, twelve, unknown, twice, notIds, Json("101"), Json()}) {
        SCOPED_TRACE(offered.dump());
        core->recomendedSelectedWithNewData(recommended(offered));
        EXPECT_EQ(VSMRequestManagerTestPeer::pendingRequestCount(), 0u);
        ASSERT_TRUE(message());
        EXPECT_EQ(message()->txtView()->text(), "Invalid line-up");
        // Taken away so that the next round cannot find this message and pass on it.
        message()->removeFromSuperview();
    }
    EXPECT_TRUE(sent("guarda_alineacion").empty());
    EXPECT_EQ(ids(*core->alignment()), kStarters);
}

} // namespace
