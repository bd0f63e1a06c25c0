#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

// One goal of a played match. Main thread only.
class Goal {
public:
    Goal() = default;
    explicit Goal(const Json& dict);
    static std::shared_ptr<Goal> initWithDictionary(const Json& dict) { return std::make_shared<Goal>(dict); }

    // The home side scored ("equipo" is exactly "local").
    bool isLocal() const { return isLocal_; }
    void setIsLocal(bool v) { isLocal_ = v; }
    int minute() const { return minute_; }
    void setMinute(int v) { minute_ = v; }
    // The scorer's squad card id on the scoring side.
    int idFootballer() const { return idFootballer_; }
    void setIdFootballer(int v) { idFootballer_ = v; }
    // Set by the match record from the scoring side's squad.
    const std::optional<std::string>& footballerName() const { return footballerName_; }
    void setFootballerName(std::optional<std::string> v) { footballerName_ = std::move(v); }

private:
    bool isLocal_ = false;
    int minute_ = 0;
    int idFootballer_ = 0;
    std::optional<std::string> footballerName_;
};
