#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class PickerView;

// The wheels' contents. Not retained.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual int pickerViewNumberOfRowsInComponent(PickerView& picker, int component) = 0;
};

// How rows look and what is told on a choice. Every method is optional: a
// row shows its view when the delegate gives one, else its title. Not
// retained.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRowForComponent(PickerView& /*picker*/, int /*row*/, int /*component*/)
    {
        return {};
    }
    // `reusingView` is a view this row or another showed before (may be null).
    virtual std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(PickerView& /*picker*/, int /*row*/,
                                                                              int /*component*/,
                                                                              std::shared_ptr<View> /*reusingView*/)
    {
        return nullptr;
    }
    virtual double pickerViewRowHeightForComponent(PickerView& /*picker*/, int /*component*/) { return 44; }
    // The user turned a wheel to a row (selectRow from code tells nothing).
    virtual void pickerViewDidSelectRowInComponent(PickerView& /*picker*/, int /*row*/, int /*component*/) {}
};

// Wheels of rows side by side (components), one row selected in each. A
// vertical drag on a wheel turns it by one row per row height, a tap above
// or below the middle moves it to the tapped row; either tells the delegate.
class PickerView : public View {
public:
    static constexpr double kDefaultHeight = 216;
    static constexpr int kRowsShownAroundSelection = 2;

    PickerView();
    explicit PickerView(const gfx::Rect& frame);
    static std::shared_ptr<PickerView> make(const gfx::Rect& frame = {}) { return std::make_shared<PickerView>(frame); }

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool on) { showsSelectionIndicator_ = on; }

    int numberOfComponents() const { return int(rowCounts_.size()); }
    int numberOfRowsInComponent(int component) const;
    // Asks the data source again; selections stay within the new counts.
    void reloadAllComponents();
    void reloadComponent(int component);
    // Clamped to the rows of the component; nothing for an unknown component.
    void selectRow(int row, int component, bool animated);
    // -1 for an unknown or empty component.
    int selectedRowInComponent(int component) const;
    // The view shown for a row (null when the row is out of sight).
    std::shared_ptr<View> viewForRow(int row, int component) const;

    // The desktop's mouse wheel over `point` (the picker's coordinates):
    // the wheel there turns `rows` rows (positive shows later ones) and the
    // delegate is told, as after a drag. Whether a wheel was there to turn.
    bool turnByWheel(gfx::Point point, int rows);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    struct Shown {
        int row;
        std::shared_ptr<View> view;
    };
    void loadCounts();
    void rebuildComponent(int component);
    int componentAt(double x) const;
    double rowHeight(int component);
    void userSelected(int row, int component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = true;
    std::vector<int> rowCounts_;
    std::vector<int> selected_;
    std::vector<std::vector<Shown>> shown_;
    bool loaded_ = false;
    gfx::Point touchStart_;
    bool tracking_ = false;
};

} // namespace ui
