#pragma once

#include "platform/ui/NibObject.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

// The classes interface files may name. The platform's go by short names
// ("View", "Label", "Button", "ImageView", "Window"); game classes register
// themselves under their own names before their files are loaded.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<NibObject>()>;

    // Replaces an earlier registration of the same name.
    static void registerClass(const std::string& name, Factory factory);
    template <typename T>
    static void registerClass(const std::string& name)
    {
        registerClass(name, [] { return std::make_shared<T>(); });
    }
    static bool isRegistered(const std::string& name);
    // A new object of the class; std::logic_error when nobody registered it.
    static std::shared_ptr<NibObject> make(const std::string& name);
};

} // namespace ui
