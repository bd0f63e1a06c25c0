#pragma once

#include "platform/ui/View.h"

#include <memory>

// A transparent view that passes its touches on to another view, so that a
// narrow paging grid can be swiped from a wider area.
class FakeScrollHandler : public ui::View {
public:
    FakeScrollHandler() = default;

    // Not retained. An interface file names it by tag ("fakeScrollDelegateTag"),
    // looked up in the handler's view tree at the first touch.
    std::shared_ptr<ui::View> fakeScrollDelegate() const;
    void setFakeScrollDelegate(std::weak_ptr<ui::View> view) { delegate_ = std::move(view); }

    // The delegate's answer to the same hit test, with the same point (not
    // converted). Only touches inside the handler are passed on.
    std::shared_ptr<ui::View> hitTest(gfx::Point point, const ui::Event* event) override;

    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    std::weak_ptr<ui::View> delegate_;
    int delegateTag_ = 0;
    bool passingOn_ = false;
};
