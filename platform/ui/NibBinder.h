#pragma once

#include "platform/base/TypeName.h"
#include "platform/ui/Control.h"
#include "platform/ui/NibObject.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace ui {

// An action of the file waiting for its handler: a control, the event and
// the action's name.
struct NibActionConnection {
    std::weak_ptr<Control> control;
    ControlEvent event;
    std::string name;
    bool bound = false;
};

// What an object (or the file's owner) binds itself to: the named objects of
// its part of the file, outlet collections and actions. A name the file does
// not have, or an object of another type than the member's, is a
// std::logic_error naming the file and the outlet: a misspelt or forgotten
// outlet fails on the first load instead of leaving the member empty. The
// optional forms are for the few outlets that one device's file of a class
// has and another's has not; they leave the member as it was.
class NibBinder {
public:
    template <typename T>
    void outlet(const std::string& name, std::shared_ptr<T>& member)
    {
        member = cast<T>(require(name), name);
    }

    template <typename T>
    void outlet(const std::string& name, std::weak_ptr<T>& member)
    {
        member = cast<T>(require(name), name);
    }

    template <typename T>
    void optionalOutlet(const std::string& name, std::shared_ptr<T>& member)
    {
        if (auto object = find(name))
            member = cast<T>(object, name);
    }

    template <typename T>
    void optionalOutlet(const std::string& name, std::weak_ptr<T>& member)
    {
        if (auto object = find(name))
            member = cast<T>(object, name);
    }

    // Every object listing `name` under "outletCollection", in file order; a
    // file without any is a std::logic_error.
    template <typename T>
    void outletCollection(const std::string& name, std::vector<std::shared_ptr<T>>& member)
    {
        if (!collections_.count(name))
            missing("outlet collection", name);
        optionalOutletCollection(name, member);
    }

    // The same, leaving the member as it was when the file has none.
    template <typename T>
    void optionalOutletCollection(const std::string& name, std::vector<std::shared_ptr<T>>& member)
    {
        auto it = collections_.find(name);
        if (it == collections_.end())
            return;
        member.clear();
        for (const auto& object : it->second)
            member.push_back(cast<T>(object, name));
    }

    // Connects the handler to each control whose "actions" name it (and that
    // nobody bound before).
    void action(const std::string& name, Control::Action handler);
    void action(const std::string& name, Control::SenderAction handler);

    const std::string& fileName() const { return fileName_; }

private:
    friend class NibLoader;
    NibBinder(std::string fileName, const void* target) : fileName_(std::move(fileName)), target_(target) {}

    std::shared_ptr<NibObject> find(const std::string& name) const
    {
        auto it = outlets_.find(name);
        return it == outlets_.end() ? nullptr : it->second;
    }

    std::shared_ptr<NibObject> require(const std::string& name) const
    {
        auto object = find(name);
        if (!object)
            missing("outlet", name);
        return object;
    }

    [[noreturn]] void missing(const std::string& what, const std::string& name) const
    {
        throw std::logic_error("Interface file \"" + fileName_ + "\" has no " + what + " \"" + name + "\"");
    }

    template <typename T>
    std::shared_ptr<T> cast(const std::shared_ptr<NibObject>& object, const std::string& name) const
    {
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (typed)
            return typed;
        // The object is named before typeid looks at it: typeid of a call
        // would evaluate the call, and a missing object has no dynamic type.
        std::string held = "missing object";
        if (object) {
            const NibObject& value = *object;
            held = base::readableTypeName(typeid(value));
        }
        throw std::logic_error("Interface file \"" + fileName_ + "\": outlet \"" + name + "\" is a " + held +
                               ", not a " + base::readableTypeName(typeid(T)));
    }

    std::string fileName_;
    const void* target_;
    std::map<std::string, std::shared_ptr<NibObject>> outlets_;
    std::map<std::string, std::vector<std::shared_ptr<NibObject>>> collections_;
    std::vector<NibActionConnection*> actions_;
};

} // namespace ui
