#include "platform/shell/EditedViewTyping.h"

#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"

#include <memory>

namespace shell {
namespace {

std::shared_ptr<ui::KeyInput> editedView()
{
    return std::dynamic_pointer_cast<ui::KeyInput>(ui::Keyboard::firstResponder());
}

} // namespace

void typeIntoEditedView(const std::string& utf8)
{
    if (auto input = editedView(); input && !utf8.empty())
        input->insertText(utf8);
}

void deleteBackwardInEditedView()
{
    if (auto input = editedView())
        input->deleteBackward();
}

void returnInEditedView()
{
    if (auto input = editedView())
        input->insertNewline();
}

} // namespace shell
