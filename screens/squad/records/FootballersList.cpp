#include "screens/squad/records/FootballersList.h"

#include <algorithm>
#include <tuple>

std::shared_ptr<FootballersList> FootballersList::initWithFootballersDictionary(const Json& dict, int type,
                                                                                int orderby)
{
    auto list = std::make_shared<FootballersList>();
    bool (*compare)(const Footballer&, const Footballer&) = nullptr;
    switch (orderby) {
    case kOrderByPlace: compare = compareFootballersByPlace; break;
    case kOrderByTrainingStart: compare = compareFootballersByTrainingStart; break;
    case kOrderByWeight: compare = compareFootballersByWeight; break;
    default: return list;
    }
    if (!dict.is_object())
        return list;
    for (const auto& [key, value] : dict.items()) {
        if (value.is_object())
            list->allFootballers_.push_back(Footballer::makeFootballerWithDictionary(value, type));
    }
    // Stable, so records equal under the order keep the dictionary's order.
    std::stable_sort(list->allFootballers_.begin(), list->allFootballers_.end(),
                     [compare](const auto& a, const auto& b) { return compare(*a, *b); });
    return list;
}

std::shared_ptr<FootballersList> FootballersList::initWithFootballersArray(const Json& array, int type)
{
    auto list = std::make_shared<FootballersList>();
    if (!array.is_array())
        return list;
    for (const auto& value : array) {
        if (value.is_object())
            list->allFootballers_.push_back(Footballer::makeFootballerWithDictionary(value, type));
    }
    return list;
}

void FootballersList::addFootballer(std::shared_ptr<Footballer> footballer)
{
    if (footballer)
        allFootballers_.push_back(std::move(footballer));
}

bool FootballersList::compareFootballersByPlace(const Footballer& a, const Footballer& b)
{
    // Keepers first whatever their place; two keepers are then ordered by
    // place too, so the comparison stays a strict weak ordering.
    return std::make_tuple(!a.isKeeper(), a.position(), a.positionInField()) <
           std::make_tuple(!b.isKeeper(), b.position(), b.positionInField());
}

bool FootballersList::compareFootballersByTrainingStart(const Footballer& a, const Footballer& b)
{
    return a.startTraining() > b.startTraining();
}

bool FootballersList::compareFootballersByWeight(const Footballer& a, const Footballer& b)
{
    return a.weigh() > b.weigh();
}
