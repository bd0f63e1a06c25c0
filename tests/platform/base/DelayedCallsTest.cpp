/*
 * Checks calls that are scheduled under a name on an owner object, and the ways to cancel them: by
 * name, all at once, or by destroying or overwriting the owner. Each test schedules calls, acts on
 * the owner, lets the fixture's time advance and reads which names were collected in `fired`.
 * Moving an owner hands its pending calls to the new one.
 */
#include "platform/base/DelayedCalls.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using base::DelayedCalls;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

class DelayedCallsTest : public MainLoopTest {
protected:
    std::function<void()> record(std::string name)
    {
        // The callable keeps a pointer to the fixture, so it must not run after the test has
        // ended.
        return [this, name = std::move(name)] { fired.push_back(name); };
    }

    // Names in the order their calls ran.
    std::vector<std::string> fired;
};

struct CancelCase {
    const char* what;
    // Takes the optional and not the object, so that a case can also destroy the owner.
    std::function<void(std::optional<DelayedCalls>& a)> cancel;
    std::vector<std::string> survivors;
};

TEST_F(DelayedCallsTest, CallsAreCancelledByNameAllTogetherOrByDroppingTheirOwner)
{
    const std::vector<CancelCase> cases{
        {"nothing", [](std::optional<DelayedCalls>&) {}, {"a.x", "a.x2", "a.y", "b.x"}},
        {"by name", [](std::optional<DelayedCalls>& a) { a->cancel("x"); }, {"a.y", "b.x"}},
        {"unknown name", [](std::optional<DelayedCalls>& a) { a->cancel("z"); }, {"a.x", "a.x2", "a.y", "b.x"}},
        {"all", [](std::optional<DelayedCalls>& a) { a->cancelAll(); }, {"b.x"}},
        {"owner destroyed", [](std::optional<DelayedCalls>& a) { a.reset(); }, {"b.x"}},
        {"moved over", [](std::optional<DelayedCalls>& a) { *a = DelayedCalls(); }, {"b.x"}},
    };
    for (const auto& c : cases) {
        fired.clear();
        std::optional<DelayedCalls> a{std::in_place};
        DelayedCalls b;
        a->performAfter("x", 1s, record("a.x"));
        a->performAfter("x", 1s, record("a.x2")); // a second one under a name does not replace the first
        a->performAfter("y", 1s, record("a.y"));
        // Same name and same delay under another owner: "b.x" survives in every case, which shows
        // that names are private to an owner.
        b.performAfter("x", 1s, record("b.x"));
        c.cancel(a);
        advance(1);
        // The whole vector is compared, so calls due at the same moment must also run in the order
        // they were scheduled.
        EXPECT_EQ(fired, c.survivors) << c.what;
    }
}

TEST_F(DelayedCallsTest, MovedCallsRunForTheNewOwnerAndReleaseWhatTheyHeldOnceCancelled)
{
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> weakHeld = held;
    DelayedCalls first;
    first.performAfter("kept", 1s, record("kept"));
    // The pointer moves into the callable, which becomes its sole owner; weakHeld then expires
    // exactly when the callable is destroyed.
    first.performAfter("held", 5s, [held = std::move(held)] {});
    DelayedCalls second(std::move(first));
    first.cancelAll(); // NOLINT(bugprone-use-after-move): the moved-from one owns nothing

    // Two seconds are past "kept" at 1s and short of "held" at 5s, so the latter is still pending
    // when it is cancelled.
    advance(2);
    EXPECT_THAT(fired, ElementsAre("kept"));
    EXPECT_FALSE(weakHeld.expired());
    second.cancel("held");
    EXPECT_TRUE(weakHeld.expired());
}

TEST_F(DelayedCallsTest, ACallMayCancelItsSiblingsOrDestroyItsOwner)
{
    auto owner = std::make_unique<DelayedCalls>();
    owner->performAfter("first", 1s, [&] {
        fired.push_back("first");
        // Both calls are due at the same moment, so the cancel must count even for a call whose
        // time has already come.
        owner->cancel("sameTime");
    });
    owner->performAfter("sameTime", 1s, record("sameTime"));
    owner->performAfter("second", 2s, [&] {
        fired.push_back("second");
        // Destroys the owner from inside one of its own calls; "later" goes with it, although time
        // advances to 5s.
        owner.reset();
    });
    owner->performAfter("later", 3s, record("later"));

    advance(5);
    EXPECT_THAT(fired, ElementsAre("first", "second"));
    EXPECT_EQ(owner, nullptr);
}

} // namespace
