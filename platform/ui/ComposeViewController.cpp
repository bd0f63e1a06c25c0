/*
 * Builds a share sheet as a dimmed backdrop with a card on it, and keeps a process-wide list of
 * the sheets shown and how each ended. Contents are gathered through the setters until
 * viewWillAppear closes them to change, copies them into the registry and makes the sheet current.
 * The buttons, post, cancel and finishCurrent all lead to finish, which stores the result once and
 * then either runs the completion handler or dismisses the sheet. recordIndex_ ties a sheet to its
 * entry in the shared list.
 */
#include "platform/ui/ComposeViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/base/Shared.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/net/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdio>

namespace ui {
namespace {

void composeLog(const std::string& message) { std::fprintf(stderr, "[ComposeViewController] %s\n", message.c_str()); }

// State shared by all sheets. The current sheet is held weakly, so the registry does not keep a
// sheet alive after its owners let it go; lock() then gives null.
struct SheetRegistry {
    bool available[2] = {true, true};
    std::vector<ComposeViewController::Record> records;
    std::weak_ptr<ComposeViewController> current;
};

// Dropping it (SharedRegistry) forgets the records and makes both services
// available again.
constinit base::Shared<SheetRegistry> sheets{"ComposeViewController", {base::SharedBand::Platform, 6}};

SheetRegistry& registry()
{
    return sheets.ref();
}

// Slot in SheetRegistry::available. Anything other than SocialNetwork maps to slot 1, so a further
// service would need its own slot and a larger array.
std::size_t index(ComposeServiceType service) { return service == ComposeServiceType::SocialNetwork ? 0 : 1; }

std::shared_ptr<Label> label(const gfx::Rect& frame, gfx::Font font, gfx::Color color, int lines = 1)
{
    auto l = Label::make(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setNumberOfLines(lines);
    // One line is cut with an ellipsis at its end; any other count wraps, including 0, which the
    // sheet's text uses for as many lines as it needs.
    l->setLineBreakMode(lines == 1 ? gfx::LineBreakMode::TruncateTail : gfx::LineBreakMode::WordWrap);
    return l;
}

} // namespace

ComposeViewController::ComposeViewController(ComposeServiceType service) : service_(service) {}

ComposeViewController::~ComposeViewController() = default;

bool ComposeViewController::isAvailableForServiceType(ComposeServiceType service)
{
    return registry().available[index(service)];
}

void ComposeViewController::setAvailable(ComposeServiceType service, bool available)
{
    registry().available[index(service)] = available;
}

std::shared_ptr<ComposeViewController>
ComposeViewController::composeViewControllerForServiceType(ComposeServiceType service)
{
    if (!isAvailableForServiceType(service)) {
        composeLog("no sheet: " + serviceName(service) + " is not available");
        return nullptr;
    }
    return std::make_shared<ComposeViewController>(service);
}

std::string ComposeViewController::serviceName(ComposeServiceType service)
{
    return service == ComposeServiceType::SocialNetwork ? "Social network" : "Short message";
}

bool ComposeViewController::refuseAfterShown(const char* what) const
{
    // Shared guard of the setters. The record is copied when the sheet appears, so a later change
    // would make the sheet differ from what was recorded.
    if (shown_)
        composeLog(std::string(what) + " refused: the sheet is already shown");
    return shown_;
}

bool ComposeViewController::setInitialText(std::string text)
{
    if (refuseAfterShown("text"))
        return false;
    text_ = std::move(text);
    return true;
}

bool ComposeViewController::addImage(gfx::ImageRef image)
{
    if (refuseAfterShown("picture"))
        return false;
    if (!image) {
        composeLog("a missing picture refused");
        return false;
    }
    images_.push_back(std::move(image));
    return true;
}

bool ComposeViewController::addURL(std::string url)
{
    if (refuseAfterShown("link"))
        return false;
    // The scheme is compared in lower case as the parser hands it over. The text stored is the
    // caller's own string, not a rebuilt form of the parsed address.
    auto parsed = net::Url::parse(url);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        composeLog("link \"" + url + "\" refused: not a web address");
        return false;
    }
    urls_.push_back(std::move(url));
    return true;
}

// Lays the card out by hand from the screen size. The first picture and the first link are drawn,
// while the record keeps them all.
void ComposeViewController::loadView()
{
    // Without a key window the layout falls back to 320 by 480 points.
    const gfx::Rect screen = Window::keyWindow() ? Window::keyWindow()->bounds() : gfx::Rect{0, 0, 320, 480};
    auto backdrop = View::make(screen);
    backdrop->setBackgroundColor(gfx::Color::rgba(0, 0, 0, 0.45));

    // Wider screens get wider margins: at 320 points the margin is 10 and the card 300 wide, at
    // 768 it is 120 and the card 528.
    const double margin = screen.width() > 500 ? 120 : 10;
    const double width = screen.width() - 2 * margin, pictureSide = images_.empty() ? 0 : 72;
    auto card = View::make({margin, screen.height() > 500 ? 80.0 : 40.0, width, 250});
    card->setBackgroundColor(gfx::Color::white(0.97));
    card->layer()->setCornerRadius(8);
    card->setClipsToBounds(true);
    backdrop->addSubview(card);

    auto bar = View::make({0, 0, width, 40});
    bar->setBackgroundColor(gfx::Color::rgb255(59, 89, 152));
    card->addSubview(bar);
    // The caption starts at 70 and leaves 70 at the right, which clears both buttons: they take 6
    // to 66 and, on a 300 point card, 234 to 294.
    auto service = label({70, 0, width - 140, 40}, gfx::Font::boldSystemFont(15), gfx::Color::whiteColor());
    service->setTextAlignment(gfx::TextAlignment::Center);
    service->setText(serviceName(service_));
    bar->addSubview(service);

    auto button = [&](const std::string& caption, double x, ComposeViewControllerResult result) {
        auto b = Button::make({x, 5, 60, 30});
        b->setTitle(caption);
        b->setTitleColor(gfx::Color::whiteColor());
        // The action is stored in a button that this sheet owns through its view, so a strong
        // capture would form a cycle and keep the sheet alive. The result is captured by value
        // because the enclosing lambda's parameter is gone by the time of the tap.
        b->addTarget(this, Control::Action(base::bindWeak(this, [result](ComposeViewController& self) {
                         self.finish(result);
                     })),
                     ControlEvent::TouchUpInside);
        bar->addSubview(b);
        return b;
    };
    cancelButton_ = button("Cancel", 6, ComposeViewControllerResult::Cancelled);
    postButton_ = button("Post", width - 66, ComposeViewControllerResult::Done);

    // Text keeps 12 points free on both sides and, with a picture, gives up its 72 points and a
    // gap of 10. A 300 point card leaves 276 without a picture and 194 with one.
    const double textWidth = width - 24 - (pictureSide > 0 ? pictureSide + 10 : 0);
    auto titleLabel = label({12, 48, textWidth, 20}, gfx::Font::boldSystemFont(13), gfx::Color::black());
    titleLabel->setText(title());
    card->addSubview(titleLabel);
    auto text = label({12, 70, textWidth, 130}, gfx::Font::systemFont(13), gfx::Color::white(0.15), 0);
    text->setText(text_);
    // Shrinks the label to its text so that short text sits at the top. The cap of 130 ends it at
    // 200, above the link that starts at 210.
    text->setFrame({12, 70, textWidth, std::min(130.0, text->sizeThatFits({textWidth, 1000}).height)});
    card->addSubview(text);
    if (!images_.empty()) {
        auto picture = ImageView::make({width - 12 - pictureSide, 48, pictureSide, pictureSide});
        picture->setImage(images_.front());
        picture->setContentMode(ContentMode::ScaleAspectFit);
        card->addSubview(picture);
    }
    if (!urls_.empty()) {
        auto link = label({12, 210, width - 24, 30}, gfx::Font::systemFont(11), gfx::Color::rgb255(30, 90, 190));
        link->setText(urls_.front());
        card->addSubview(link);
    }
    setView(backdrop);
}

void ComposeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A sheet can appear more than once, for example after something covering it goes away. It is
    // recorded on the first appearance alone.
    if (shown_)
        return;
    shown_ = true;
    auto& r = registry();
    // Taken before the push, so it is the position the new record will have: with two records
    // already there it is 2.
    recordIndex_ = r.records.size();
    r.records.push_back({service_, title(), text_, images_, urls_, std::nullopt});
    r.current = base::sharedSelf(this);
}

void ComposeViewController::post() { finish(ComposeViewControllerResult::Done); }

void ComposeViewController::cancel() { finish(ComposeViewControllerResult::Cancelled); }

void ComposeViewController::finish(ComposeViewControllerResult result)
{
    // A second tap, or a tap after finishCurrent, ends here, so the first result stands and the
    // handler is not run again.
    if (ended_)
        return;
    ended_ = true;
    // Holds the sheet until this method returns, since the handler may drop its last other owner.
    auto self = base::sharedSelf(this);
    auto& r = registry();
    // A sheet ended before it appeared has no record. The bounds check covers records forgotten
    // since this sheet was shown.
    if (shown_ && recordIndex_ < r.records.size())
        r.records[recordIndex_].result = result;
    // Another sheet may have become current meanwhile, and its entry must stay.
    if (r.current.lock() == self)
        r.current.reset();
    if (completion_) {
        // Runs a copy, because the handler may set another one on this sheet and so destroy the
        // function being executed. Dismissing is then left to the presenter.
        auto completion = completion_;
        completion(result);
        return;
    }
    if (presentingViewController())
        dismissViewController(true);
}

// Returns a copy, so callers can keep the list while further sheets are added.
std::vector<ComposeViewController::Record> ComposeViewController::records() { return registry().records; }

std::shared_ptr<ComposeViewController> ComposeViewController::current() { return registry().current.lock(); }

bool ComposeViewController::finishCurrent(ComposeViewControllerResult result)
{
    // The strong pointer keeps the sheet alive between the check and the call.
    auto sheet = current();
    if (!sheet) {
        composeLog("no sheet on screen to end");
        return false;
    }
    sheet->finish(result);
    return true;
}

} // namespace ui
