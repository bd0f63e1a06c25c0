/*
 * Keeps a map from section number to header view in step with what is visible: place drops headers
 * that have left, makes those that have come in and moves the rest, so it has to run again when
 * scrolling or layout changes the rectangles. After removeAll the next place makes the headers
 * anew.
 */
#include "platform/ui/SectionHeaderViews.h"

#include "platform/ui/View.h"

namespace ui {

void SectionHeaderViews::place(View& host, int sections, const gfx::Rect& visible, const RectForSection& rectFor,
                               const MakeHeader& make)
{
    for (int s = 0; s < sections; ++s) {
        const gfx::Rect rect = rectFor(s);
        const bool shown = rect.height() > 0 && rect.intersects(visible);
        auto it = headers_.find(s);
        if (!shown) {
            if (it != headers_.end()) {
                if (it->second)
                    it->second->removeFromSuperview();
                headers_.erase(it);
            }
            continue;
        }
        // A null from make is stored too, so a section without a header is not asked again while
        // it stays in sight.
        if (it == headers_.end())
            it = headers_.emplace(s, make(s)).first;
        if (it->second) {
            it->second->setFrame(rect);
            if (it->second->superview().get() != &host)
                host.addSubview(it->second);
        }
    }
}

void SectionHeaderViews::removeAll()
{
    for (auto& [section, header] : headers_)
        if (header)
            header->removeFromSuperview();
    headers_.clear();
}

std::shared_ptr<View> SectionHeaderViews::viewForSection(int section) const
{
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

} // namespace ui
