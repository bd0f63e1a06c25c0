#pragma once

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

// Unfolds a view below another one like a folded sheet, and folds it away.
// Main thread.
namespace VSMSimpleFold {

// The key the fold animation carries its direction under, and its values.
inline constexpr const char* kIdFoldAnimation = "kIdFoldAnimation";
inline constexpr const char* kFoldDown = "fold.down";
inline constexpr const char* kFoldUp = "fold.up";
// The layer key of the fold animation (also its key path).
inline constexpr const char* kFoldKeyPath = "transform.rotation.x";
// Seconds of a fold; the completion blocks run this long after the call.
inline constexpr double kFoldDuration = 0.3;
// A fold up hides the view this long after its animation starts.
inline constexpr double kHideDelay = 0.25;

// Shows the view, anchors it at the middle of its top edge, puts it just
// below `other` (x 0, y other's height) and grows `other` by the view's
// size; then adds "fold.down".
void vsm_foldDownFromView(const std::shared_ptr<ui::View>& view, ui::View& other);
void vsm_foldDownFromView(const std::shared_ptr<ui::View>& view, ui::View& other,
                          std::function<void(const std::shared_ptr<ui::View>&)> completion);
// Shows the view, anchors it at its top edge, shrinks `other` by the view's
// size and adds "fold.up"; the view hides 0.25 s after that starts.
void vsm_foldUpFromView(const std::shared_ptr<ui::View>& view, ui::View& other);
void vsm_foldUpFromView(const std::shared_ptr<ui::View>& view, ui::View& other,
                        std::function<void(const std::shared_ptr<ui::View>&)> completion);
// Runs the block on the main loop 0.3 s later with the view (kept alive
// until then), whether or not the fold has ended.
void vsm_executeCompletionBlock(const std::shared_ptr<ui::View>& view,
                                std::function<void(const std::shared_ptr<ui::View>&)> completion);
// The fold animation: "transform.rotation.x", ease out, 0.3 s, from -π/2 to
// 0 ("fold.down") or 0 to π/2 ("fold.up"); the view hears it start.
std::shared_ptr<ui::BasicAnimation> vsm_origamiFold(const std::shared_ptr<ui::View>& view, bool down);
// A "fold.up" that starts hides the view 0.25 s later.
void animationDidStart(const std::shared_ptr<ui::View>& view, const ui::Animation& animation);
// The end of a fold changes nothing: the fold up has already hidden the view
// from its start, and a fold down leaves it where it unfolded.
void animationDidStop(const std::shared_ptr<ui::View>& view, const ui::Animation& animation, bool finished);
// Hides the view and moves it to (0, -h), keeping its size.
void vsm_SimpleFoldhideView(ui::View& view);

} // namespace VSMSimpleFold
