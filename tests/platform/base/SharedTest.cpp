/*
 * Checks objects that are made on first use and held process-wide: that one object is shared, that
 * it can be replaced or reset, and that a full reset drops objects in band order. The destructors
 * write to dropped, which is emptied before each test, so a test can read the order in which they
 * went. Every test ends with a reset of the shared objects, so that none carries over into the
 * next.
 */
#include "platform/base/Shared.h"

#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> dropped;

// Three process-wide objects of different bands, declared out of order; each
// notes when it goes. The last one's destructor reaches the first.
struct Early {
    ~Early() { dropped.push_back("early"); }
};
struct Late {
    ~Late() { dropped.push_back("late"); }
};
struct Middle {
    ~Middle();
    int value = 0;
};

// constinit makes the compiler refuse a holder that needs run-time initialisation, so other static
// initialisers may use these in any order.
constinit base::Shared<Late> late{"Late", {base::SharedBand::Platform, 90}};
constinit base::Shared<Middle> middle{"Middle", {base::SharedBand::Library, 90}};
constinit base::Shared<Early> early{"Early", {base::SharedBand::Application, 90}};

Middle::~Middle()
{
    dropped.push_back("middle");
    // A clean-up that looks the other object up must not bring it back.
    if (auto other = base::SharedRegistry::existing<Early>())
        dropped.push_back("early still there");
}

// A destructor that does what must never be done.
struct Careless {
    // Platform objects go after Library ones, so in a full reset Middle is already gone and this
    // call makes a new one.
    ~Careless() { middle.get(); }
};
constinit base::Shared<Careless> careless{"Careless", {base::SharedBand::Platform, 91}};

class SharedTest : public ::testing::Test {
protected:
    void SetUp() override { dropped.clear(); }
    void TearDown() override { resetSharedObjects(); }

    // The registry is shared by the whole process and may list objects from elsewhere; only the
    // names declared here are kept, in their given order.
    static std::vector<std::string> ours(const std::vector<std::string>& names)
    {
        std::vector<std::string> kept;
        for (const auto& name : names) {
            if (name == "Early" || name == "Middle" || name == "Late" || name == "Careless")
                kept.push_back(name);
        }
        return kept;
    }
};

TEST_F(SharedTest, MadeOnceOnFirstUseAndFreshAfterAReset)
{
    EXPECT_EQ(middle.existing(), nullptr);
    // ref() makes the object here, while existing() only looks and gives null when there is none.
    middle.ref().value = 7;
    EXPECT_EQ(middle.get().get(), middle.get().get());
    EXPECT_EQ(base::SharedRegistry::existing<Middle>()->value, 7);

    base::SharedRegistry::reset<Middle>();
    EXPECT_EQ(middle.existing(), nullptr);
    // The 7 went with the old object, so a zero shows that this one is new.
    EXPECT_EQ(middle.ref().value, 0);
}

TEST_F(SharedTest, OneCallDropsEveryObjectInBandOrderWhateverTheOrderOfMaking)
{
    late.get();
    middle.get();
    early.get();
    EXPECT_EQ(ours(base::SharedRegistry::order()), (std::vector<std::string>{"Early", "Middle", "Late"}));

    // An empty result means no object was made again, although Middle's destructor looks up Early
    // after it has gone.
    EXPECT_TRUE(base::SharedRegistry::resetAll().empty());
    EXPECT_EQ(dropped, (std::vector<std::string>{"early", "middle", "late"}))
        << "the application's objects go first, the platform's last; nothing was made again";
    EXPECT_EQ(early.existing(), nullptr);
    EXPECT_EQ(middle.existing(), nullptr);
    EXPECT_EQ(late.existing(), nullptr);
}

TEST_F(SharedTest, AnObjectSetInPlaceReplacesTheMadeOne)
{
    auto own = std::make_shared<Middle>();
    own->value = 3;
    middle.set(own);
    EXPECT_EQ(middle.ref().value, 3);
    // Gives up the test's own reference, so that it does not keep the object alive through the
    // reset.
    own.reset();
    base::SharedRegistry::resetAll();
    EXPECT_EQ(middle.existing(), nullptr);
}

TEST_F(SharedTest, ADestructorThatMakesADroppedObjectAgainIsNamed)
{
    middle.get();
    careless.get();
    // The list holds the name given to the holder of the remade object, Middle, not that of the
    // destructor that caused it.
    const std::vector<std::string> remade = base::SharedRegistry::resetAll();
    EXPECT_EQ(remade, std::vector<std::string>{"Middle"});
    middle.reset();
}

} // namespace
