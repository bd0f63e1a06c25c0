#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {

class Button;
class ImageView;
class Label;

// The services a share sheet posts to.
enum class ComposeServiceType { SocialNetwork, ShortMessage };

enum class ComposeViewControllerResult { Cancelled, Done };

// A share sheet: what would be posted to a service (its title, text, pictures
// and links) on a panel with Post and Cancel. Nothing leaves the device: the
// sheets shown and how each ended are recorded, for tests and for whoever
// drives the program (the script's "share post|cancel"). Presented modally
// (presentViewController); with a completion handler the presenter dismisses
// it, without one it dismisses itself. Main thread only.
class ComposeViewController : public ViewController {
public:
    using CompletionHandler = std::function<void(ComposeViewControllerResult)>;

    // One sheet as it was shown, and its end once it ended.
    struct Record {
        ComposeServiceType service;
        std::string title;
        std::string text;
        std::vector<gfx::ImageRef> images;
        std::vector<std::string> urls;
        std::optional<ComposeViewControllerResult> result;
    };

    explicit ComposeViewController(ComposeServiceType service);
    ~ComposeViewController() override;

    // Whether the device can post to the service (both can, unless told).
    static bool isAvailableForServiceType(ComposeServiceType service);
    static void setAvailable(ComposeServiceType service, bool available);
    // A sheet for the service; empty (and a log line) when it is not available.
    static std::shared_ptr<ComposeViewController> composeViewControllerForServiceType(ComposeServiceType service);

    ComposeServiceType serviceType() const { return service_; }
    // The contents can change until the sheet is shown; then they are
    // refused (false, and a log line). So are a null picture and a link that
    // is not an http or https address.
    bool setInitialText(std::string text);
    bool addImage(gfx::ImageRef image);
    bool addURL(std::string url);
    const std::string& initialText() const { return text_; }
    const std::vector<gfx::ImageRef>& images() const { return images_; }
    const std::vector<std::string>& urls() const { return urls_; }

    void setCompletionHandler(CompletionHandler handler) { completion_ = std::move(handler); }

    // The panel's two buttons; each ends the sheet once.
    void post();
    void cancel();
    bool hasEnded() const { return ended_; }
    const std::shared_ptr<Button>& postButton() const { return postButton_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

    // The sheets shown in this process, in order.
    static std::vector<Record> records();
    // The sheet on screen and not ended yet, if any.
    static std::shared_ptr<ComposeViewController> current();
    // Ends the sheet on screen as its button would; false when there is none.
    static bool finishCurrent(ComposeViewControllerResult result);

    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void finish(ComposeViewControllerResult result);
    bool refuseAfterShown(const char* what) const;
    static std::string serviceName(ComposeServiceType service);

    ComposeServiceType service_;
    std::string text_;
    std::vector<gfx::ImageRef> images_;
    std::vector<std::string> urls_;
    CompletionHandler completion_;
    bool shown_ = false;
    bool ended_ = false;
    std::size_t recordIndex_ = 0;
    std::shared_ptr<Button> postButton_, cancelButton_;
};

} // namespace ui
