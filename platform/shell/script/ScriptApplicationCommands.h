#pragma once

namespace shell {

class ScriptCommands;

// The commands that reach the application from outside the window:
//   open-url LINK   a link followed in another application: the application
//                   goes to the background and comes back opened by it
//   push JSON       a push payload, delivered as the device delivers one
//   background      the player leaves for another application (which may
//                   end the process, as the application decides)
//   foreground      the player comes back
void addApplicationCommands(ScriptCommands& commands);

} // namespace shell
