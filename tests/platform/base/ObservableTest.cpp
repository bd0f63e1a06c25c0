#include "platform/base/Observable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using base::Observable;
using base::ObservableObject;
using ::testing::ElementsAre;

namespace {

// A manager-like owner with two observable properties.
struct Record {
    ObservableObject observers;
    Observable<int> budget{observers, "budget", 100};
    Observable<std::string> name{observers, "name"};
};

TEST(Observable, EverySetTellsTheObserversOfThatKeyInRegistrationOrder)
{
    Record record;
    std::vector<std::string> calls;
    int a, b;
    record.observers.addObserver(&a, "budget", [&](const std::string& key) {
        calls.push_back("a:" + key + "=" + std::to_string(record.budget.get()));
    });
    record.observers.addObserver(&b, "budget", [&](const std::string& key) { calls.push_back("b:" + key); });
    record.observers.addObserver(&b, "name", [&](const std::string& key) { calls.push_back("b:" + key); });

    record.budget.set(200);
    record.budget.set(200); // unchanged: still told
    EXPECT_THAT(calls, ElementsAre("a:budget=200", "b:budget", "a:budget=200", "b:budget"));
    EXPECT_EQ(record.name.get(), "");
}

TEST(Observable, RemovingByKeyOrByObserver)
{
    Record record;
    std::vector<std::string> calls;
    int a;
    record.observers.addObserver(&a, "budget", [&](const std::string& key) { calls.push_back(key); });
    record.observers.addObserver(&a, "name", [&](const std::string& key) { calls.push_back(key); });

    record.observers.removeObserver(&a, "budget");
    record.budget.set(1);
    record.name.set("x");
    record.observers.removeObserver(&a);
    record.name.set("y");
    EXPECT_THAT(calls, ElementsAre("name"));
    EXPECT_FALSE(record.observers.hasObservers("name"));
}

TEST(Observable, ObserversMayChangeTheRegistrationsWhileBeingTold)
{
    Record record;
    std::vector<std::string> calls;
    int first, second, third, late;
    record.observers.addObserver(&first, "budget", [&](const std::string&) {
        calls.push_back("first");
        record.observers.removeObserver(&first);
        record.observers.removeObserver(&second);
        record.observers.addObserver(&late, "budget", [&](const std::string&) { calls.push_back("late"); });
    });
    record.observers.addObserver(&second, "budget", [&](const std::string&) { calls.push_back("second"); });
    record.observers.addObserver(&third, "budget", [&](const std::string&) { calls.push_back("third"); });

    record.budget.set(1);
    record.budget.set(2);
    EXPECT_THAT(calls, ElementsAre("first", "third", "third", "late"));
}

TEST(Observable, ASetInsideAnObserverIsToldAtOnce)
{
    Record record;
    std::vector<std::string> calls;
    int a;
    record.observers.addObserver(&a, "budget", [&](const std::string&) {
        calls.push_back("budget=" + std::to_string(record.budget.get()));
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
    int a, b;
    record->observers.addObserver(&a, "budget", [&](const std::string& key) {
        ++calls;
        EXPECT_EQ(key, "budget");
        record.reset();
    });
    record->observers.addObserver(&b, "budget", [&](const std::string&) { ++calls; });

    record->budget.set(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record, nullptr);
}

} // namespace
