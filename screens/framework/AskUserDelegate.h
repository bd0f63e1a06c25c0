#pragma once

// Who asked a question of the message overlays hears the answer here. The
// overlay does not keep the caller: it must outlive its question (the
// overlay holds it weakly, so a caller gone first is simply not told).
class AskUserDelegate {
public:
    virtual ~AskUserDelegate() = default;
    virtual void userSaidYes() = 0;
    // Optional: a caller without it hears nothing on No.
    virtual void userSaidNo() {}
};
