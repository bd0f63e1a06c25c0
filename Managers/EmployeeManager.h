#pragma once

#include "Managers/AssistantCoach.h"
#include "Managers/FinancialConsultant.h"
#include "Managers/Scout.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <memory>

// The club's three employees, rebuilt from every "empleados" record the server
// sends (login, home answer, any answer that carries one beside "usuario").
// Before the first fill the three are absent: readers then take 0 for a
// number. Main thread only.
class EmployeeManager {
public:
    static EmployeeManager& sharedManager();

    // Drops the three employees and builds them again from the keys "1"
    // (assistant coach), "2" (financial consultant) and "3" (scout); a key
    // that is missing or holds no record gives an employee built without a
    // record (cost and buy type -1).
    void loadEmployeesWithDictionary(const Json& employees);
    // Leaves the three absent.
    void resetEmployees();

    const std::shared_ptr<AssistantCoach>& assistantCoach() const { return assistantCoach_; }
    void setAssistantCoach(std::shared_ptr<AssistantCoach> coach) { assistantCoach_ = std::move(coach); }
    const std::shared_ptr<FinancialConsultant>& finalcialConsultant() const { return finalcialConsultant_; }
    void setFinalcialConsultant(std::shared_ptr<FinancialConsultant> consultant)
    {
        finalcialConsultant_ = std::move(consultant);
    }
    const std::shared_ptr<Scout>& scout() const { return scout_; }
    void setScout(std::shared_ptr<Scout> scout) { scout_ = std::move(scout); }

    // The assistant coach's values as the screens read them: 0 while he is
    // absent.
    int trainingGaps() const { return assistantCoach_ ? assistantCoach_->trainingGaps() : 0; }
    int improvementGaps() const { return assistantCoach_ ? assistantCoach_->improvementGaps() : 0; }
    int assistantCoachLevel() const { return assistantCoach_ ? assistantCoach_->level() : 0; }

    EmployeeManager(const EmployeeManager&) = delete;
    EmployeeManager& operator=(const EmployeeManager&) = delete;

private:
    friend class base::Shared<EmployeeManager>;
    static base::Shared<EmployeeManager> shared_;
    EmployeeManager() = default;

    std::shared_ptr<AssistantCoach> assistantCoach_;
    std::shared_ptr<FinancialConsultant> finalcialConsultant_;
    std::shared_ptr<Scout> scout_;
};
