#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>

// A club offered in the new-team creation flow of the multi-club edition,
// real or invented: id, name and whether it is offered at creation.
class FantasyTeam {
public:
    FantasyTeam() = default;
    // "id" (0 when missing); "name", else "nombre"; "initial_configuration"
    // when the key is there (non-zero is yes), else yes.
    explicit FantasyTeam(const Json& teamDictionary);

    int idTeam() const { return idTeam_; }
    void setIdTeam(int idTeam) { idTeam_ = idTeam; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    bool initialConfiguration() const { return initialConfiguration_; }
    void setInitialConfiguration(bool initial) { initialConfiguration_ = initial; }

private:
    int idTeam_ = 0;
    std::optional<std::string> name_;
    bool initialConfiguration_ = true;
};
