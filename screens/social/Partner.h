#pragma once

#include "platform/base/Json.h"

#include <cstdint>
#include <string>

// One partner or one invitation, as the "socios" answers list them: the
// other manager's level, division (0 or less: none), user id, the
// invitation's state, the game server that holds that manager, and the name.
class Partner {
public:
    // "estado".
    static constexpr int kPending = 0;
    static constexpr int kRejected = 1;
    static constexpr int kAccepted = 2;

    Partner() = default;
    // Integers read as numbers or texts (0 when missing), the name as a
    // text (empty when missing).
    explicit Partner(const Json& dictionary);

    // What the server takes as "id_usuario": the server number, a colon and
    // the user id ("3:12345").
    std::string invitationIdentifier() const;

    std::int32_t level() const { return level_; }
    std::int32_t division() const { return division_; }
    std::int32_t myId() const { return myId_; }
    std::int32_t state() const { return state_; }
    std::int32_t idServer() const { return idServer_; }
    const std::string& name() const { return name_; }

private:
    std::int32_t level_ = 0;
    std::int32_t division_ = 0;
    std::int32_t myId_ = 0;
    std::int32_t state_ = 0;
    std::int32_t idServer_ = 0;
    std::string name_;
};
