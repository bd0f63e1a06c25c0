#pragma once

#include "platform/ui/View.h"

#include <string>

// The base of every item of a VSMScrollView grid: its position in the grid
// (set by the grid), a reuse identifier for recycling, and the scrolling
// flag the grid sets while it scrolls (only stored here; subclasses may
// react to it).
class VSMItemScrollView : public ui::View {
public:
    VSMItemScrollView() = default;
    explicit VSMItemScrollView(const gfx::Rect& frame) : ui::View(frame) {}

    int positionInScroll() const { return positionInScroll_; }
    void setPositionInScroll(int position) { positionInScroll_ = position; }

    // Empty ("nil") unless set.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    virtual void setIsScrolling(bool scrolling) { isScrolling_ = scrolling; }
    bool isScrolling() const { return isScrolling_; }

    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    int positionInScroll_ = 0;
    std::string reuseIdentifier_;
    bool isScrolling_ = false;
};
