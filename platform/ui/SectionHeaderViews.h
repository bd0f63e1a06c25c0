#pragma once

#include "platform/gfx/Geometry.h"

#include <functional>
#include <map>
#include <memory>

namespace ui {

class View;

// The header views of a table's or collection's sections: only the headers
// that can be seen are in the view; each is made once, when it first shows,
// and kept until it scrolls out of sight or everything is reloaded.
class SectionHeaderViews {
public:
    using RectForSection = std::function<gfx::Rect(int section)>;
    // May give null: the section has no header view.
    using MakeHeader = std::function<std::shared_ptr<View>(int section)>;

    // Puts in `host` the header of every section whose rectangle has a height
    // and meets `visible`, and takes out the others.
    void place(View& host, int sections, const gfx::Rect& visible, const RectForSection& rectFor,
               const MakeHeader& make);
    // Takes every header out (before a reload).
    void removeAll();
    // The header shown for `section`; null when none or out of sight.
    std::shared_ptr<View> viewForSection(int section) const;

private:
    std::map<int, std::shared_ptr<View>> headers_;
};

} // namespace ui
