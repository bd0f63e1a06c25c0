#pragma once

#include <memory>
#include <string>

namespace services {

// The offer wall: free shields for completing partners' offers. Connected
// once with the application's id and secret key; told the user id after
// each login.
class OfferWall {
public:
    virtual ~OfferWall() = default;
    virtual void connect(const std::string& appId, const std::string& secretKey, bool logging) = 0;
    virtual void setUserID(const std::string& userId) = 0;

    // The installed offer wall, else a LocalOfferWall made on first use.
    static OfferWall& shared();
    static void setShared(std::shared_ptr<OfferWall> wall);
};

} // namespace services
