#include "app/AppStorePurchaseAsker.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/KeptInFront.h"
#include "platform/ui/Window.h"

#include <string>
#include <utility>

namespace {

std::shared_ptr<device::StorePurchaseAsker> makeAppStorePurchaseAsker()
{
    return std::make_shared<AppStorePurchaseAsker>();
}

// The question: a Buy/Cancel alert. The window holds it while it is shown
// (nothing else does, so an unanswered one goes with the window) and keeps it
// in front of what the game shows later, as the system's sheet stands above
// the application.
class StorePurchaseQuestion final : public ui::AlertView, public ui::AlertViewDelegate {
public:
    StorePurchaseQuestion(const device::Product& product, std::function<void(bool buy)> answer)
        : ui::AlertView("Confirm your purchase", product.localizedTitle + " (" + product.productIdentifier + ")", {},
                        "Cancel", {"Buy"}),
          answer_(std::move(answer))
    {
    }

    static void ask(const device::Product& product, std::function<void(bool buy)> answer)
    {
        auto question = std::make_shared<StorePurchaseQuestion>(product, std::move(answer));
        question->setDelegate(question);
        question->show();
        auto window = ui::Window::keyWindow();
        // No window to ask in: nobody can buy.
        if (!window || !question->isVisible()) {
            question->answer(false);
            return;
        }
        ui::keepInFront(question);
    }

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override
    {
        answer(buttonIndex != alert.cancelButtonIndex());
    }

private:
    // Said once: the store settles the payment by it.
    void answer(bool buy)
    {
        if (auto told = std::exchange(answer_, nullptr))
            told(buy);
    }

    std::function<void(bool)> answer_;
};

} // namespace

void AppStorePurchaseAsker::install() { StorePurchaseAsker::installMaker(&makeAppStorePurchaseAsker); }

void AppStorePurchaseAsker::ask(const device::Product& product, std::function<void(bool buy)> answer)
{
    StorePurchaseQuestion::ask(product, std::move(answer));
}
