#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

// One item of the game, and the item prize of the reward views: a general
// item (1), an equipment item (2), or a limited edition (3) of either, whose
// final type comes from the dictionary. Read through the null-safe readers;
// a field its condition does not read keeps 0, nil or NO. Main thread only.
class ShopItem {
public:
    static constexpr int kTypeGeneral = 1;
    static constexpr int kTypeEquipment = 2;
    static constexpr int kTypeLimitedEdition = 3;

    ShopItem() = default;
    // A new item of `type` from an item dictionary; a missing (or non
    // dictionary) one gives an empty item of that type.
    static std::shared_ptr<ShopItem> initWithDictionary(const Json& dict, int type);

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& imageName() const { return imageName_; }
    void setImageName(std::optional<std::string> v) { imageName_ = std::move(v); }
    const std::optional<std::string>& itemDescription() const { return itemDescription_; }
    void setItemDescription(std::optional<std::string> v) { itemDescription_ = std::move(v); }
    const std::optional<std::string>& cdnBase() const { return cdnBase_; }
    void setCdnBase(std::optional<std::string> v) { cdnBase_ = std::move(v); }
    const std::optional<std::string>& buyOperation() const { return buyOperation_; }
    void setBuyOperation(std::optional<std::string> v) { buyOperation_ = std::move(v); }
    int minLevel() const { return minLevel_; }
    void setMinLevel(int v) { minLevel_ = v; }
    int amountYouHave() const { return amountYouHave_; }
    void setAmountYouHave(int v) { amountYouHave_ = v; }
    int cost() const { return cost_; }
    void setCost(int v) { cost_ = v; }
    int costOffer() const { return costOffer_; }
    void setCostOffer(int v) { costOffer_ = v; }
    bool isLimitedEdition() const { return isLimitedEdition_; }
    void setIsLimitedEdition(bool v) { isLimitedEdition_ = v; }
    bool isNew() const { return isNew_; }
    void setIsNew(bool v) { isNew_ = v; }
    int myId() const { return myId_; }
    void setMyId(int v) { myId_ = v; }
    int duration() const { return duration_; }
    void setDuration(int v) { duration_ = v; }
    int attack() const { return attack_; }
    void setAttack(int v) { attack_ = v; }
    int defense() const { return defense_; }
    void setDefense(int v) { defense_ = v; }
    int limitedUnits() const { return limitedUnits_; }
    void setLimitedUnits(int v) { limitedUnits_ = v; }
    int position() const { return position_; }
    void setPosition(int v) { position_ = v; }
    int type() const { return type_; }
    void setType(int v) { type_ = v; }
    int buyType() const { return buyType_; }
    void setBuyType(int v) { buyType_ = v; }
    double dateReadedFromDatabase() const { return dateReadedFromDatabase_; }

    // Seconds left of a time-limited edition now: the stored "fecha_limited"
    // minus the whole seconds since the item was read; negative once over.
    int limitedTime() const;

    // Where every view loads the item's picture: an item with a content base
    // of its own (a rival's equipment) from that base, the device prefix and
    // the name as plain text; any other through the configured content
    // network. Nothing without an image name.
    std::optional<std::string> imageURL() const;

private:
    std::optional<std::string> name_, imageName_, itemDescription_, cdnBase_, buyOperation_;
    int minLevel_ = 0, amountYouHave_ = 0, cost_ = 0, costOffer_ = 0;
    bool isLimitedEdition_ = false, isNew_ = false;
    int myId_ = 0, duration_ = 0, attack_ = 0, defense_ = 0, limitedUnits_ = 0, limitedTime_ = 0;
    int position_ = 0, type_ = 0, buyType_ = 0;
    double dateReadedFromDatabase_ = 0;
};
