#include "Libraries/FakeScrollHandler.h"

#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

std::shared_ptr<ui::View> FakeScrollHandler::fakeScrollDelegate() const
{
    if (auto view = delegate_.lock())
        return view;
    if (delegateTag_ == 0)
        return nullptr;
    auto root = superview();
    if (!root)
        return nullptr;
    while (auto up = root->superview())
        root = up;
    return root->viewWithTag(delegateTag_);
}

std::shared_ptr<ui::View> FakeScrollHandler::hitTest(gfx::Point point, const ui::Event* event)
{
    // A hit test that did not check its own area would take every touch its
    // superview gets: only touches on the handler go to the delegate.
    if (isHidden() || !isUserInteractionEnabled() || !pointInside(point, event))
        return nullptr;
    auto delegate = fakeScrollDelegate();
    if (!delegate || delegate.get() == this)
        return nullptr;
    if (delegate_.expired())
        delegate_ = delegate;
    // A delegate that contains the handler asks the handler again: pass on
    // once only.
    if (passingOn_)
        return nullptr;
    passingOn_ = true;
    auto hit = delegate->hitTest(point, event);
    passingOn_ = false;
    return hit;
}

bool FakeScrollHandler::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<FakeScrollHandler> properties {
        {"fakeScrollDelegateTag", [](FakeScrollHandler& handler, const Json& value, const std::string& name) {
             handler.delegateTag_ = int(ui::nib::number(value, name));
         }},
    };
    return properties.apply(*this, name, value) || ui::View::setNibProperty(name, value);
}
