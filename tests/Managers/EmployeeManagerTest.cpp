/*
 * Checks how employee records in JSON become AssistantCoach, FinancialConsultant and Scout
 * objects, and how EmployeeManager holds one of each. The EmployeeTest cases build employees
 * straight from a record, while the EmployeeManagerTest cases go through the shared manager. That
 * manager outlives a single test, so the fixture resets it before and after each one. Three states
 * have to be told apart: no employee at all, an employee built without a record, and an employee
 * whose record is incomplete.
 */
#include "Managers/EmployeeManager.h"

#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Returned by value, so a case may erase or overwrite keys without touching the others. The
// original price 5000 differs from the offer 4000, and the abilities are 3, 2 and 7, so a getter
// that reads the neighbouring key is caught.
Json coachRecord()
{
    return {{"imagen", "coach.png"},
            {"imagen_mini", "coach_mini.png"},
            {"nombre", "Ramiro"},
            {"nivel", 3},
            {"mejorable", 0},
            {"coste", {{"cantidad_original", 5000}, {"cantidad", 4000}, {"tipo", 1}}},
            {"habilidades", {{"huecos_entrenamiento", 3}, {"huecos_mejora", 2}, {"max_nivel_mejora", 7}}}};
}

class EmployeeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedObjects(); }
    void TearDown() override { resetSharedObjects(); }
    static EmployeeManager& manager() { return EmployeeManager::sharedManager(); }
};

// One row of the table below. The name is optional because an employee without a name must answer
// nullopt, which is not the same as an empty text.
struct DefaultsCase {
    const char* what;
    Json record;
    std::optional<std::string> name;
    int level, cost, costOffer, buyType;
    bool improvable;
    int trainingGaps;
};

TEST(EmployeeTest, RecordsAndTheirDefaults)
{
    Json noMini = coachRecord();
    noMini.erase("imagen_mini");
    Json numberName = coachRecord();
    numberName["nombre"] = 12;
    Json nullText = coachRecord();
    nullText["nombre"] = nullptr;
    Json improvable = coachRecord();
    // The value is 2 rather than 1, so a flag tested by comparing with 1 would fail here.
    improvable["mejorable"] = 2;
    Json stringly = coachRecord();
    stringly["nivel"] = "4";
    // This replaces the whole price object, so "cantidad" is gone: the row expects an offer of 0
    // beside a cost of 900 and a buy type of 2.
    stringly["coste"] = {{"cantidad_original", "900"}, {"tipo", "2"}};

    // A value that is not an object leaves cost and buy type at -1. An object lacking the small
    // picture or the name gives 0 for the basic fields, yet its abilities are still read, so the
    // training gaps stay 3. The empty object belongs to this second group and has no abilities to
    // read, hence 0 gaps.
    const DefaultsCase cases[] = {
        {"no record", Json(), std::nullopt, 0, -1, 0, -1, false, 0},
        {"not a record", Json::array({1, 2}), std::nullopt, 0, -1, 0, -1, false, 0},
        {"full record", coachRecord(), "Ramiro", 3, 5000, 4000, 1, false, 3},
        {"no small picture: abilities only", noMini, std::nullopt, 0, 0, 0, 0, false, 3},
        {"null name: abilities only", nullText, std::nullopt, 0, 0, 0, 0, false, 3},
        {"a number is its text", numberName, "12", 3, 5000, 4000, 1, false, 3},
        {"mejorable 2", improvable, "Ramiro", 3, 5000, 4000, 1, true, 3},
        {"texts for numbers", stringly, "Ramiro", 4, 900, 0, 2, false, 3},
        {"empty record", Json::object(), std::nullopt, 0, 0, 0, 0, false, 0},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const AssistantCoach coach(c.record);
        EXPECT_EQ(coach.type(), Employee::kTypeAssistantCoach);
        EXPECT_EQ(coach.name(), c.name);
        EXPECT_EQ(coach.level(), c.level);
        EXPECT_EQ(coach.cost(), c.cost);
        EXPECT_EQ(coach.costOffer(), c.costOffer);
        EXPECT_EQ(coach.buyType(), c.buyType);
        EXPECT_EQ(coach.improvable(), c.improvable);
        EXPECT_EQ(coach.trainingGaps(), c.trainingGaps);
    }
}

TEST(EmployeeTest, EachKindReadsItsOwnAbilities)
{
    Json record = coachRecord();
    // One abilities object mixes the consultant's three limits, all different, with a key that
    // belongs to the coach.
    record["habilidades"] = {{"max_nivel_instalaciones", 5}, {"millones_banco", 40}, {"max_socios", 25},
                             {"huecos_entrenamiento", 9}};
    const FinancialConsultant consultant(record);
    EXPECT_EQ(consultant.type(), Employee::kTypeFinancialConsultant);
    EXPECT_EQ(consultant.maxFacilitiesLevel(), 5);
    EXPECT_EQ(consultant.maxMillionsBank(), 40);
    EXPECT_EQ(consultant.maxPartners(), 25);
    const Scout scout(record);
    EXPECT_EQ(scout.type(), Employee::kTypeScout);
    EXPECT_EQ(scout.imageMiniName(), "coach_mini.png");
    const AssistantCoach coach(coachRecord());
    EXPECT_EQ(coach.improvementGaps(), 2);
    EXPECT_EQ(coach.maxImprovementLevel(), 7);
    EXPECT_EQ(coach.imageName(), "coach.png");
}

// The numeric getters of the manager answer 0 while there is no coach, so a caller may ask for
// them without testing the pointer first.
TEST_F(EmployeeManagerTest, BeforeAnyFillTheEmployeesAreAbsentAndReadAsZero)
{
    EXPECT_FALSE(manager().assistantCoach());
    EXPECT_FALSE(manager().finalcialConsultant());
    EXPECT_FALSE(manager().scout());
    EXPECT_EQ(manager().trainingGaps(), 0);
    EXPECT_EQ(manager().improvementGaps(), 0);
    EXPECT_EQ(manager().assistantCoachLevel(), 0);
}

TEST_F(EmployeeManagerTest, AMissingKeyGivesAnEmployeeWithoutRecord)
{
    // Keys "2" and "3" are left out, or hold a text and a null. In the last dictionary the coach's
    // record sits inside a one-element array and must read the same as a bare record.
    for (const Json& employees :
         {Json{{"1", coachRecord()}}, Json{{"1", coachRecord()}, {"2", "texto"}, {"3", nullptr}},
          Json{{"1", Json::array({coachRecord()})}}}) {
        SCOPED_TRACE(employees.dump());
        manager().loadEmployeesWithDictionary(employees);
        ASSERT_TRUE(manager().assistantCoach());
        EXPECT_EQ(manager().assistantCoach()->name(), "Ramiro");
        EXPECT_EQ(manager().trainingGaps(), 3);
        ASSERT_TRUE(manager().finalcialConsultant());
        ASSERT_TRUE(manager().scout());
        // The two getters point to different classes, and a braced list needs one element type,
        // hence the casts to the common base.
        for (const Employee* missing : {static_cast<const Employee*>(manager().finalcialConsultant().get()),
                                        static_cast<const Employee*>(manager().scout().get())}) {
            EXPECT_EQ(missing->cost(), -1);
            EXPECT_EQ(missing->buyType(), -1);
            EXPECT_EQ(missing->level(), 0);
            EXPECT_FALSE(missing->name());
        }
    }
}

TEST_F(EmployeeManagerTest, NoEmployeesRecordGivesThreeEmployeesWithoutRecord)
{
    for (const Json& employees : {Json(), Json::array(), Json::object(), Json("x")}) {
        SCOPED_TRACE(employees.dump());
        // A good load goes first so that the second has a coach to replace: training gaps falling
        // from 3 to 0 show that the old one is not kept.
        manager().loadEmployeesWithDictionary({{"1", coachRecord()}});
        manager().loadEmployeesWithDictionary(employees);
        ASSERT_TRUE(manager().assistantCoach());
        EXPECT_EQ(manager().assistantCoach()->cost(), -1);
        EXPECT_EQ(manager().trainingGaps(), 0);
        EXPECT_EQ(manager().finalcialConsultant()->buyType(), -1);
        EXPECT_EQ(manager().scout()->type(), Employee::kTypeScout);
    }
}

TEST_F(EmployeeManagerTest, ResetLeavesTheThreeAbsent)
{
    manager().loadEmployeesWithDictionary({{"1", coachRecord()}, {"2", coachRecord()}, {"3", coachRecord()}});
    // Unlike a load with an empty dictionary, which leaves three employees without a record, a
    // reset leaves the pointers themselves empty.
    manager().resetEmployees();
    EXPECT_FALSE(manager().assistantCoach());
    EXPECT_FALSE(manager().finalcialConsultant());
    EXPECT_FALSE(manager().scout());
}

} // namespace
