/*
 * Centres a text view's content by giving it a negative vertical offset.
 */
#include "Libraries/VSMCategories/UITextView/VSMAlign.h"

#include <algorithm>

namespace VSMAlign {

ui::TextView& vsm_setVerticalAlignTextView(ui::TextView& textView)
{
    const float contentHeight = float(textView.contentSize().height * textView.zoomScale());
    // A height of 200 with content of 120 gives 40; content of 260 gives -30, raised to 0.
    const float top = std::max(0.0f, (float(textView.bounds().height()) - contentHeight) / 2.0f);
    textView.setContentOffset({0, -double(top)});
    return textView;
}

} // namespace VSMAlign
