/*
 * Checks a shared object that is reached through an interface while its implementation is supplied
 * by an installed maker function. The first access calls the maker and later ones return the same
 * object until the shared objects are reset; the maker itself survives the reset. A replacement
 * object can stand in until then, and access without a maker throws.
 */
#include "platform/base/Installed.h"

#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// An upward need of a lower layer, and the one implementation above it.
class Greeter {
public:
    // The name must turn up in the error thrown when no maker is installed.
    static constexpr const char* kInstalledName = "Greeter";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Library, 95};
    static Greeter& shared() { return base::Installed<Greeter>::shared(); }

    virtual ~Greeter() = default;
    virtual std::string greet() = 0;
};

// Counts the maker's calls; SetUp sets it back to zero for each test.
int made = 0;

class AppGreeter final : public Greeter {
public:
    std::string greet() override { return "hola"; }
};

std::shared_ptr<Greeter> makeAppGreeter()
{
    ++made;
    return std::make_shared<AppGreeter>();
}

class RecordingGreeter final : public Greeter {
public:
    std::string greet() override { return "recorded"; }
};

class InstalledTest : public ::testing::Test {
protected:
    void SetUp() override { made = 0; }
    void TearDown() override
    {
        resetSharedObjects();
        // The maker outlives a reset, so it has to be taken out separately; otherwise the test
        // that expects none would depend on the order of the tests.
        base::Installed<Greeter>::installMaker(nullptr);
    }
};

TEST_F(InstalledTest, ReachingItBeforeAMakerIsInstalledIsRefusedByName)
{
    ASSERT_FALSE(base::Installed<Greeter>::hasMaker());
    try {
        Greeter::shared();
        FAIL() << "reached with no maker";
    } catch (const std::logic_error& refused) {
        EXPECT_NE(std::string(refused.what()).find("Greeter"), std::string::npos) << refused.what();
    }
}

TEST_F(InstalledTest, TheMakerMakesOneObjectUntilTheSharedObjectsAreDroppedAndOutlivesThem)
{
    // Installing returns the maker that was there before, which is none here.
    EXPECT_EQ(base::Installed<Greeter>::installMaker(&makeAppGreeter), nullptr);
    Greeter* first = &Greeter::shared();
    EXPECT_EQ(first->greet(), "hola");
    EXPECT_EQ(&Greeter::shared(), first);
    EXPECT_EQ(made, 1);

    resetSharedObjects();
    EXPECT_EQ(Greeter::shared().greet(), "hola");
    EXPECT_EQ(made, 2);
}

TEST_F(InstalledTest, AReplacementServesUntilTheNextResetThenTheMakerAgain)
{
    base::Installed<Greeter>::installMaker(&makeAppGreeter);
    base::Installed<Greeter>::replace(std::make_shared<RecordingGreeter>());
    EXPECT_EQ(Greeter::shared().greet(), "recorded");
    // The replacement was served without the maker being called, although one is installed.
    EXPECT_EQ(made, 0);

    resetSharedObjects();
    EXPECT_EQ(Greeter::shared().greet(), "hola");
}

} // namespace
