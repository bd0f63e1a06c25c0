// Shows the sample screen: its button counts taps in the message label.
//   kolvane-shell-demo [--device phone|phone568|tablet] [--zoom N]
//                      [--headless] [--screenshot out.png]
#include "platform/base/RunLoop.h"
#include "platform/shell/Shell.h"
#include "platform/shell/demo/SampleScreenOwner.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Its result becomes main's exit code, so a bad argument ends the program with 2 before a run loop
// or window is made.
int usage()
{
    std::fprintf(stderr, "usage: kolvane-shell-demo [--device phone|phone568|tablet] [--zoom N] [--headless] "
                         "[--screenshot out.png]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    shell::ShellOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last, without its value, matches none of the branches that need one and
        // ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--zoom" && hasValue) {
            options.zoom = std::atof(argv[++i]);
            // atof gives 0 for text that is not a number, so "--zoom abc" stops here as "--zoom 0"
            // does; the negated test also turns away NaN, which "zoom <= 0" would let through.
            if (!(options.zoom > 0))
                return usage();
        } else if (arg == "--device" && hasValue) {
            auto kind = shell::deviceKindFromName(argv[++i]);
            if (!kind)
                return usage();
            options.deviceKind = *kind;
        } else {
            return usage();
        }
    }

    base::RunLoop::installMain(std::make_unique<base::RealClock>());
    shell::configureDevice(options.deviceKind);

    auto window = ui::Window::make();
    // A local of main, so the address handed to the loader stays valid until shell::run has
    // returned.
    SampleScreenOwner owner;
    window->setRootView(ui::NibLoader::loadView("SampleScreen", &owner));
    window->makeKeyAndVisible();
    return shell::run(window, options);
}
