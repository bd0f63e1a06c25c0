/*
 * Turns a JSON interface file into live objects and ties them to the code that uses them.
 * NibLoader::load() works in a fixed order: Builder creates the objects depth first and notes
 * their outlets, collections and actions in one flat list; the owner binds against that whole
 * list, then each object against its own descendants; actions left without a handler are refused;
 * last, the objects are woken. The checks made here throw std::logic_error with the file's name,
 * whereas an unknown property is only logged.
 */
#include "platform/ui/NibLoader.h"

#include "platform/base/Paths.h"
#include "platform/base/TypeName.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/View.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ui {

void NibBinder::action(const std::string& name, Control::Action handler)
{
    // Tested before wrapping: the lambda below is never empty, so an empty handler would count as
    // bound and throw when the control fires. Left out here, the action stays unbound and load()
    // reports it.
    if (!handler)
        return;
    action(name, Control::SenderAction([handler = std::move(handler)](Control&) { handler(); }));
}

void NibBinder::action(const std::string& name, Control::SenderAction handler)
{
    if (!handler)
        return;
    // Several controls, or several events of one control, may name the same action, and each gets
    // the handler. The first binder to name an action wins: load() lets the owner bind first, then
    // outer objects before the ones inside them.
    for (auto* connection : actions_) {
        if (connection->bound || connection->name != name)
            continue;
        if (auto control = connection->control.lock()) {
            control->addTarget(target_, handler, connection->event);
            connection->bound = true;
        }
    }
}

namespace {

std::vector<std::filesystem::path>& extraDirectories()
{
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}

void logOnce(const std::string& message)
{
    // Keyed by the whole message, so a file loaded again and again reports the same property once
    // per run.
    static std::set<std::string> said;
    if (said.insert(message).second)
        std::fprintf(stderr, "[NibLoader] %s\n", message.c_str());
}

const std::set<std::string>& structuralKeys()
{
    // Keys that are not passed to setNibProperty(); without this list they would be logged as
    // unknown properties. A "comment" is simply passed over.
    static const std::set<std::string> keys = {"class", "outlet", "outletCollection", "subviews", "actions", "comment"};
    return keys;
}

ControlEvent eventFromName(const std::string& file, const std::string& name)
{
    static const std::pair<const char*, ControlEvent> names[] = {
        {"touchDown", ControlEvent::TouchDown},           {"touchDownRepeat", ControlEvent::TouchDownRepeat},
        {"touchDragInside", ControlEvent::TouchDragInside}, {"touchDragOutside", ControlEvent::TouchDragOutside},
        {"touchDragEnter", ControlEvent::TouchDragEnter}, {"touchDragExit", ControlEvent::TouchDragExit},
        {"touchUpInside", ControlEvent::TouchUpInside},   {"touchUpOutside", ControlEvent::TouchUpOutside},
        {"touchCancel", ControlEvent::TouchCancel},       {"valueChanged", ControlEvent::ValueChanged},
    };
    for (const auto& [key, event] : names)
        if (name == key)
            return event;
    // Names must match exactly, including case, so a misspelt event stops the load instead of
    // leaving a control that does nothing.
    throw std::logic_error("Interface file \"" + file + "\": unknown control event \"" + name + "\"");
}

// One object of the file, in document order; its descendants follow it up to
// `subtreeEnd` (exclusive).
struct Record {
    std::shared_ptr<NibObject> object;
    std::string outlet;
    std::vector<std::string> collections;
    // For A holding B and D, with C inside B, the records are A, B, C, D at 0 to 3 and the ends
    // are 4, 3, 3, 4. A leaf's end is its own index plus one.
    size_t subtreeEnd = 0;
};

class Builder {
public:
    explicit Builder(std::string file) : file_(std::move(file)) {}

    std::vector<Record> records;
    // Held by pointer so each connection keeps its address while the vector grows; actionOwners
    // and the binders refer to them by raw pointer.
    std::vector<std::unique_ptr<NibActionConnection>> actions;
    std::vector<std::pair<size_t, NibActionConnection*>> actionOwners; // record index of each action

    std::shared_ptr<NibObject> build(const Json& node)
    {
        if (!node.is_object())
            fail("every object must be a JSON object");
        const std::string className = base::jsonValueOr<std::string>(node, "class", "");
        if (className.empty())
            fail("an object has no \"class\"");
        auto object = ClassRegistry::make(className);

        // An index, not a reference: building the children appends to records and may move its
        // elements. The entry is added before the children, which puts every parent ahead of its
        // descendants.
        const size_t index = records.size();
        records.push_back({object, base::jsonValueOr<std::string>(node, "outlet", ""), collectionsOf(node), 0});

        // The frame first, so sizes the other properties depend on are set.
        if (auto frame = node.find("frame"); frame != node.end())
            apply(*object, className, "frame", *frame);
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "frame" && !structuralKeys().count(it.key()))
                apply(*object, className, it.key(), it.value());

        if (auto actionsNode = node.find("actions"); actionsNode != node.end())
            addActions(object, index, *actionsNode);
        nameLayer(*object, records[index].outlet, node);

        if (auto subviews = node.find("subviews"); subviews != node.end()) {
            if (!subviews->is_array())
                fail("\"subviews\" must be a list");
            ++depth_;
            // Each child is complete with its own subviews when its parent receives it, though no
            // outlets are bound yet.
            for (const auto& child : *subviews)
                object->addNibChild(build(child));
            --depth_;
        }
        records[index].subtreeEnd = records.size();
        return object;
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::logic_error("Interface file \"" + file_ + "\": " + why);
    }

private:
    void apply(NibObject& object, const std::string& className, const std::string& key, const Json& value)
    {
        try {
            // A false answer means the class does not know the key, which is no reason to stop. A
            // std::logic_error thrown for the value is raised again with the file's name in front.
            if (!object.setNibProperty(key, value))
                logOnce("Ignoring unknown property \"" + key + "\" of class " + className);
        } catch (const std::logic_error& e) {
            fail(e.what());
        }
    }

    std::vector<std::string> collectionsOf(const Json& node) const
    {
        auto it = node.find("outletCollection");
        if (it == node.end())
            return {};
        // Takes one name or a list of names. List entries that are not strings are skipped, and a
        // name listed twice puts the object into that collection twice.
        if (it->is_string())
            return {it->get<std::string>()};
        std::vector<std::string> names;
        if (it->is_array())
            for (const auto& n : *it)
                if (n.is_string())
                    names.push_back(n.get<std::string>());
        return names;
    }

    void addActions(const std::shared_ptr<NibObject>& object, size_t index, const Json& node)
    {
        auto control = std::dynamic_pointer_cast<Control>(object);
        if (!control)
            fail("only controls have \"actions\"");
        if (!node.is_object())
            fail("\"actions\" must map events to action names");
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!it.value().is_string())
                fail("the action of \"" + it.key() + "\" must be a name");
            auto connection = std::make_unique<NibActionConnection>();
            connection->control = control;
            connection->event = eventFromName(file_, it.key());
            connection->name = it.value().get<std::string>();
            // The index says which object's subtree the action lies in, so that load() can offer
            // it to the right binders.
            actionOwners.emplace_back(index, connection.get());
            actions.push_back(std::move(connection));
        }
    }

    // The layer is named as the file names the view (its outlet, else its
    // first action; a file's top-level view by the file), so that a fault
    // found in it can be told by a name that stays when views are added.
    void nameLayer(NibObject& object, const std::string& outlet, const Json& node) const
    {
        auto* view = dynamic_cast<View*>(&object);
        if (!view)
            return;
        // In a file "Login", the outlet "view" gives "Login". A nested view without an outlet but
        // with the action "save" gives "save", and one with neither gets an empty name.
        // addActions() has run by now, so the action values are known to be strings.
        std::string name = outlet == "view" ? file_ : outlet;
        if (auto actionsNode = node.find("actions"); name.empty() && actionsNode != node.end() && !actionsNode->empty())
            name = actionsNode->begin().value().get<std::string>();
        if (name.empty() && depth_ == 0)
            name = file_;
        view->layer()->setName(std::move(name));
    }

    std::string file_;
    int depth_ = 0;
};

Json readFile(const std::filesystem::path& path, const std::string& name)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tested after reading, so a file that did not open is caught here too; an empty file goes on
    // to the parser.
    if (!in)
        throw std::logic_error("Interface file \"" + name + "\" could not be read from " + path.string());
    try {
        return base::parseJson(text.str());
    } catch (const base::JsonError& e) {
        throw std::logic_error("Interface file \"" + name + "\" is not valid JSON: " + e.what());
    }
}

} // namespace

void NibLoader::setExtraDirectories(std::vector<std::filesystem::path> directories)
{
    // Replaces the earlier list rather than adding to it. These directories are searched ahead of
    // the resources directory.
    extraDirectories() = std::move(directories);
}

std::filesystem::path NibLoader::pathForName(const std::string& name)
{
    std::vector<std::string> candidates;
    if (device::Device::current().userInterfaceIdiom() == device::UserInterfaceIdiom::Pad)
        candidates.push_back(name + "~ipad.json");
    else if (device::Screen::main().height() == 568)
        candidates.push_back(name + "-568h.json");
    candidates.push_back(name + ".json");

    // A copy, so adding the resources directory does not alter the stored list.
    auto dirs = extraDirectories();
    dirs.push_back(base::resourcesDirectory() / "interfaces");
    // Names go in the outer loop, so a device's own file in the last directory beats the plain
    // file in the first. On an iPad, "Login~ipad.json" is tried everywhere before "Login.json".
    for (const auto& candidate : candidates)
        for (const auto& dir : dirs) {
            // With an error code, a directory that does not exist counts as not holding the file
            // instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(dir / candidate, ec))
                return dir / candidate;
        }
    std::string looked;
    for (const auto& dir : dirs) {
        looked += ' ';
        looked += dir.string();
    }
    throw std::logic_error("No interface file named \"" + name + "\" (looked in" + looked + ")");
}

std::vector<std::shared_ptr<NibObject>> NibLoader::load(const std::string& name, NibObject* owner)
{
    const Json root = readFile(pathForName(name), name);
    Builder builder(name);
    const Json* objects = root.is_object() && root.contains("objects") ? &root["objects"] : nullptr;
    if (!objects || !objects->is_array())
        builder.fail("the file must hold {\"objects\": [...]}");

    std::vector<std::shared_ptr<NibObject>> topLevel;
    for (const auto& node : *objects)
        topLevel.push_back(builder.build(node));

    // Collects the names and actions of the records from begin up to, but not including, end. When
    // an outlet name occurs twice in that range, emplace() keeps the first object in document
    // order.
    auto binderFor = [&](size_t begin, size_t end, const void* target) {
        NibBinder binder(name, target);
        for (size_t i = begin; i < end; ++i) {
            const Record& r = builder.records[i];
            if (!r.outlet.empty())
                binder.outlets_.emplace(r.outlet, r.object);
            for (const auto& c : r.collections)
                binder.collections_[c].push_back(r.object);
        }
        for (const auto& [index, connection] : builder.actionOwners)
            if (index >= begin && index < end)
                binder.actions_.push_back(connection);
        return binder;
    };

    if (owner) {
        NibBinder binder = binderFor(0, builder.records.size(), owner);
        owner->bindOutlets(binder);
    }
    for (size_t i = 0; i < builder.records.size(); ++i) {
        const Record& r = builder.records[i];
        // Starts at i + 1, so an object does not see itself among its outlets. For a leaf the
        // range is empty, yet bindOutlets() is still called and fails if it requires an outlet.
        NibBinder binder = binderFor(i + 1, r.subtreeEnd, r.object.get());
        r.object->bindOutlets(binder);
    }
    // Can be told only now, after the owner and all objects have had their chance to bind.
    for (const auto& connection : builder.actions)
        if (!connection->bound)
            builder.fail("nobody handles the action \"" + connection->name + "\"");

    // Children before their parents: a parent waking up finds them ready.
    for (auto it = builder.records.rbegin(); it != builder.records.rend(); ++it)
        it->object->awakeFromNib();
    return topLevel;
}

std::shared_ptr<View> NibLoader::loadView(const std::string& name, NibObject* owner)
{
    auto objects = load(name, owner);
    if (objects.empty())
        throw std::logic_error("Interface file \"" + name + "\" has no objects");
    // The view must come last in the file; other top-level objects may stand before it. Those are
    // released on return unless something bound to them keeps them.
    auto view = std::dynamic_pointer_cast<View>(objects.back());
    if (!view)
        throw std::logic_error("The last object of interface file \"" + name + "\" is not a view");
    return view;
}

} // namespace ui
