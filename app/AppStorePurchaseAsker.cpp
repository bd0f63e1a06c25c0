#include "app/AppStorePurchaseAsker.h"

#include "platform/ui/AlertView.h"

#include <string>

namespace {

std::shared_ptr<device::StorePurchaseAsker> makeAppStorePurchaseAsker()
{
    return std::make_shared<AppStorePurchaseAsker>();
}

// One question on screen, answered once.
class StorePurchaseQuestion final : public ui::AlertViewDelegate {
public:
    static void ask(const device::Product& product, std::function<void(bool buy)> answer)
    {
        auto question = std::make_shared<StorePurchaseQuestion>();
        question->answer_ = std::move(answer);
        question->self_ = question;
        const std::string text = product.localizedTitle + " (" + product.productIdentifier + ")";
        ui::AlertView::make("Confirm your purchase", text, question, "Cancel", {"Buy"})->show();
    }

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override
    {
        const auto keep = std::move(self_); // gone once this returns
        if (answer_)
            answer_(buttonIndex != alert.cancelButtonIndex());
    }

private:
    std::function<void(bool)> answer_;
    std::shared_ptr<StorePurchaseQuestion> self_;
};

} // namespace

void AppStorePurchaseAsker::install() { StorePurchaseAsker::installMaker(&makeAppStorePurchaseAsker); }

void AppStorePurchaseAsker::ask(const device::Product& product, std::function<void(bool buy)> answer)
{
    StorePurchaseQuestion::ask(product, std::move(answer));
}
