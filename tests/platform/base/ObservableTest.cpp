/*
 * Checks that setting an Observable tells the observers of its key, through the ObservableObject
 * it is bound to. The value is stored first and the callbacks then run inside set(), in
 * registration order, each given the key and reading the value through get(). Because they run in
 * the middle of set(), they may end or add registrations, set the property again or destroy its
 * owner, and the tests pin down the result of each. Keys have to be declared before they can be
 * observed, either by an Observable or by hand.
 */
#include "platform/base/Observable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using base::Observable;
using base::ObservableObject;
using ::testing::ElementsAre;

namespace {

// A manager-like owner with two observable properties.
struct Record {
    // Must stay above the properties: members are initialised in declaration order and destroyed
    // in reverse, and both properties are built from this object.
    ObservableObject observers;
    Observable<int> budget{observers, "budget", 100};
    Observable<std::string> name{observers, "name"};
};

TEST(Observable, EverySetTellsTheObserversOfThatKeyInRegistrationOrder)
{
    Record record;
    std::vector<std::string> calls;
    auto a = record.observers.observe("budget", [&](const std::string& key) {
        // Reading the property here proves that the new value is in place before the observers
        // hear of it: set(200) must log 200, not the initial 100.
        calls.push_back("a:" + key + "=" + std::to_string(record.budget.get()));
    });
    auto bBudget = record.observers.observe("budget", [&](const std::string& key) { calls.push_back("b:" + key); });
    auto bName = record.observers.observe("name", [&](const std::string& key) { calls.push_back("b:" + key); });

    record.budget.set(200);
    record.budget.set(200); // unchanged: still told
    EXPECT_THAT(calls, ElementsAre("a:budget=200", "b:budget", "a:budget=200", "b:budget"));
    EXPECT_EQ(record.name.get(), "");
}

TEST(Observable, EndingOneSubscriptionLeavesTheOthers)
{
    Record record;
    std::vector<std::string> calls;
    auto aBudget = record.observers.observe("budget", [&](const std::string& key) { calls.push_back(key); });
    auto aName = record.observers.observe("name", [&](const std::string& key) { calls.push_back(key); });

    // Only the "budget" registration ends, so set(1) logs nothing while set("x") still logs
    // "name". After aName ends too, set("y") is silent.
    aBudget.reset();
    record.budget.set(1);
    record.name.set("x");
    aName.reset();
    record.name.set("y");
    EXPECT_THAT(calls, ElementsAre("name"));
    EXPECT_FALSE(record.observers.hasObservers("name"));
}

TEST(Observable, ObserversMayChangeTheRegistrationsWhileBeingTold)
{
    Record record;
    std::vector<std::string> calls;
    base::Subscription first, second, third, late;
    first = record.observers.observe("budget", [&](const std::string&) {
        calls.push_back("first");
        first.reset();
        second.reset();
        late = record.observers.observe("budget", [&](const std::string&) { calls.push_back("late"); });
    });
    second = record.observers.observe("budget", [&](const std::string&) { calls.push_back("second"); });
    third = record.observers.observe("budget", [&](const std::string&) { calls.push_back("third"); });

    record.budget.set(1);
    record.budget.set(2);
    // On set(1) first ends itself and second, so third is the only other one told; late was added
    // too late for that round. On set(2) third comes before late, as it was registered earlier.
    EXPECT_THAT(calls, ElementsAre("first", "third", "third", "late"));
}

TEST(Observable, ASetInsideAnObserverIsToldAtOnce)
{
    Record record;
    std::vector<std::string> calls;
    auto a = record.observers.observe("budget", [&](const std::string&) {
        calls.push_back("budget=" + std::to_string(record.budget.get()));
        // The limit ends the recursion. set(1) logs 1 and calls set(2), which logs 2 and calls
        // set(3), which logs 3 and stops, so each inner set() is complete before the outer one
        // returns.
        if (record.budget.get() < 3)
            record.budget.set(record.budget.get() + 1);
    });
    record.budget.set(1);
    EXPECT_THAT(calls, ElementsAre("budget=1", "budget=2", "budget=3"));
}

TEST(Observable, AnObserverMayDestroyTheObservedObject)
{
    auto record = std::make_unique<Record>();
    int calls = 0;
    auto a = record->observers.observe("budget", [&](const std::string& key) {
        ++calls;
        EXPECT_EQ(key, "budget");
        // Destroys the Observable whose set() is still on the stack, along with the list of
        // observers being walked. Nothing in the Record may be touched afterwards, and b must not
        // be told, which leaves calls at 1.
        record.reset();
    });
    auto b = record->observers.observe("budget", [&](const std::string&) { ++calls; });

    record->budget.set(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record, nullptr);
}

} // namespace

namespace {

struct ObservableDropCase {
    const char* what;
    // The optional is passed so that a case can destroy the Subscription as well as reset or
    // overwrite it.
    void (*drop)(std::optional<base::Subscription>& subscription);
};

TEST(Observable, ADroppedSubscriptionIsNeverToldAgain)
{
    const std::vector<ObservableDropCase> cases{
        {"destroyed", [](std::optional<base::Subscription>& s) { s.reset(); }},
        {"reset", [](std::optional<base::Subscription>& s) { s->reset(); }},
        {"moved over", [](std::optional<base::Subscription>& s) { *s = base::Subscription(); }},
    };
    for (const auto& c : cases) {
        Record record;
        std::vector<std::string> calls;
        std::optional<base::Subscription> dropped =
            record.observers.observe("budget", [&](const std::string&) { calls.push_back("dropped"); });
        base::Subscription kept = record.observers.observe("budget", [&](const std::string&) { calls.push_back("kept"); });
        record.budget.set(1);
        c.drop(dropped);
        record.budget.set(2);
        EXPECT_THAT(calls, ElementsAre("dropped", "kept", "kept")) << c.what;
        // With the dropped registration already ended, this was the last one for "budget", so
        // hasObservers() must turn false.
        kept.reset();
        EXPECT_FALSE(record.observers.hasObservers("budget")) << c.what;
    }
}

TEST(Observable, AMovedSubscriptionStaysAndOneMayEndItselfWhileBeingTold)
{
    Record record;
    std::vector<std::string> calls;
    base::Subscription once;
    once = record.observers.observe("name", [&](const std::string& key) {
        calls.push_back("once:" + key);
        // Destroying its own registration from within the callback must not disturb the call in
        // progress; the second set("b") then finds nobody to tell.
        once.reset();
    });
    base::Subscription moved = record.observers.observe("budget", [&](const std::string& key) { calls.push_back(key); });
    base::Subscription holder(std::move(moved));

    record.name.set("a");
    record.name.set("b");
    record.budget.set(3);
    EXPECT_THAT(calls, ElementsAre("once:name", "budget"));
}

TEST(Observable, ASubscriptionMayOutliveTheObservedObject)
{
    auto record = std::make_unique<Record>();
    int told = 0;
    base::Subscription subscription = record->observers.observe("budget", [&](const std::string&) { ++told; });
    record->budget.set(1);
    // The subscription now refers to an object that no longer exists, and ending it must cope with
    // that.
    record.reset();
    subscription.reset(); // nothing left to remove from
    EXPECT_EQ(told, 1);
}

} // namespace

namespace {

// An observed class with one property held by a member and one told by hand.
class Wallet : public ObservableObject {
public:
    // "history" has no Observable to declare it, so it is declared by hand. The "coins" member is
    // initialised before this body runs, and the base class before both.
    Wallet() { declareObservableKey("history"); }
    Observable<int> coins{*this, "coins"};
    void addHistory() { didChange("history"); }
};

TEST(Observable, OnlyADeclaredPropertyCanBeObserved)
{
    Wallet wallet;
    std::vector<std::string> told;
    auto coins = wallet.observe("coins", [&](const std::string& key) { told.push_back(key); });
    auto history = wallet.observe("history", [&](const std::string& key) { told.push_back(key); });
    wallet.coins.set(2);
    wallet.addHistory();
    EXPECT_THAT(told, ElementsAre("coins", "history"));

    try {
        // One letter short of "coins". observe() must throw and not hand back a subscription that
        // would never be told; if it returns, the next line records the failure.
        auto misspelt = wallet.observe("coin", [&](const std::string&) {});
        ADD_FAILURE() << "a name no property declares was accepted";
    } catch (const std::logic_error& error) {
        // The message carries the readable name of the derived class, although observe() belongs
        // to the base. Renaming Wallet or moving it out of the unnamed namespace changes the
        // expected text.
        EXPECT_EQ(std::string(error.what()), "(anonymous namespace)::Wallet has no observable property \"coin\"");
    }
    EXPECT_FALSE(wallet.hasObservers("coin"));
}

} // namespace
