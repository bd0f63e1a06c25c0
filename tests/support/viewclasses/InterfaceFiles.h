#pragma once

#include "platform/ui/NibObject.h"
#include "platform/ui/View.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testing_interfaces {

// The names the program loads: each file of the resources' interface folder
// without its device suffix ("~ipad", "-568h"), so a new file is covered as
// soon as it is there.
std::set<std::string> interfaceNames();

// A file loaded as the program loads it, and whoever keeps its bindings alive.
struct LoadedInterface {
    std::shared_ptr<ui::NibObject> owner; // the screen or stand-in owner, if any
    std::vector<std::shared_ptr<ui::View>> views;
};

// A screen's file with the screen as its owner, the sample screen with the
// owner the shell's tests give it, any other file with the class of its
// top-level object binding itself. Throws what the loader throws.
LoadedInterface loadAsTheProgramDoes(const std::string& name);

} // namespace testing_interfaces
