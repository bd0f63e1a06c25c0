#include "Managers/EmployeeManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <string_view>

namespace {

std::shared_ptr<Employee> employeeFor(const Json& employees, std::string_view key)
{
    Json record = VSMSafeAccess::vsm_dictValueForKey(employees, key);
    if (record.is_null())
        return nullptr;
    return std::make_shared<Employee>(std::move(record));
}

} // namespace

constinit base::Shared<EmployeeManager> EmployeeManager::shared_{"EmployeeManager", {base::SharedBand::Managers, 4}};

EmployeeManager& EmployeeManager::sharedManager() { return shared_.ref(); }

void EmployeeManager::loadEmployeesWithDictionary(const Json& employees)
{
    assistantCoach_ = employeeFor(employees, "1");
    financialConsultant_ = employeeFor(employees, "2");
    scout_ = employeeFor(employees, "3");
}
