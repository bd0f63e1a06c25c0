#include "platform/shell/EditedViewTyping.h"

#include "platform/ui/KeyInput.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <memory>
#include <string_view>

namespace shell {
namespace {

std::shared_ptr<ui::KeyInput> editedView()
{
    return std::dynamic_pointer_cast<ui::KeyInput>(ui::Keyboard::firstResponder());
}

// The keys of the device keyboard a field asks for, when it has no letters.
std::string_view padKeys(ui::KeyboardType type)
{
    switch (type) {
    case ui::KeyboardType::NumberPad: return "0123456789";
    case ui::KeyboardType::DecimalPad: return "0123456789.,";
    case ui::KeyboardType::PhonePad: return "0123456789+*#";
    default: return {};
    }
}

// What of `utf8` the device's keyboard for `input` could have typed: a
// field that shows a number pad gets no letters.
std::string typeable(const ui::KeyInput& input, const std::string& utf8)
{
    const auto* field = dynamic_cast<const ui::TextField*>(&input);
    const std::string_view keys = field ? padKeys(field->keyboardType()) : std::string_view{};
    if (keys.empty())
        return utf8;
    std::string kept;
    for (char c : utf8)
        if (keys.find(c) != std::string_view::npos)
            kept += c;
    return kept;
}

} // namespace

void typeIntoEditedView(const std::string& utf8)
{
    auto input = editedView();
    if (!input)
        return;
    if (const std::string text = typeable(*input, utf8); !text.empty())
        input->insertText(text);
}

void deleteBackwardInEditedView()
{
    if (auto input = editedView())
        input->deleteBackward();
}

void deleteForwardInEditedView()
{
    if (auto input = editedView())
        input->deleteForward();
}

void moveCaretInEditedView(ui::CaretMove move)
{
    if (auto input = editedView())
        input->moveCaret(move);
}

void pasteIntoEditedView()
{
    if (auto input = editedView())
        input->paste();
}

void returnInEditedView()
{
    if (auto input = editedView())
        input->insertNewline();
}

} // namespace shell
