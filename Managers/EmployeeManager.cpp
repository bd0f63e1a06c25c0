#include "Managers/EmployeeManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <string_view>

namespace {

std::unique_ptr<EmployeeManager>& sharedInstance()
{
    static std::unique_ptr<EmployeeManager> instance;
    return instance;
}

std::shared_ptr<Employee> employeeFor(const Json& employees, std::string_view key)
{
    Json record = VSMSafeAccess::vsm_dictValueForKey(employees, key);
    if (record.is_null())
        return nullptr;
    return std::make_shared<Employee>(std::move(record));
}

} // namespace

EmployeeManager& EmployeeManager::sharedManager()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance.reset(new EmployeeManager());
    return *instance;
}

void EmployeeManager::resetSharedManagerForTesting()
{
    sharedInstance().reset();
}

void EmployeeManager::loadEmployeesWithDictionary(const Json& employees)
{
    assistantCoach_ = employeeFor(employees, "1");
    financialConsultant_ = employeeFor(employees, "2");
    scout_ = employeeFor(employees, "3");
}
