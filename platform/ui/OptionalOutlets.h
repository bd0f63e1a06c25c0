#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

// Filling an optional outlet (NibBinder::optionalOutlet: one file of a class
// has the object, another has not) that this file left empty does nothing.
namespace ui::outlets {

inline void setText(const std::shared_ptr<Label>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

inline void setTitle(const std::shared_ptr<Button>& button, const std::string& title,
                     ControlState state = ControlState::Normal)
{
    if (button)
        button->setTitle(title, state);
}

inline void hideView(const std::shared_ptr<View>& view, bool hidden)
{
    if (view)
        view->setHidden(hidden);
}

} // namespace ui::outlets
