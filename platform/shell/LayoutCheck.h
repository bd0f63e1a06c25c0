#pragma once

#include <string>
#include <vector>

namespace ui {
class View;
}

namespace shell {

// What a player would meet on a laid-out view tree:
//   "outside"   a control that takes touches reaches outside one of its
//               containers (the part outside takes no touches; inside a
//               scroll view only up to the scroll view)
//   "covered"   a tap at a control's centre goes to another view that takes
//               touches (a later sibling, or a view over its container)
//   "no-width"  a label with text has no width or no height
//   "text-fits" a label's text needs more room than the label has (a label
//               that shrinks its text to fit may go down to its minimum
//               size, or to three quarters of its size when it states none)
//   "picture"   a label's text runs into a picture beside it
//   "contrast"  a text's colour against the colour under it is below 3:1
//   "overlap"   a label's text lies under a later sibling that draws over it
//               (a strip, a panel, another text)
//   "stretched" a picture is drawn at proportions far from its art's (an
//               image view that scales its picture to fill a frame of another
//               shape, a button's background picture); a picture made
//               resizable (cap insets: a band, a bar) stretches on purpose
//   "cut"       a text or a picture lies partly outside the screen (a live
//               screen), outside a container that cuts its subviews off at
//               its edges, or, for a picture on a button, outside the button
//   "apart"     a button's caption lies away from the button (neither on it
//               nor just beside it)
//   "see-through" a panel whose background is not opaque holds text of its
//               own over another text, which shows through it
//   "short"     a list that grows with its container (flexible height) stops
//               short of the container's bottom by more than its side
//               margins, over an empty strip
// Only shown views count; hidden ones are out of play. A control scrolled out
// of its scroll view's sight is not "covered": the player scrolls to it. The
// text of a greyed-out control is let be faint.
struct LayoutFault {
    std::string check;
    std::string path;   // the view, as viewPath() names it
    std::string detail; // what was measured
};

// What the root is: an interface file's view, checked whole, or the screen a
// player sees, where views wholly outside it (a screen parked beside the one
// shown, a panel waiting to slide in) are out of sight and not checked.
enum class LayoutScope { File, Screen };

// Which checks run: all of them, or the first ones ("outside" to "contrast",
// a field's text aside), which every live screen of the play scripts is held
// to; the later ones ("overlap" on) run live where a script asks for them.
enum class LayoutRules { First, All };

// Lays out `root` (as the display pass would) and checks its tree.
std::vector<LayoutFault> checkLayout(ui::View& root, LayoutScope scope = LayoutScope::File,
                                     LayoutRules rules = LayoutRules::All);

// "ClassName[i]/ClassName[name]/..." from `root` down to `view`, each step the
// view's class (without the platform's "ui::") and, in brackets, the name its
// interface file gives it (its layer's name: outlet, action or file) when no
// sibling shares that name, else its index among its superview's subviews.
std::string viewPath(const ui::View& view, const ui::View& root);

// The contrast ratio of two opaque colours' relative luminances (1 to 21).
double contrastRatio(double luminanceA, double luminanceB);

} // namespace shell
