#pragma once

#include "platform/base/Json.h"
#include "screens/squad/records/Footballer.h"

#include <memory>
#include <string>
#include <vector>

// An ordered list of footballer records, built from the footballer
// dictionary of a server answer in one of three orders. Lists share their
// records; records are never copied, and every look-up by record is by
// identity (the same record, not an equal one). Main thread only.
class FootballersList {
public:
    using Records = std::vector<std::shared_ptr<Footballer>>;

    // Orderings of initWithFootballersDictionary.
    static constexpr int kOrderByPlace = 1;         // keepers, then position, then place in the line-up
    static constexpr int kOrderByTrainingStart = 2; // newest training first
    static constexpr int kOrderByWeight = 3;        // heaviest first

    FootballersList() = default;
    virtual ~FootballersList() = default;

    // The dictionary's values (its keys are ignored; values that are not
    // dictionaries are skipped) as records of `type`, sorted by `orderby`.
    // Any other ordering, or a value that is not a dictionary, gives an
    // empty list.
    static std::shared_ptr<FootballersList> initWithFootballersDictionary(
        const Json& dict, int type, int orderby, Footballer::Reminders reminders = Footballer::Reminders::ByType);
    // The array's dictionaries in array order.
    static std::shared_ptr<FootballersList> initWithFootballersArray(const Json& array, int type);

    // Empties the list, then appends a record of `type` for each dictionary
    // of the array.
    void fillWithFootballersArray(const Json& array, int type);
    // Empties the list, then appends the records as they are.
    void fillWithFootballersArray(const Records& records);
    // Takes the other list's records in its order.
    void fillwithFootballersList(const FootballersList& other);

    const Records& allFootballers() const { return allFootballers_; }
    int amountOfFootballers() const { return int(allFootballers_.size()); }

    void addFootballer(std::shared_ptr<Footballer> footballer);
    // Inserts before the first record whose line-up place is greater than
    // the record's own, else at the end. The place argument is not used:
    // the record's own place decides.
    void addFootballer(std::shared_ptr<Footballer> footballer, int atFieldPosition);
    void removeFootballer(const std::shared_ptr<Footballer>& footballer);
    void removeAllFootballers() { allFootballers_.clear(); }
    // Nothing happens for a null record or an index outside the list.
    void replaceObjectInAllFootballersAtIndex(int index, std::shared_ptr<Footballer> footballer);

    int getNumberOfFootballersAtPosition(int position) const;
    // With that position, exactly that playing state and at least that range.
    int getNumberOfFootballersAtPosition(int position, int playingState, int minimumRange) const;
    // The first record with that squad card id, or null.
    std::shared_ptr<Footballer> getFootballerWithId(int idUserFootballer) const;
    // The card ids in list order, as decimal texts (the line-up save body).
    std::vector<std::string> getAlignmentArrayWithFootballersIds() const;
    // The same cards in the same order.
    bool compareIdenticFootballerListWithFootballerList(const FootballersList& other) const;
    // A record of this list whose countdown has ended takes its local
    // estimate: an improving one its improvement, else a training one its
    // fitness. A record not in the list changes nothing.
    void updateFootballersListWithFootballer(const std::shared_ptr<Footballer>& footballer);

    // The comparisons of the three orders: true when `a` comes before `b`.
    static bool compareFootballersByPlace(const Footballer& a, const Footballer& b);
    static bool compareFootballersByTrainingStart(const Footballer& a, const Footballer& b);
    static bool compareFootballersByWeight(const Footballer& a, const Footballer& b);

protected:
    Records allFootballers_;
};
