#include "Managers/EmployeeManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using VSMSafeAccess::vsm_dictValueForKey;

constinit base::Shared<EmployeeManager> EmployeeManager::shared_{"EmployeeManager", {base::SharedBand::Managers, 4}};

EmployeeManager& EmployeeManager::sharedManager() { return shared_.ref(); }

void EmployeeManager::loadEmployeesWithDictionary(const Json& employees)
{
    resetEmployees();
    // A missing key, or one that holds no record, reads as null: the
    // employee is built without a record.
    assistantCoach_ = std::make_shared<AssistantCoach>(vsm_dictValueForKey(employees, "1"));
    finalcialConsultant_ = std::make_shared<FinancialConsultant>(vsm_dictValueForKey(employees, "2"));
    scout_ = std::make_shared<Scout>(vsm_dictValueForKey(employees, "3"));
}

void EmployeeManager::resetEmployees()
{
    assistantCoach_.reset();
    finalcialConsultant_.reset();
    scout_.reset();
}
