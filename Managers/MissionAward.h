#pragma once

#include "platform/base/Json.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <optional>
#include <string>

// One reward of a mission: shields, cash or experience and how much.
class MissionAward {
public:
    static constexpr int kTypeShields = 1;
    static constexpr int kTypeCash = 2;
    static constexpr int kTypeExperience = 5;

    MissionAward() = default;
    // "tipo" and "cantidad" (0 when missing or unreadable).
    static std::shared_ptr<MissionAward> missionAwardWithDictionary(const Json& dictionary);
    void fillWithDictionary(const Json& dictionary);

    // The picture among the application's resources (null for a type
    // without one).
    gfx::ImageRef imageAward() const;
    // The content-network picture's name: the shields show the user's club
    // (nullopt for a type without one).
    std::optional<std::string> imageAwardStr() const;
    // The resource name imageAward() loads ("" for a type without one).
    static std::string imageNameForType(int type);

    int type() const { return type_; }
    int amount() const { return amount_; }

private:
    int type_ = 0;
    int amount_ = 0;
};
