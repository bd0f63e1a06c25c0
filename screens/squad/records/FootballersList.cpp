/*
 * Builds, edits and queries an ordered vector of shared footballer records. A factory or fill
 * method turns server JSON into records through Footballer, and only the dictionary factory sorts
 * them; after that the order changes only through the editing methods. Since records are shared
 * between lists, changing a record shows in every list holding it, while adding or removing one
 * affects this list alone. Null records are refused on adding and replacing, which lets the
 * look-ups and comparisons dereference entries without checking.
 */
#include "screens/squad/records/FootballersList.h"

#include <algorithm>
#include <tuple>

std::shared_ptr<FootballersList> FootballersList::initWithFootballersDictionary(const Json& dict, int type,
                                                                                int orderby,
                                                                                Footballer::Reminders reminders)
{
    auto list = std::make_shared<FootballersList>();
    bool (*compare)(const Footballer&, const Footballer&) = nullptr;
    switch (orderby) {
    case kOrderByPlace: compare = compareFootballersByPlace; break;
    case kOrderByTrainingStart: compare = compareFootballersByTrainingStart; break;
    case kOrderByWeight: compare = compareFootballersByWeight; break;
    // Leaves before any record is built, so an unknown ordering also registers no reminders.
    default: return list;
    }
    if (!dict.is_object())
        return list;
    list->allFootballers_.reserve(dict.size());
    for (const auto& [key, value] : dict.items()) {
        if (value.is_object())
            list->allFootballers_.push_back(Footballer::makeFootballerWithDictionary(value, type, reminders));
    }
    // Stable, so records equal under the order keep the dictionary's order.
    std::stable_sort(list->allFootballers_.begin(), list->allFootballers_.end(),
                     [compare](const auto& a, const auto& b) { return compare(*a, *b); });
    return list;
}

// Takes no Reminders argument, so the default ByType applies: records of type 0 schedule or cancel
// their reminders while the list is being filled.
std::shared_ptr<FootballersList> FootballersList::initWithFootballersArray(const Json& array, int type)
{
    auto list = std::make_shared<FootballersList>();
    list->fillWithFootballersArray(array, type);
    return list;
}

void FootballersList::fillWithFootballersArray(const Json& array, int type)
{
    allFootballers_.clear();
    if (!array.is_array())
        return;
    for (const auto& value : array) {
        if (value.is_object())
            allFootballers_.push_back(Footballer::makeFootballerWithDictionary(value, type));
    }
}

void FootballersList::fillWithFootballersArray(const Records& records)
{
    allFootballers_.clear();
    for (const auto& footballer : records)
        addFootballer(footballer);
}

void FootballersList::fillwithFootballersList(const FootballersList& other)
{
    // A copy first: the other list may be this one.
    Records records = other.allFootballers_;
    allFootballers_ = std::move(records);
}

void FootballersList::addFootballer(std::shared_ptr<Footballer> footballer)
{
    if (footballer)
        allFootballers_.push_back(std::move(footballer));
}

// Equal places go after those already present: with places 1, 3, 3, 5, a record of place 3 lands
// just before the 5. Only the place is compared, not keeper or position, so the result is ordered
// by place only if the list already was.
void FootballersList::addFootballer(std::shared_ptr<Footballer> footballer, int /*atFieldPosition*/)
{
    if (!footballer)
        return;
    const int place = footballer->positionInField();
    auto at = std::find_if(allFootballers_.begin(), allFootballers_.end(),
                           [place](const auto& other) { return other->positionInField() > place; });
    allFootballers_.insert(at, std::move(footballer));
}

// Compares pointers and erases the first match only; a different record with the same card id
// stays.
void FootballersList::removeFootballer(const std::shared_ptr<Footballer>& footballer)
{
    auto at = std::find(allFootballers_.begin(), allFootballers_.end(), footballer);
    if (at != allFootballers_.end())
        allFootballers_.erase(at);
}

void FootballersList::replaceObjectInAllFootballersAtIndex(int index, std::shared_ptr<Footballer> footballer)
{
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (!footballer || index < 0 || index >= amountOfFootballers())
        return;
    allFootballers_[std::size_t(index)] = std::move(footballer);
}

int FootballersList::getNumberOfFootballersAtPosition(int position) const
{
    return int(std::count_if(allFootballers_.begin(), allFootballers_.end(),
                             [position](const auto& f) { return f->position() == position; }));
}

int FootballersList::getNumberOfFootballersAtPosition(int position, int playingState, int minimumRange) const
{
    return int(std::count_if(allFootballers_.begin(), allFootballers_.end(), [&](const auto& f) {
        // State must match exactly while range is a minimum: with minimumRange 3, ranges 3 and 4
        // both count.
        return f->position() == position && f->playing() == playingState && f->range() >= minimumRange;
    }));
}

std::shared_ptr<Footballer> FootballersList::getFootballerWithId(int idUserFootballer) const
{
    auto at = std::find_if(allFootballers_.begin(), allFootballers_.end(),
                           [idUserFootballer](const auto& f) { return f->idUserFootballer() == idUserFootballer; });
    return at == allFootballers_.end() ? nullptr : *at;
}

std::vector<std::string> FootballersList::getAlignmentArrayWithFootballersIds() const
{
    std::vector<std::string> ids;
    ids.reserve(allFootballers_.size());
    for (const auto& f : allFootballers_)
        ids.push_back(std::to_string(f->idUserFootballer()));
    return ids;
}

bool FootballersList::compareIdenticFootballerListWithFootballerList(const FootballersList& other) const
{
    // Equal id texts are equal ids.
    return std::equal(allFootballers_.begin(), allFootballers_.end(), other.allFootballers_.begin(),
                      other.allFootballers_.end(), [](const auto& a, const auto& b) {
                          return a->idUserFootballer() == b->idUserFootballer();
                      });
}

void FootballersList::updateFootballersListWithFootballer(const std::shared_ptr<Footballer>& footballer)
{
    // Membership is by pointer, so another record carrying the same card id is ignored.
    if (!footballer || std::find(allFootballers_.begin(), allFootballers_.end(), footballer) == allFootballers_.end())
        return;
    // At most one branch runs per call. calculateImprovement checks its own countdown and may
    // change the playing state, which is not tested again here; the training figures start from
    // the fitness as read, so repeated calls don't add up.
    if (footballer->isImproveing())
        footballer->calculateImprovement();
    else if (footballer->isTraining())
        footballer->calculateEfAttackAndDefense();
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
    // Must stay a strict comparison: with >=, two equal starts would each come before the other,
    // which breaks what stable_sort requires.
    return a.startTraining() > b.startTraining();
}

bool FootballersList::compareFootballersByWeight(const Footballer& a, const Footballer& b)
{
    return a.weigh() > b.weigh();
}
