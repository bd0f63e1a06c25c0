#pragma once

#include "platform/base/Json.h"
#include "screens/squad/records/Footballer.h"

#include <memory>
#include <vector>

// An ordered list of footballer records, built from the footballer
// dictionary of a server answer in one of three orders. Lists share their
// records; records are never copied. Main thread only.
class FootballersList {
public:
    // Orderings of initWithFootballersDictionary.
    static constexpr int kOrderByPlace = 1;         // keepers, then position, then place in the line-up
    static constexpr int kOrderByTrainingStart = 2; // newest training first
    static constexpr int kOrderByWeight = 3;        // heaviest first

    FootballersList() = default;

    // The dictionary's values (its keys are ignored; values that are not
    // dictionaries are skipped) as records of `type`, sorted by `orderby`.
    // Any other ordering, or a value that is not a dictionary, gives an
    // empty list.
    static std::shared_ptr<FootballersList> initWithFootballersDictionary(const Json& dict, int type, int orderby);
    // The array's dictionaries in array order.
    static std::shared_ptr<FootballersList> initWithFootballersArray(const Json& array, int type);

    const std::vector<std::shared_ptr<Footballer>>& allFootballers() const { return allFootballers_; }
    int amountOfFootballers() const { return int(allFootballers_.size()); }
    void addFootballer(std::shared_ptr<Footballer> footballer);
    void removeAllFootballers() { allFootballers_.clear(); }

    // The comparisons of the three orders: true when `a` comes before `b`.
    static bool compareFootballersByPlace(const Footballer& a, const Footballer& b);
    static bool compareFootballersByTrainingStart(const Footballer& a, const Footballer& b);
    static bool compareFootballersByWeight(const Footballer& a, const Footballer& b);

private:
    std::vector<std::shared_ptr<Footballer>> allFootballers_;
};
