#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <string>

namespace ui {

class NibBinder;

// Anything an interface file can make: views, and later controllers. The
// loader creates it through the class registry, applies the file's properties
// by name, adds its children, binds outlets and then wakes it.
class NibObject {
public:
    virtual ~NibObject() = default;

    // Applies one property of the file; false when the name is not one of
    // this class's (the loader logs it once and goes on).
    virtual bool setNibProperty(const std::string& /*name*/, const Json& /*value*/) { return false; }
    // A child listed under "subviews".
    virtual void addNibChild(const std::shared_ptr<NibObject>& /*child*/) {}
    // Binds this object's outlets and actions among its own descendants.
    virtual void bindOutlets(NibBinder& /*nib*/) {}
    // Runs after every object of the file was made and bound.
    virtual void awakeFromNib() {}
};

} // namespace ui
