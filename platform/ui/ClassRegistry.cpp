/*
 * Turns a class name from an interface file into a new object through one table, shared by the
 * whole program, that maps names to factories. The platform's own names are in the table from its
 * first use, and registerClass adds to them or replaces them. make looks the name up and runs its
 * factory, so a name has to be registered before a file that uses it is loaded.
 */
#include "platform/ui/ClassRegistry.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <map>
#include <stdexcept>

namespace ui {
namespace {

std::map<std::string, ClassRegistry::Factory>& factories()
{
    // Built on the first call, so a registration made while another source file's static objects
    // are being constructed still finds a complete table.
    static std::map<std::string, ClassRegistry::Factory> map = {
        {"View", [] { return std::make_shared<View>(); }},
        {"Label", [] { return std::make_shared<Label>(); }},
        {"CountingLabel", [] { return CountingLabel::make(); }},
        {"Button", [] { return Button::make(); }},
        {"ImageView", [] { return std::make_shared<ImageView>(); }},
        {"Control", [] { return std::make_shared<Control>(); }},
        {"Window", [] { return std::make_shared<Window>(); }},
        {"ScrollView", [] { return std::make_shared<ScrollView>(); }},
        {"TextField", [] { return std::make_shared<TextField>(); }},
        {"TextView", [] { return std::make_shared<TextView>(); }},
        {"TableView", [] { return std::make_shared<TableView>(); }},
        {"TableViewCell", [] { return std::make_shared<TableViewCell>(); }},
        {"CollectionView", [] { return std::make_shared<CollectionView>(); }},
        {"CollectionViewCell", [] { return std::make_shared<CollectionViewCell>(); }},
        {"PickerView", [] { return std::make_shared<PickerView>(); }},
        {"DatePicker", [] { return std::make_shared<DatePicker>(); }},
        {"Switch", [] { return std::make_shared<Switch>(); }},
        {"PageControl", [] { return std::make_shared<PageControl>(); }},
        {"ActivityIndicatorView", [] { return std::make_shared<ActivityIndicatorView>(); }},
        {"WebView", [] { return WebView::make(); }},
    };
    return map;
}

} // namespace

// Assignment through [] also overwrites a platform name: after registering "Label" again,
// make("Label") runs the new factory.
void ClassRegistry::registerClass(const std::string& name, Factory factory) { factories()[name] = std::move(factory); }

bool ClassRegistry::isRegistered(const std::string& name) { return factories().count(name) > 0; }

std::shared_ptr<NibObject> ClassRegistry::make(const std::string& name)
{
    // find is used because [] would insert an empty factory for an unknown name, and isRegistered
    // would then report that name as registered.
    auto it = factories().find(name);
    if (it == factories().end())
        throw std::logic_error("Unknown class \"" + name + "\" in an interface file: register it with "
                               "ui::ClassRegistry::registerClass before loading the file");
    auto object = it->second();
    // A registered factory may still return null; throwing here means that callers of make get an
    // object or an exception, never null.
    if (!object)
        throw std::logic_error("The factory of class \"" + name + "\" made nothing");
    return object;
}

} // namespace ui
