#pragma once

#include "Managers/Employee.h"

// The financial consultant: the highest facility level, the bank's capacity
// in millions and the most partners the club may have.
class FinancialConsultant : public Employee {
public:
    // The abilities are read from "habilidades" whenever there is a record,
    // even one whose texts are missing.
    explicit FinancialConsultant(const Json& dictionary = Json());

    int maxFacilitiesLevel() const { return maxFacilitiesLevel_; }
    void setMaxFacilitiesLevel(int level) { maxFacilitiesLevel_ = level; }
    int maxMillionsBank() const { return maxMillionsBank_; }
    void setMaxMillionsBank(int millions) { maxMillionsBank_ = millions; }
    int maxPartners() const { return maxPartners_; }
    void setMaxPartners(int partners) { maxPartners_ = partners; }

private:
    int maxFacilitiesLevel_ = 0;
    int maxMillionsBank_ = 0;
    int maxPartners_ = 0;
};
