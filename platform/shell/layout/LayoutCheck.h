#pragma once

#include "platform/shell/layout/LayoutFault.h"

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
//               size, never below a readable 6 pt, or to three quarters of
//               its size when it states none); Text: a button's caption that
//               touches the edges of its face, and not a text
//               twice as long as its label can hold that the label ends with
//               an ellipsis at a readable size (a 200-character name)
//   "picture"   a label's text runs into a picture beside it (Text: also a
//               picture of another container, or a drawing in the art of
//               the picture it stands on)
//   "contrast"  a text's colour against the colour under it is below 3:1
//               (Text: also below 1.5:1 against the mean colour of the
//               picture under it, read from its pixels)
//   "overlap"   a label's text lies under a later sibling that draws over it
//               (a strip, a panel, another text)
//   "stretched" a picture is drawn at proportions far from its art's (an
//               image view that scales its picture to fill a frame of another
//               shape, a button's background picture); a picture made
//               resizable (cap insets: a band, a bar) stretches on purpose
//   "cut"       (Text) a text cut short while its row leaves the label half its
//               width again empty beside it (a phone's label in a tablet's
//               row), or a text or a picture lies partly outside the screen (a live
//               screen), outside a container that cuts its subviews off at
//               its edges, or, for a picture on a button, outside the button
//   "apart"     a button's caption lies away from the button (neither on it
//               nor just beside it)
//   "see-through" a panel whose background is not opaque holds text of its
//               own over another text, which shows through it
//   "short"     a list that grows with its container (flexible height) stops
//               short of the container's bottom by more than its side
//               margins, over an empty strip
//   "phone-row" (Text) a row of a list 500 pt wide or more (a tablet's) whose band
//               (the picture or panel it is drawn on) ends before 60% of
//               its width
//   "under-tab-bar" (Text) a text or a control drawn under the window's tab bar,
//               out of any scroll view that would bring it clear
//   "phone-layout" (Text, a live screen on a tablet) a screen or overlay (a
//               view of the window, or a controller's view) that holds its
//               content in a phone's 320-pt column, or, over the whole
//               screen, in its top-left 320 x 480, or an overlay whose
//               content is a phone's panel (at most 320 x 480) centred on the
//               screen
//   "blown-up"  (Text) a picture drawn at more than one and a half times the
//               size its art holds (its size, or what its pixels cover on
//               this screen)
//   "repeated-fill" (Text) a bar whose fill picture (a pattern) is smaller
//               than the bar both ways: repeated across the bar as well as
//               along it, where it should be stretched to its thickness
//   "small-icon" (Text) of items laid out alike side by side, one draws its
//               icon at a third of the area of the icon another draws in the
//               same place
// A control wholly under an opaque panel drawn over it is out of sight, not
// "covered".
// Only shown views count; hidden ones are out of play. A control scrolled out
// of its scroll view's sight is not "covered": the player scrolls to it. The
// text of a greyed-out control is let be faint.

// Lays out `root` (as the display pass would) and checks its tree.
std::vector<LayoutFault> checkLayout(ui::View& root, LayoutScope scope = LayoutScope::File,
                                     LayoutRules rules = LayoutRules::All);

} // namespace shell
