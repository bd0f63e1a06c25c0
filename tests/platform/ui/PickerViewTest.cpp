/*
 * Drives picker wheels and a date picker by code and by touches sent through a window, and checks
 * the rows they settle on. Selections made in code stay silent, while turns by the user reach the
 * delegate or the value-changed action. Positions out of range end at the nearest allowed row or
 * date.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

using namespace ui;

namespace {

// Serves as data source and delegate at once, with five rows on the left wheel and two on the
// right. Each pick is stored as (row, component), in the order of the delegate call.
struct Wheels : PickerViewDataSource, PickerViewDelegate {
    std::vector<std::vector<std::string>> columns{{"es", "en", "fr", "it", "pt"}, {"a", "b"}};
    std::vector<std::pair<int, int>> picks;
    int numberOfComponentsInPickerView(PickerView&) override { return int(columns.size()); }
    int pickerViewNumberOfRowsInComponent(PickerView&, int c) override { return int(columns[size_t(c)].size()); }
    std::string pickerViewTitleForRowForComponent(PickerView&, int row, int c) override
    {
        return columns[size_t(c)][size_t(row)];
    }
    void pickerViewDidSelectRowInComponent(PickerView&, int row, int c) override { picks.emplace_back(row, c); }
};

class PickerViewTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<PickerView> picker = PickerView::make({0, 264, 320, 216});
    std::shared_ptr<Wheels> wheels = std::make_shared<Wheels>();
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(picker);
        picker->setDataSource(wheels);
        picker->setDelegate(wheels);
    }
    // The start point is in window coordinates. A negative dy moves the finger up, which turns the
    // wheel to later rows.
    void drag(gfx::Point from, double dy)
    {
        window->sendTouch(TouchPhase::Began, from);
        window->sendTouch(TouchPhase::Moved, {from.x, from.y + dy});
        window->sendTouch(TouchPhase::Ended, {from.x, from.y + dy});
    }
};

TEST_F(PickerViewTest, SelectionFromCodeIsClampedAndTellsNobody)
{
    picker->selectRow(3, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    // Row 99 of five is clamped to the last one, 4. A component that does not exist is ignored
    // instead, and asking for its row gives -1.
    picker->selectRow(99, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    picker->selectRow(1, 5, false); // no such component
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
    EXPECT_TRUE(wheels->picks.empty());
    auto shown = std::dynamic_pointer_cast<Label>(picker->viewForRow(4, 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "pt");
}

TEST_F(PickerViewTest, DragsAndTapsTurnTheWheelUnderTheFinger)
{
    // The picker spans y 264 to 480, so 372 is its middle. At 44 points a row, 88 points make two
    // rows.
    drag({50, 372}, -88); // left wheel up by two rows
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    // 300 points would be more than six rows, so the wheel stops at its last row, 1.
    drag({250, 372}, -300); // right wheel: only two rows
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    // Without movement the touch is a tap, which selects the row under it: from row 2 to row 1.
    window->sendTouch(TouchPhase::Began, {50, 372 - 44}); // the row above the middle
    window->sendTouch(TouchPhase::Ended, {50, 372 - 44});
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheels->picks, (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}, {1, 0}}));
}

TEST_F(PickerViewTest, ReloadKeepsSelectionsWithinTheNewRows)
{
    picker->selectRow(4, 0, false);
    wheels->columns[0] = {"x", "y"};
    picker->reloadAllComponents();
    // Row 4 no longer exists among two rows, so the selection falls back to the last one. With no
    // rows at all it becomes -1.
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    wheels->columns[0].clear();
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
}

class DatePickerTest : public MainLoopTest {};

TEST_F(DatePickerTest, MaximumDateClampsAndUserTurnsSendValueChanged)
{
    auto picker = DatePicker::make();
    picker->setDatePickerMode(DatePickerMode::Date);
    // Midnight UTC in seconds since 1970, so 86400 * 30 below is 30 days later.
    const double may1st2000 = 957139200;
    picker->setDate(may1st2000 + 86400 * 30);
    // A new maximum pulls back the date already set; the next call shows that a later date is
    // clamped on its way in, even by one second.
    picker->setMaximumDate(may1st2000);
    EXPECT_EQ(picker->date(), may1st2000);
    picker->setDate(may1st2000 + 1);
    EXPECT_EQ(picker->date(), may1st2000);
    EXPECT_EQ(picker->wheelTexts(), (std::vector<std::string>{"01", "05", "2000"}));

    auto window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    picker->setFrame({0, 0, 300, 216});
    window->addSubview(picker);
    int changes = 0;
    picker->addTarget(nullptr, [&] { ++changes; }, ControlEvent::ValueChanged);
    // 44 points down is one row back, from 2000 to 1999.
    window->sendTouch(TouchPhase::Began, {250, 100}); // year wheel down: earlier years
    window->sendTouch(TouchPhase::Ended, {250, 144});
    EXPECT_EQ(picker->wheelTexts(), (std::vector<std::string>{"01", "05", "1999"}));
    window->sendTouch(TouchPhase::Began, {250, 100}); // up: beyond the maximum, clamped
    window->sendTouch(TouchPhase::Ended, {250, 0});
    EXPECT_EQ(picker->date(), may1st2000);
    // The second turn counts as well: it was clamped, but it still moved the date from 1999 to
    // 2000.
    EXPECT_EQ(changes, 2);
}

} // namespace
