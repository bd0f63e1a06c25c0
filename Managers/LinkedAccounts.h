#pragma once

#include <optional>
#include <string>

// What the social-network manager reads of the linked accounts: the
// linked-accounts manager drives it and implements this, so neither includes
// the other.
class LinkedAccounts {
public:
    // The linked-accounts manager's shared instance.
    static LinkedAccounts& current();

    // The social-network id linked to the user, none when not linked.
    virtual const std::optional<std::string>& userFacebookId() const = 0;

protected:
    ~LinkedAccounts() = default;
};
