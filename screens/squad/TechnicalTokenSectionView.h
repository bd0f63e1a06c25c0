#pragma once

#include "platform/base/Json.h"
#include "platform/ui/View.h"

// One section of the team sheet, placed in the sheet's container and filled
// from the sheet's "datos"."usuario" record. The base fills nothing.
class TechnicalTokenSectionView : public ui::View {
public:
    virtual void fillWithUserDictionary(const Json& /*user*/, bool /*isUser*/, bool /*fromTournament*/) {}
};
