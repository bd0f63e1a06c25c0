#pragma once

#include "Managers/Employee.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <memory>

// The club's three employees, rebuilt from every "empleados" record the server
// sends (login, home answer, any answer that carries one). Main thread only.
class EmployeeManager {
public:
    static EmployeeManager& sharedManager();

    // Drops the three employees and builds them again from the keys "1"
    // (assistant coach), "2" (financial consultant) and "3" (scout); a key
    // that is missing or holds no record leaves that employee empty.
    void loadEmployeesWithDictionary(const Json& employees);

    // Null when the last record had none.
    std::shared_ptr<Employee> assistantCoach() const { return assistantCoach_; }
    std::shared_ptr<Employee> financialConsultant() const { return financialConsultant_; }
    std::shared_ptr<Employee> scout() const { return scout_; }

    EmployeeManager(const EmployeeManager&) = delete;
    EmployeeManager& operator=(const EmployeeManager&) = delete;

private:
    friend class base::Shared<EmployeeManager>;
    static base::Shared<EmployeeManager> shared_;
    EmployeeManager() = default;

    std::shared_ptr<Employee> assistantCoach_;
    std::shared_ptr<Employee> financialConsultant_;
    std::shared_ptr<Employee> scout_;
};
