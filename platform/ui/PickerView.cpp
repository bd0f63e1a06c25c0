/*
 * Shows columns of row views around a selected row and moves the selection from code, the mouse
 * wheel or touches. Row counts, selections and shown views sit in three vectors indexed by
 * component, which loadCounts sizes together. Setting a data source or delegate only clears
 * loaded_; the next layout, selection or touch then loads again. User input ends in userSelected,
 * which selects like code does and then tells the delegate if the row changed. A selection change
 * rebuilds its column at once.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/PickerView.h"

#include "platform/ui/Label.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>

namespace ui {

PickerView::PickerView() : PickerView(gfx::Rect{}) {}

// An empty frame keeps its origin and gets the size 320 by 216.
PickerView::PickerView(const gfx::Rect& frame)
    : View(frame.isEmpty() ? gfx::Rect{frame.origin, {320, kDefaultHeight}} : frame)
{
    setBackgroundColor(gfx::Color::white(0.95));
    // Five rows of 44 points take 220, more than the default height of 216, so the outer rows
    // reach past the edges.
    setClipsToBounds(true);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    // Nothing is asked yet, so a data source and a delegate set one after the other cost a single
    // load.
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate)
{
    delegate_ = std::move(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::loadCounts()
{
    auto ds = dataSource();
    const int components = ds ? std::max(0, ds->numberOfComponentsInPickerView(*this)) : 0;
    rowCounts_.assign(size_t(components), 0);
    // Unlike the counts, selections survive a reload: components that remain keep their row and
    // new ones start at 0.
    selected_.resize(size_t(components), 0);
    shown_.resize(size_t(components));
    for (int c = 0; c < components; ++c) {
        rowCounts_[size_t(c)] = std::max(0, ds->pickerViewNumberOfRowsInComponent(*this, c));
        // A selection of 7 becomes 4 when only 5 rows are left. An empty component stores 0, which
        // selectedRowInComponent reports as -1.
        selected_[size_t(c)] = std::clamp(selected_[size_t(c)], 0, std::max(0, rowCounts_[size_t(c)] - 1));
    }
    loaded_ = true;
}

int PickerView::numberOfRowsInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return rowCounts_[size_t(component)];
}

void PickerView::reloadAllComponents()
{
    // The views must leave the picker before shown_ is cleared, or they would stay on screen with
    // nothing here tracking them. As the lists are then empty, a full reload offers the delegate
    // no views for reuse.
    for (auto& column : shown_)
        for (auto& s : column)
            s.view->removeFromSuperview();
    shown_.clear();
    loadCounts();
    for (int c = 0; c < numberOfComponents(); ++c)
        rebuildComponent(c);
}

void PickerView::reloadComponent(int component)
{
    // Before the first load the vectors may not have an entry for this component, so everything is
    // loaded instead.
    if (!loaded_) {
        reloadAllComponents();
        return;
    }
    if (component < 0 || component >= numberOfComponents())
        return;
    auto ds = dataSource();
    rowCounts_[size_t(component)] = ds ? std::max(0, ds->pickerViewNumberOfRowsInComponent(*this, component)) : 0;
    selected_[size_t(component)] =
        std::clamp(selected_[size_t(component)], 0, std::max(0, rowCounts_[size_t(component)] - 1));
    rebuildComponent(component);
}

double PickerView::rowHeight(int component)
{
    auto d = delegate();
    const double h = d ? d->pickerViewRowHeightForComponent(*this, component) : 44;
    // Zero or a negative height falls back to 44, which also keeps the division in touchesEnded
    // valid.
    return h > 0 ? h : 44;
}

// Replaces the column's views with those for up to two rows on each side of the selection. Expects
// a valid component index and loaded counts; callers check both.
void PickerView::rebuildComponent(int component)
{
    auto& column = shown_[size_t(component)];
    // The old views are taken off the picker and kept as a pool for the new rows.
    std::vector<std::shared_ptr<View>> old;
    for (auto& s : column) {
        s.view->removeFromSuperview();
        old.push_back(s.view);
    }
    column.clear();
    const int count = rowCounts_[size_t(component)];
    if (count == 0)
        return;
    auto d = delegate();
    const double width = bounds().width() / std::max(1, numberOfComponents());
    const double height = rowHeight(component);
    const int selected = selected_[size_t(component)];
    // The range is cut at both ends: row 4 of 10 shows rows 2 to 6, row 0 shows rows 0 to 2.
    for (int row = std::max(0, selected - kRowsShownAroundSelection);
         row <= std::min(count - 1, selected + kRowsShownAroundSelection); ++row) {
        std::shared_ptr<View> reuse;
        if (!old.empty()) {
            // Views are handed out from the back, so one often comes back for a different row, and
            // the delegate has to fill it anew.
            reuse = old.back();
            old.pop_back();
        }
        auto view = d ? d->pickerViewViewForRowForComponentReusingView(*this, row, component, reuse) : nullptr;
        if (!view) {
            // The pool may hold a delegate's own views, which cannot take a title; a new label is
            // made then.
            auto label = std::dynamic_pointer_cast<Label>(reuse);
            if (!label)
                label = Label::make();
            label->setTextAlignment(gfx::TextAlignment::Center);
            label->setText(d ? d->pickerViewTitleForRowForComponent(*this, row, component) : std::string());
            view = label;
        }
        // Centres the selected row: at height 216 and 44 per row it starts at 108 - 22 = 86, and
        // the next one at 130.
        const double y = bounds().height() / 2 + (row - selected - 0.5) * height;
        view->setFrame({component * width, y, width, height});
        view->setAlpha(row == selected ? 1.0 : 0.5);
        addSubview(view);
        column.push_back({row, view});
    }
}

// The last argument has no effect: the column jumps to the new row at once. The delegate is not
// told from here.
void PickerView::selectRow(int row, int component, bool)
{
    if (!loaded_)
        reloadAllComponents();
    // An empty component must stop here, because the clamp below would get an upper bound of -1.
    if (component < 0 || component >= numberOfComponents() || rowCounts_[size_t(component)] == 0)
        return;
    selected_[size_t(component)] = std::clamp(row, 0, rowCounts_[size_t(component)] - 1);
    rebuildComponent(component);
}

int PickerView::selectedRowInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents() || rowCounts_[size_t(component)] == 0)
        return -1;
    return selected_[size_t(component)];
}

std::shared_ptr<View> PickerView::viewForRow(int row, int component) const
{
    if (component < 0 || component >= int(shown_.size()))
        return nullptr;
    for (const auto& s : shown_[size_t(component)])
        if (s.row == row)
            return s.view;
    return nullptr;
}

int PickerView::componentAt(double x) const
{
    if (numberOfComponents() == 0 || bounds().width() <= 0)
        return -1;
    const double width = bounds().width() / numberOfComponents();
    // With two components in a width of 320, x = 200 falls in component 1. The right edge, x =
    // 320, would give 2 and is clamped to 1.
    return std::clamp(int(x / width), 0, numberOfComponents() - 1);
}

void PickerView::userSelected(int row, int component)
{
    const int before = selectedRowInComponent(component);
    selectRow(row, component, true);
    const int now = selectedRowInComponent(component);
    // Comparing after the clamp means that a turn past the first or last row tells the delegate
    // nothing.
    if (now == before)
        return;
    // Keeps the picker alive if the delegate lets go of it during the call.
    auto self = shared_from_this();
    if (auto d = delegate())
        d->pickerViewDidSelectRowInComponent(*this, now, component);
}

bool PickerView::turnByWheel(gfx::Point point, int rows)
{
    if (!loaded_)
        reloadAllComponents();
    const int component = componentAt(point.x);
    // A negative selected row marks an empty component, which has nothing to turn.
    if (component < 0 || selectedRowInComponent(component) < 0)
        return false;
    if (rows != 0)
        userSelected(selectedRowInComponent(component) + rows, component);
    // Still true when the wheel is already at its end, since a wheel was there.
    return true;
}

void PickerView::touchesBegan(const TouchSet& touches, const Event&)
{
    if (touches.empty())
        return;
    if (!loaded_)
        reloadAllComponents();
    tracking_ = true;
    touchStart_ = touches.front()->locationInView(this);
}

void PickerView::touchesEnded(const TouchSet& touches, const Event&)
{
    if (!tracking_ || touches.empty())
        return;
    tracking_ = false;
    // The column is the one where the touch began, so a drag that slips sideways still turns that
    // wheel.
    const int component = componentAt(touchStart_.x);
    if (component < 0)
        return;
    const double height = rowHeight(component);
    const gfx::Point end = touches.front()->locationInView(this);
    const double dy = end.y - touchStart_.y;
    // At 44 points per row, a drag up by 60 gives 60 / 44 = 1.36, rounded to 1 row later. A tap at
    // y = 50 in a height of 216 gives -58 / 44 + 0.5 = -0.82, and floor makes it -1; cutting the
    // fraction would give 0 and ignore the tap.
    int steps;
    if (std::abs(dy) >= 10) // a drag turns the wheel: up shows later rows
        steps = int(std::lround(-dy / height));
    else                    // a tap picks the row under the finger
        steps = int(std::floor((end.y - bounds().height() / 2) / height + 0.5));
    // For an empty component the selected row is -1 before and after, so userSelected does
    // nothing.
    if (steps != 0)
        userSelected(selectedRowInComponent(component) + steps, component);
}

void PickerView::touchesCancelled(const TouchSet&, const Event&) { tracking_ = false; }

void PickerView::layoutSubviews()
{
    // With neither a data source nor a delegate there is nothing to ask, and loading waits for a
    // later layout.
    if (!loaded_ && (dataSource() || delegate())) {
        reloadAllComponents();
        return;
    }
    // Row frames are computed from the bounds, so a new size needs every column rebuilt; counts
    // and selections stay as they are.
    for (int c = 0; c < numberOfComponents(); ++c)
        rebuildComponent(c);
}

bool PickerView::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<PickerView> properties {
        {"showsSelectionIndicator", nib::setter(&PickerView::setShowsSelectionIndicator, nib::boolean)},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui
