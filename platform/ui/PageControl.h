#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A row of dots, one per page, the current one highlighted. A tap on the
// right half moves to the next page, on the left half to the previous one,
// and sends ValueChanged.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;

    PageControl();
    explicit PageControl(const gfx::Rect& frame);
    static std::shared_ptr<PageControl> make(const gfx::Rect& frame = {})
    {
        return std::make_shared<PageControl>(frame);
    }

    int numberOfPages() const { return numberOfPages_; }
    // Keeps the current page within the new count.
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Clamped to 0 ... pages - 1.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool on);
    gfx::Color pageIndicatorTintColor() const { return tint_; }
    void setPageIndicatorTintColor(gfx::Color color);
    gfx::Color currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(gfx::Color color);

    gfx::Size sizeForNumberOfPages(int pages) const;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    void updateVisibility();

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    gfx::Color tint_ = gfx::Color::white(1, 0.3);
    gfx::Color currentTint_ = gfx::Color::whiteColor();
};

} // namespace ui
