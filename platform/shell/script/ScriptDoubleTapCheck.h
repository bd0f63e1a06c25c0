#pragma once

namespace shell {

class ScriptCommands;

// The check that finds impatient-finger faults without a list of controls:
//
//   double-tap-every-control [skip "TEXT"]... [twice SCRIPT[:OP]]... [last "TEXT"]...
//       On the screen as it stands, every control a tap reaches (a shown,
//       enabled button or other control, a table or grid cell, a view with
//       a tap recognizer; text fields aside, and the tab bar's buttons on a
//       screen pushed in its tab: they do there what they do on the tab's
//       first screen, where they are double-tapped) is double-tapped in
//       turn, the touches queued as the device queues them. After each,
//       once the program has run on kSettleSeconds, it fails on: a second
//       tap that acted on what the first brought on screen or changed (a
//       view not under the finger when the first tap landed, the same
//       control with another title or action: WatchedDoubleTap), a request
//       sent twice (the same script and op; `twice` names those the game
//       sends again on purpose), a second view of one class on the window
//       where there was at most one, a row or cell left selected or
//       highlighted that the finger did not land on, a tab bar (the one
//       shown) that no longer takes taps. Then it puts the screen back as it found it:
//       what was presented is dismissed, the tab and the navigation stacks
//       go back, the views that came onto the window leave it. When a tap
//       changed the screen in a
//       way that does not undo (the screen left, its overlay closed, a mode
//       entered: the controls are not those found first), the screen is
//       opened again the way the script opened it: put back as it was at
//       the last `reopen-from-here`, and the lines run since then replayed
//       (those that only check what was sent, or look, aside); so it is
//       once more at the end, and the script's next line meets the screen
//       it had. `skip` leaves out the controls showing TEXT, or the
//       bundled picture it names ("button_close.png": a cross with no
//       caption), leaving the session, say; `last` double-taps those after
//       every other (deleting what is shown, the next step of a one-way
//       road): the screen is neither put back nor opened again after the
//       final one, and the script goes on from where its tap led.
//
//   reopen-from-here
//       Marks where the script starts opening the screen the next
//       double-tap-every-control goes over.
//
//   tap-every-gliding-list [strict]
//       Each list on screen that can scroll is flicked and, while it glides,
//       tapped once at its centre: the tap must only stop it (no request,
//       no new view on the window, no row selected). Without `strict` what it
//       finds is logged ("[DoubleTapCheck] gliding: ...") and the line
//       passes, for lists whose touches still act while they glide.
void addDoubleTapCheck(ScriptCommands& commands);

} // namespace shell
