#pragma once

#include "Libraries/RequestAnswerApplier.h"

// The request manager's answers applied through the user manager's gate, as
// the status policy applies them (UserManager::applyAnswer).
class UserAnswerApplier final : public RequestAnswerApplier {
public:
    // Installs its maker as the program's applier.
    static void install();

    void applyAnswer(const Json& answer) override;
};
