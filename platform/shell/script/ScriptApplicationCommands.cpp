/*
 * Script commands that act on the application itself rather than on a view. Each handler checks
 * its input, calls a shared object, then turns the driver's loop before the next script line; an
 * empty answer means success, any other text is the problem.
 */
#include "platform/shell/script/ScriptApplicationCommands.h"

#include "platform/base/Json.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/script/ScriptCommands.h"
#include "platform/ui/Application.h"

namespace shell {
namespace {

std::string openUrl(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return "open-url needs one link";
    const bool taken = ui::Application::shared().openURLFromOutside(arguments[0]);
    // The loop turns even when the link was refused; the answer is given only afterwards.
    driver.runOnce();
    return taken ? std::string() : "the application did not take " + arguments[0];
}

std::string push(HeadlessDriver& driver, const std::string& text)
{
    // With exceptions off, malformed text yields a discarded value, so a bad payload becomes an
    // answer instead of a throw.
    Json payload = Json::parse(text, nullptr, false);
    if (payload.is_discarded() || !payload.is_object())
        return "push needs a JSON object";
    device::RemoteNotifications::shared().deliverRemoteNotification(payload);
    driver.runOnce(); // the device hands it over on the next turn of the loop
    driver.runOnce();
    return {};
}

std::string background(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        return "background takes nothing";
    auto& application = ui::Application::shared();
    if (application.state() == ui::ApplicationState::Background)
        return "the application is in the background already";
    application.enterBackground();
    driver.runOnce();
    return {};
}

std::string foreground(HeadlessDriver& driver, const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        return "foreground takes nothing";
    auto& application = ui::Application::shared();
    // Stricter than background, which refuses one state only: here every state but Background is
    // refused.
    if (application.state() != ui::ApplicationState::Background)
        return "the application is not in the background";
    application.enterForeground();
    driver.runOnce();
    return {};
}

} // namespace

void addApplicationCommands(ScriptCommands& commands)
{
    commands.add("open-url", openUrl);
    // Raw, because splitting into words would break {"a": 1} into {"a": and 1}.
    commands.addRaw("push", push);
    commands.add("background", background);
    commands.add("foreground", foreground);
}

} // namespace shell
