#pragma once

#include <memory>

class Employee;

// The screen behind the employee pages: told which level's hire button was
// pressed.
class EmployeeViewDelegate {
public:
    virtual ~EmployeeViewDelegate() = default;
    virtual void buyButtonPress(const std::shared_ptr<Employee>& employee) = 0;
};
