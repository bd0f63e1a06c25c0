#pragma once

#include "platform/ui/NibBinder.h"
#include "platform/ui/NibObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

// Builds objects from interface files, resources/interfaces/<Name>.json:
//   { "objects": [ { "class": "HeaderView", "frame": [0, 0, 320, 44],
//       "subviews": [ { "class": "Label", "outlet": "lblBudget", ... },
//                     { "class": "Button", "outletCollection": "buttons",
//                       "actions": { "touchUpInside": "backTapped" } } ] } ] }
// Each object is made through the class registry; its other keys are
// properties set by name (unknown ones are logged once and skipped). Then the
// owner binds outlets and actions over the whole file, each object over its
// own descendants, and every object is woken (awakeFromNib), children first.
// On a tablet "<Name>~ipad.json" is preferred, on a 568-pt phone
// "<Name>-568h.json". A missing file, unknown class, malformed value or an
// action nobody handles is a std::logic_error, as is an outlet the binding
// object needs and the file lacks (see NibBinder).
class NibLoader {
public:
    // The top-level objects in file order. `owner` (not kept) binds first.
    static std::vector<std::shared_ptr<NibObject>> load(const std::string& name, NibObject* owner = nullptr);
    // The last top-level object, which must be a view.
    static std::shared_ptr<View> loadView(const std::string& name, NibObject* owner = nullptr);

    // The file that would be loaded for `name` on this device.
    static std::filesystem::path pathForName(const std::string& name);
    // Folders searched before <resources>/interfaces (tests add theirs).
    static void setExtraDirectories(std::vector<std::filesystem::path> directories);
};

} // namespace ui
