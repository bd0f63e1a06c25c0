#pragma once

#include "Managers/RecordMakers.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/records/FootballersList.h"

#include <memory>
#include <mutex>
#include <vector>

// The program's record makers, counting what they were asked (any thread).
// Installed in place of the program's until the shared objects are next
// dropped; the test program links the squad and league records.
class RecordingRecordMakers : public RecordMakers {
public:
    static std::shared_ptr<RecordingRecordMakers> install()
    {
        auto makers = std::make_shared<RecordingRecordMakers>();
        base::Installed<RecordMakers>::replace(makers);
        return makers;
    }

    struct ListAsked {
        Json footballers;
        int recordType = 0;
        int ordering = 0;
    };

    std::vector<ListAsked> listsAsked() const
    {
        std::lock_guard lock(mutex_);
        return lists_;
    }
    std::vector<Json> matchResultsAsked() const
    {
        std::lock_guard lock(mutex_);
        return matchResults_;
    }

    std::shared_ptr<FootballersList> makeFootballersList(const Json& footballers, int recordType,
                                                         int ordering) override
    {
        {
            std::lock_guard lock(mutex_);
            lists_.push_back({footballers, recordType, ordering});
        }
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
    }
    std::shared_ptr<MatchResults> makeMatchResults(const Json& payload) override
    {
        {
            std::lock_guard lock(mutex_);
            matchResults_.push_back(payload);
        }
        return MatchResults::initWithDictionary(payload);
    }

private:
    mutable std::mutex mutex_;
    std::vector<ListAsked> lists_;
    std::vector<Json> matchResults_;
};
