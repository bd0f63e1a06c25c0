#pragma once

namespace VSMAdditions {

// The main screen's scale is above 1.0.
bool vsm_isRetinaDisplay();

} // namespace VSMAdditions
