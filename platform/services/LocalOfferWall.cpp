#include "platform/services/LocalOfferWall.h"

namespace services {

void LocalOfferWall::connect(const std::string& appId, const std::string& secretKey, bool logging)
{
    recorder_.record("connect", {{"appId", appId}, {"secretKey", secretKey}, {"logging", logging}});
}

void LocalOfferWall::setUserID(const std::string& userId) { recorder_.record("setUserID", {{"userId", userId}}); }

} // namespace services
