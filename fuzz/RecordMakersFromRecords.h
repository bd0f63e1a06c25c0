#pragma once

#include "Managers/RecordMakers.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/records/FootballersList.h"

#include <memory>

// The managers' records made by the record classes themselves, as the
// application makes them, for targets that link the records.
namespace fuzz {

class RecordMakersFromRecords final : public RecordMakers {
public:
    static void install()
    {
        base::Installed<RecordMakers>::installMaker([]() -> std::shared_ptr<RecordMakers> {
            return std::make_shared<RecordMakersFromRecords>();
        });
    }

    std::shared_ptr<FootballersList> makeFootballersList(const Json& footballers, int recordType,
                                                         int ordering) override
    {
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
    }
    std::shared_ptr<MatchResults> makeMatchResults(const Json& payload) override
    {
        return MatchResults::initWithDictionary(payload);
    }
};

} // namespace fuzz
