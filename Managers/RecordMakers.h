#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <memory>

class FootballersList;
class MatchResults;

// The records the managers make from the server's records whose classes live
// with the screens' records, above the managers: the application implements
// the makers once and installs them at start-up (a maker left out does not
// build). Any thread (the configuration's clubs are read on a worker).
class RecordMakers {
public:
    static constexpr const char* kInstalledName = "RecordMakers";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Managers, 93};
    static RecordMakers& shared() { return base::Installed<RecordMakers>::shared(); }

    virtual ~RecordMakers() = default;

    // A footballer list of `recordType` sorted by `ordering`, from a
    // dictionary of footballer dictionaries.
    virtual std::shared_ptr<FootballersList> makeFootballersList(const Json& footballers, int recordType,
                                                                 int ordering) = 0;
    // A match result from its payload (a league's "ultimo_partido"."datos").
    virtual std::shared_ptr<MatchResults> makeMatchResults(const Json& payload) = 0;
};
