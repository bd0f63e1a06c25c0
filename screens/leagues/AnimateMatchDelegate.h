#pragma once

// Told by the match animation when its last minute has run (or it was
// skipped). Not retained.
class AnimateMatchDelegate {
public:
    virtual ~AnimateMatchDelegate() = default;
    virtual void finishAnimationMatch() = 0;
};
