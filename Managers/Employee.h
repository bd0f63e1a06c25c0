#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>

// One of the club's three employees (assistant coach, financial consultant,
// scout), or one level of an employee as the hiring screen lists them, as the
// server describes it. Every value goes through the null-safe readers, so a
// missing or null value reads as 0 or as no text. Main thread only.
class Employee {
public:
    static constexpr int kTypeAssistantCoach = 1;
    static constexpr int kTypeFinancialConsultant = 2;
    static constexpr int kTypeScout = 3;
    // Currencies of a hiring price.
    static constexpr int kBuyTypeShields = 1;
    static constexpr int kBuyTypeCash = 2;

    // Without a dictionary (JSON null, or anything that is not a record):
    // no texts, level 0, cost and buy type -1. A record missing any of its
    // three texts ("imagen", "imagen_mini", "nombre") is read as nothing at
    // all: every field 0, false or none. Otherwise every field is read.
    explicit Employee(const Json& dictionary = Json());
    virtual ~Employee() = default;

    const std::optional<std::string>& imageName() const { return imageName_; }
    void setImageName(std::optional<std::string> name) { imageName_ = std::move(name); }
    const std::optional<std::string>& imageMiniName() const { return imageMiniName_; }
    void setImageMiniName(std::optional<std::string> name) { imageMiniName_ = std::move(name); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    int level() const { return level_; }
    void setLevel(int level) { level_ = level; }
    // List price ("coste"."cantidad_original").
    int cost() const { return cost_; }
    void setCost(int cost) { cost_ = cost; }
    // The price to pay, lower than the list price while on offer.
    int costOffer() const { return costOffer_; }
    void setCostOffer(int cost) { costOffer_ = cost; }
    int buyType() const { return buyType_; }
    void setBuyType(int buyType) { buyType_ = buyType; }
    bool improvable() const { return improvable_; }
    void setImprovable(bool improvable) { improvable_ = improvable; }

protected:
    // The record's abilities ("habilidades"): a record at all when the
    // employee was read from one, else null.
    static Json abilities(const Json& dictionary);

private:
    std::optional<std::string> imageName_, imageMiniName_, name_;
    int type_ = 0;
    int level_ = 0;
    int cost_ = 0;
    int costOffer_ = 0;
    int buyType_ = 0;
    bool improvable_ = false;
};
