/*
 * Builds records for the managers through the screens' own static factories, so the managers can
 * depend on the RecordMakers interface alone. Each result is returned as the factory gave it, with
 * no check of the payload or of the record here.
 */
#include "app/AppRecordMakers.h"

#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/records/FootballersList.h"

namespace {

std::shared_ptr<RecordMakers> makeAppRecordMakers() { return std::make_shared<AppRecordMakers>(); }

} // namespace

void AppRecordMakers::install() { base::Installed<RecordMakers>::installMaker(&makeAppRecordMakers); }

std::shared_ptr<FootballersList> AppRecordMakers::makeFootballersList(const Json& footballers, int recordType,
                                                                      int ordering)
{
    return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
}

std::shared_ptr<MatchResults> AppRecordMakers::makeMatchResults(const Json& payload)
{
    return MatchResults::initWithDictionary(payload);
}
