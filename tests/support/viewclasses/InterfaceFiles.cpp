#include "tests/support/viewclasses/InterfaceFiles.h"

#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibLoader.h"
#include "screens/framework/KLViewController.h"

#include <filesystem>

namespace testing_interfaces {

namespace {

// The owner the platform shell's tests give the sample screen.
struct SampleScreenOwner : ui::NibObject {
    std::shared_ptr<ui::Label> lblMessage;
    std::shared_ptr<ui::Button> btnAction;
    void bindOutlets(ui::NibBinder& nib) override
    {
        nib.outlet("lblMessage", lblMessage);
        nib.outlet("btnAction", btnAction);
        nib.action("actionTapped", [] {});
    }
};

} // namespace

std::set<std::string> interfaceNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(base::resourcesDirectory() / "interfaces")) {
        if (entry.path().extension() != ".json")
            continue;
        std::string name = entry.path().stem().string();
        for (const std::string suffix : {"~ipad", "-568h"})
            if (name.size() > suffix.size() && name.ends_with(suffix))
                name.erase(name.size() - suffix.size());
        names.insert(name);
    }
    return names;
}

LoadedInterface loadAsTheProgramDoes(const std::string& name)
{
    LoadedInterface loaded;
    if (auto screen = KLViewController::makeScreen(name)) {
        screen->loadView();
        loaded.views.push_back(screen->view());
        loaded.owner = std::move(screen);
        return loaded;
    }
    if (name == "SampleScreen") {
        auto owner = std::make_shared<SampleScreenOwner>();
        loaded.views.push_back(ui::NibLoader::loadView(name, owner.get()));
        loaded.owner = std::move(owner);
        return loaded;
    }
    for (const auto& object : ui::NibLoader::load(name))
        if (auto view = std::dynamic_pointer_cast<ui::View>(object))
            loaded.views.push_back(std::move(view));
    return loaded;
}

} // namespace testing_interfaces
