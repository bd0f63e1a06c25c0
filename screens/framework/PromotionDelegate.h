#pragma once

#include "platform/base/Json.h"

// Told the promotion that follows a collected one: the next promotion
// record, or null when none follows. Main thread.
class PromotionDelegate {
public:
    virtual ~PromotionDelegate() = default;
    virtual void promotionReceived(const Json& promo) = 0;
};
