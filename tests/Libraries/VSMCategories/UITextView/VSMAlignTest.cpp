/*
 * Checks vertical alignment in a text view 300 points high: short text is centred by a negative
 * scroll offset, and text taller than the view starts at its top.
 */
#include "Libraries/VSMCategories/UITextView/VSMAlign.h"
#include "Libraries/VSMCategories/NSString/StringHelper.h"

#include "tests/support/MainLoopFixture.h"

namespace {

class VSMAlignTest : public MainLoopTest {
protected:
    std::shared_ptr<ui::TextView> textView(const std::string& text)
    {
        auto view = std::make_shared<ui::TextView>();
        view->setFrame({0, 0, 200, 300});
        view->setText(text);
        // Lays the text out now, so that contentSize() is up to date when a test reads it.
        view->layoutIfNeeded();
        return view;
    }
};

TEST_F(VSMAlignTest, ShortContentIsCentred)
{
    auto view = textView("One line");
    const double content = view->contentSize().height;
    ASSERT_LT(content, 300);
    EXPECT_EQ(&VSMAlign::vsm_setVerticalAlignTextView(*view), view.get());
    // Half the free height goes above the text. A content height of 40, for instance, would give
    // -(300 - 40) / 2 = -130.
    EXPECT_NEAR(view->contentOffset().y, -(300 - content) / 2, 1e-4);
    EXPECT_EQ(view->contentOffset().x, 0);
}

TEST_F(VSMAlignTest, TallContentShowsFromItsFirstLine)
{
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "A line of a long text that wraps.\n";
    auto view = textView(text);
    ASSERT_GT(view->contentSize().height, 300);
    // Scrolled down first, so that ending at zero shows the offset was really reset.
    view->setContentOffset({0, 120});
    StringHelper::vsm_setVerticalAlignTextView("ignored", *view);
    EXPECT_EQ(view->contentOffset(), gfx::Point({0, 0}));
}

} // namespace
