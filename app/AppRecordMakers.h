#pragma once

#include "Managers/RecordMakers.h"

// The managers' records made from the screens' record classes.
class AppRecordMakers : public RecordMakers {
public:
    // Installs its maker as the program's.
    static void install();

    std::shared_ptr<FootballersList> makeFootballersList(const Json& footballers, int recordType,
                                                         int ordering) override;
    std::shared_ptr<MatchResults> makeMatchResults(const Json& payload) override;
};
