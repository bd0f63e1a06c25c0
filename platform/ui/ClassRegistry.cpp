#include "platform/ui/ClassRegistry.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <map>
#include <stdexcept>

namespace ui {
namespace {

std::map<std::string, ClassRegistry::Factory>& factories()
{
    static std::map<std::string, ClassRegistry::Factory> map = {
        {"View", [] { return std::make_shared<View>(); }},
        {"Label", [] { return std::make_shared<Label>(); }},
        {"Button", [] { return Button::make(); }},
        {"ImageView", [] { return std::make_shared<ImageView>(); }},
        {"Control", [] { return std::make_shared<Control>(); }},
        {"Window", [] { return std::make_shared<Window>(); }},
    };
    return map;
}

} // namespace

void ClassRegistry::registerClass(const std::string& name, Factory factory) { factories()[name] = std::move(factory); }

bool ClassRegistry::isRegistered(const std::string& name) { return factories().count(name) > 0; }

std::shared_ptr<NibObject> ClassRegistry::make(const std::string& name)
{
    auto it = factories().find(name);
    if (it == factories().end())
        throw std::logic_error("Unknown class \"" + name + "\" in an interface file: register it with "
                               "ui::ClassRegistry::registerClass before loading the file");
    auto object = it->second();
    if (!object)
        throw std::logic_error("The factory of class \"" + name + "\" made nothing");
    return object;
}

} // namespace ui
