#pragma once

#include "platform/base/Json.h"

// Hears that the user adopted the line-up the server recommends.
class RecomendedSelectionDelegate {
public:
    virtual ~RecomendedSelectionDelegate() = default;
    // The whole "mejor_alineacion" answer the overlay showed.
    virtual void recomendedSelectedWithNewData(const Json& newData) = 0;
};
