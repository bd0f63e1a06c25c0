/*
 * Checks how the facilities screen reads an answer and how long the overlay for a collected amount
 * stays up. The answers start from one valid list of sixteen, broken in a different way each time.
 * The reader is tried first by itself, then through a screen that must keep its earlier facilities
 * when an answer is refused.
 */
#include "screens/squad/FacilitiesViewControllerCore.h"
#include "screens/squad/FacilityCollectedOverlay.h"

#include "platform/ui/Label.h"
#include "screens/squad/SquadScreens.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

namespace {

using FacilitiesTest = OverlayTest;

Json answerWith(Json lists) { return {{"status", 0}, {"datos", {{"instalaciones", std::move(lists)}}}}; }

Json sixteen()
{
    Json lists = Json::array();
    // A facility is an array with its state first and a level after it; the state is 4 at even
    // indexes and 2 at odd ones.
    for (int k = 0; k < 16; ++k)
        lists.push_back(Json::array({{{"estado", k % 2 ? 2 : 4}}, {{"estado", 1}, {"nombre", "L1"}}}));
    return lists;
}

TEST_F(FacilitiesTest, SixteenFacilitiesAreReadAndAnythingElseIsRefused)
{
    const auto facilities = FacilitiesViewControllerCore::facilitiesFromAnswer(answerWith(sixteen()));
    ASSERT_TRUE(facilities);
    ASSERT_EQ(facilities->size(), 16u);
    EXPECT_EQ((*facilities)[15]->identifier(), 15);
    EXPECT_EQ((*facilities)[15]->currentLevel(), 1);

    Json fifteen = sixteen();
    fifteen.erase(fifteen.size() - 1);
    Json badState = sixteen();
    // Index 3 holds state 2 in the valid list; a 1 in its place is enough to refuse the whole
    // answer.
    badState[3][0]["estado"] = 1;
    Json notLists = sixteen();
    notLists[7] = {{"estado", 2}};
    const Json refused[] = {fifteen, badState, notLists, "instalaciones", Json()};
    for (const Json& lists : refused) {
        // Standard error is captured and dropped around each refusal, which keeps it out of the
        // test output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(FacilitiesViewControllerCore::facilitiesFromAnswer(answerWith(lists))) << lists.dump();
        testing::internal::GetCapturedStderr();
    }
    auto screen = std::make_shared<FacilitiesViewControllerCore>();
    screen->fillControllerWithDictionary(answerWith(sixteen()));
    EXPECT_EQ(screen->facilities().size(), 16u);
    screen->fillControllerWithDictionary(answerWith(fifteen));
    EXPECT_EQ(screen->facilities().size(), 16u) << "a refused answer keeps what was read";
    EXPECT_EQ(screen->getSelection(), 1);
}

TEST_F(FacilitiesTest, TheCollectedAmountShowsForAMoment)
{
    auto overlay = FacilityCollectedOverlay::make();
    overlay->show();
    finishAnimations();
    overlay->setAmount("+500");
    EXPECT_EQ(overlay->lblAmountWon()->text(), "+500");
    // Still up 1.4 seconds after the amount is set and gone by 1.6, so the closing falls between
    // the two.
    advance(1.4);
    EXPECT_TRUE(overlay->isShowing());
    advance(0.2);
    EXPECT_FALSE(overlay->isShowing());
}

} // namespace
