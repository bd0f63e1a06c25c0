#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

namespace ui {

// The properties an interface file may set on an object of class T, each by
// its name with how it is applied. A class declares its own properties in one
// table and leaves the others to its base class:
//
//   bool Label::setNibProperty(const std::string& name, const Json& value)
//   {
//       static const NibProperties<Label> properties {
//           {"text", nib::setter(&Label::setText, nib::string)},
//           {"numberOfLines", [](Label& label, const Json& value, const std::string& name) {
//                label.setNumberOfLines(int(nib::number(value, name)));
//            }},
//       };
//       return properties.apply(*this, name, value) || View::setNibProperty(name, value);
//   }
template <class T>
class NibProperties {
public:
    // Reads the value (its name for the message of a malformed one) and
    // applies it.
    using Setter = std::function<void(T& object, const Json& value, const std::string& name)>;

    NibProperties(std::initializer_list<std::pair<const std::string, Setter>> setters) : setters_(setters) {}

    // Applies the property when the table declares it; false otherwise.
    bool apply(T& object, const std::string& name, const Json& value) const
    {
        const auto found = setters_.find(name);
        if (found == setters_.end())
            return false;
        found->second(object, value, name);
        return true;
    }

    bool declares(const std::string& name) const { return setters_.count(name) != 0; }

private:
    std::unordered_map<std::string, Setter> setters_;
};

namespace nib {

// The common entry: read the value with one of the readers of NibValues.h and
// hand it to a setter of the class.
template <class C, class Argument, class Value>
auto setter(void (C::*set)(Argument), Value (*read)(const Json&, const std::string&))
{
    return [set, read](C& object, const Json& value, const std::string& name) { (object.*set)(read(value, name)); };
}

// A number or other value the class only keeps, read into its member:
// {"infoGap", nib::field(&Panel::infoGap_, nib::number)}.
template <class C, class Member, class Value>
auto field(Member C::*member, Value (*read)(const Json&, const std::string&))
{
    return [member, read](C& object, const Json& value, const std::string& name) { object.*member = read(value, name); };
}

} // namespace nib

} // namespace ui
