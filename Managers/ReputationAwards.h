#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <string>
#include <vector>

// What one reputation category awards for the next season. Categories go
// 0 bronze, 1 silver, 2 gold, 3 champion, 4 master.
class ReputationAwards {
public:
    static constexpr int kCategoryCount = 5;

    // One entry per key of "all_categorias" ("1" to "5", read as the category
    // plus 1), from its "premios"; sorted by category, lowest first.
    static std::vector<std::shared_ptr<const ReputationAwards>> makeArrayOfReputationAwardsWithDictionary(
        const Json& categories);

    // The awards of one "premios" record for the given category.
    static std::shared_ptr<const ReputationAwards> initWithDictionary(const Json& awards, int category);

    // A category's text reference ("bronze" ... "master") and medal picture
    // ("medal_bronze" ...); empty outside 0-4.
    static std::string categoryName(int category);
    static std::string medalImageName(int category);

    int cash() const { return cash_; }
    int shields() const { return shields_; }
    int num_players() const { return numPlayers_; }
    int category() const { return category_; }

private:
    int cash_ = 0;
    int shields_ = 0;
    int numPlayers_ = 0;
    int category_ = -1;
};
