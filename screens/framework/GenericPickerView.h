#pragma once

#include "platform/base/Json.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <functional>
#include <memory>
#include <string>

class GenericPickerDelegate;

namespace ui {
class DatePicker;
class Label;
} // namespace ui

// The game's one choice wheel: slides up from the bottom over everything and
// offers the languages of the server's texts (type 1), the configuration's
// countries (type 2) or a date of birth (type 3; any other type shows an
// empty list). Done hands the choice to the delegate and slides the picker
// away; it leaves the window when that has run. The lists are read at every
// use, never copied. Main thread only.
class GenericPickerView : public ui::View,
                          public ui::PickerViewDataSource,
                          public ui::PickerViewDelegate,
                          public ui::ViewAnimationDelegate {
public:
    static constexpr int kTypeLanguages = 1;
    static constexpr int kTypeCountries = 2;
    static constexpr int kTypeDate = 3;
    static constexpr const char* kShowAnimationName = "showPicker";
    static constexpr const char* kHideAnimationName = "hidePicker";
    static constexpr double kAnimationDuration = 0.4;
    static constexpr double kRowHeight = 44;
    // Dates of birth end this many years before today.
    static constexpr int kMinimumAgeYears = 18;

    // Made from the interface file `nibName` ("GenericPickerView"), with its
    // type and delegate (not retained).
    static std::shared_ptr<GenericPickerView> makeViewWithNibName(const std::string& nibName, int pickerType,
                                                                  std::weak_ptr<GenericPickerDelegate> delegate);

    // Preselect the first row matching, each only for its own type (the
    // country ones for type 2, the language ones for type 1); no match
    // leaves the first row selected.
    void setDefaultCountryWithAcronym(const std::string& code);
    void setDefaultCountry(const std::string& name);
    void setDefaultLanguageWithAcronym(const std::string& code);
    void setDefaultLanguage(const std::string& name);

    void show();
    void hide();
    // The done button: the choice to the delegate, then hide.
    void doneTapped();

    // The bar's title: the caller names what the wheel changes; a wheel
    // left without one shows no title.
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }

    int pickerType() const { return pickerType_; }
    void setPickerType(int type) { pickerType_ = type; }
    std::shared_ptr<GenericPickerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GenericPickerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ui::PickerView>& pickerView() const { return pickerView_; }
    const std::shared_ptr<ui::DatePicker>& datePickerView() const { return datePickerView_; }

    // The row's title: a country's name (else its code), a language's name.
    std::string titleForRow(int row) const;

    int numberOfComponentsInPickerView(ui::PickerView& picker) override;
    int pickerViewNumberOfRowsInComponent(ui::PickerView& picker, int component) override;
    std::string pickerViewTitleForRowForComponent(ui::PickerView& picker, int row, int component) override;
    std::shared_ptr<ui::View> pickerViewViewForRowForComponentReusingView(ui::PickerView& picker, int row,
                                                                          int component,
                                                                          std::shared_ptr<ui::View> reusingView) override;
    double pickerViewRowHeightForComponent(ui::PickerView& picker, int component) override;
    void animationDidStop(const std::string& name, bool finished, void* context) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    // The list of the type (countries or languages), else an empty array.
    Json list() const;
    // Selects the first row for which `matches` holds, without animation.
    void selectFirstRow(int type, const std::function<bool(const Json& row)>& matches);
    void prepareDateWheel();

    std::shared_ptr<ui::PickerView> pickerView_;
    std::shared_ptr<ui::DatePicker> datePickerView_;
    std::shared_ptr<ui::Label> lblTitle_;
    std::weak_ptr<GenericPickerDelegate> delegate_;
    int pickerType_ = 0;
};
