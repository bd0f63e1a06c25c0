/*
 * Feeds one of two wheels, a list or a date wheel, and reports what was chosen on it. The type set
 * by makeViewWithNibName() decides everything after it: which list is read, how a row is titled
 * and which delegate call is made. Callers make the picker, may preselect a row, then call show(),
 * which puts it in the application's window. The done button passes the choice on and starts the
 * slide out, and only the end of that animation takes the view out of the window.
 */
#include "screens/framework/GenericPickerView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Formatting.h"
#include "platform/base/VersionCompare.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Device.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GenericPickerDelegate.h"
#include "screens/framework/ScreenHost.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace {

// A missing key, a value that is not a string and a row that is not an object all give nullopt, so
// a malformed entry from the lists reads as absent instead of throwing.
std::optional<std::string> stringFor(const Json& row, const char* key)
{
    if (!row.is_object())
        return std::nullopt;
    auto it = row.find(key);
    if (it == row.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

std::string stringOrEmpty(const Json& row, const char* key) { return stringFor(row, key).value_or(""); }

// A language row is a one-pair dictionary {code: name}.
std::string languageCode(const Json& row)
{
    // The code is the key of the row's first pair; an empty or malformed row gives an empty code.
    return row.is_object() && !row.empty() ? row.begin().key() : std::string();
}

std::string languageName(const Json& row)
{
    return row.is_object() && !row.empty() && row.begin()->is_string() ? row.begin()->get<std::string>()
                                                                        : std::string();
}

// From system 7.0 on the wheel lets the dark panel through and its rows are
// white; before, rows are black on the light wheel.
bool darkWheels() { return base::compareVersions(device::Device::current().systemVersion(), "7.0") >= 0; }

gfx::Color rowTextColor() { return darkWheels() ? gfx::Color::whiteColor() : gfx::Color::black(); }

} // namespace

// The type and delegate are set only once the view is made. Until then pickerType_ is 0 and list()
// is empty, so both selectFirstRow() and show() reload the wheel before it is used.
std::shared_ptr<GenericPickerView> GenericPickerView::makeViewWithNibName(const std::string& nibName, int pickerType,
                                                                          std::weak_ptr<GenericPickerDelegate> delegate)
{
    auto picker = Kolvane::makeViewWithNibName<GenericPickerView>(nibName);
    picker->setDelegate(std::move(delegate));
    picker->setPickerType(pickerType);
    return picker;
}

void GenericPickerView::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("pickerView", pickerView_);
    nib.outlet("datePickerView", datePickerView_);
    nib.outlet("lblTitle", lblTitle_);
    nib.action("doneTapped", [this] { doneTapped(); });
}

void GenericPickerView::awakeFromNib()
{
    ui::View::awakeFromNib();
    // The wheel gets weak pointers back to this view. The view owns the wheel, so strong ones
    // would keep both alive for good.
    auto self = base::sharedSelf(this);
    pickerView_->setDataSource(std::weak_ptr<ui::PickerViewDataSource>(self));
    pickerView_->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(self));
    // Both wheels start hidden; show() uncovers the one that fits the type.
    pickerView_->setHidden(true);
    if (darkWheels())
        pickerView_->setBackgroundColor(gfx::Color::clear());
    datePickerView_->setHidden(true);
}

Json GenericPickerView::list() const
{
    Json rows;
    if (pickerType_ == kTypeCountries)
        rows = AppConfigManager::sharedManager().arrayPaises();
    else if (pickerType_ == kTypeLanguages)
        rows = I18nManager::sharedManager().availableLangs();
    // An unhandled type leaves rows null, and a source may hold something other than an array.
    // Both become an empty array here, so callers can take the size and index without checking.
    return rows.is_array() ? rows : Json::array();
}

std::string GenericPickerView::titleForRow(int row) const
{
    const Json rows = list();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    const Json& entry = rows[static_cast<std::size_t>(row)];
    // The code stands in only when "nombre" is missing or not a string. A name that is present but
    // empty is shown as it is.
    if (pickerType_ == kTypeCountries)
        return stringFor(entry, "nombre").value_or(stringOrEmpty(entry, "abreviatura"));
    if (pickerType_ == kTypeLanguages)
        return languageName(entry);
    return {};
}

// The type check comes first, so a country default on a language picker changes nothing. With
// duplicates the first match wins, and the comparisons passed in are exact, including upper and
// lower case.
void GenericPickerView::selectFirstRow(int type, const std::function<bool(const Json& row)>& matches)
{
    if (pickerType_ != type)
        return;
    const Json rows = list();
    // The wheel must know the rows of the current type before one of them can be selected.
    pickerView_->reloadAllComponents();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (matches(rows[row])) {
            pickerView_->selectRow(static_cast<int>(row), 0, false);
            return;
        }
    }
}

void GenericPickerView::setDefaultCountryWithAcronym(const std::string& code)
{
    selectFirstRow(kTypeCountries, [&](const Json& row) { return stringOrEmpty(row, "abreviatura") == code; });
}

void GenericPickerView::setDefaultCountry(const std::string& name)
{
    selectFirstRow(kTypeCountries, [&](const Json& row) { return stringOrEmpty(row, "nombre") == name; });
}

void GenericPickerView::setDefaultLanguageWithAcronym(const std::string& code)
{
    selectFirstRow(kTypeLanguages, [&](const Json& row) { return languageCode(row) == code; });
}

void GenericPickerView::setDefaultLanguage(const std::string& name)
{
    selectFirstRow(kTypeLanguages, [&](const Json& row) { return languageName(row) == name; });
}

// Today 18 years back. A 29 February that the earlier year lacks becomes
// the 28th, so the wheel still ends on the last day of that month.
void GenericPickerView::prepareDateWheel()
{
    // The day is taken in UTC. tm_mon counts from 0 and tm_year from 1900: 5 March 2024 has tm_mon
    // 2 and tm_year 124, giving month 3, year 2006 and the text "05-03-2006".
    const std::time_t now = static_cast<std::time_t>(base::now());
    std::tm today{};
    gmtime_r(&now, &today);
    const int day = today.tm_mday;
    const int month = today.tm_mon + 1;
    const int year = today.tm_year + 1900 - kMinimumAgeYears;
    auto read = [&](int d) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d-%02d-%04d", d, month, year);
        return base::format::parseDate(text, "dd-MM-yyyy", "es");
    };
    // On 29 February 2024 the text is "29-02-2006", a day that does not exist, so the 28th is read
    // instead.
    auto date = read(day);
    if (!date && day == 29 && month == 2)
        date = read(28);
    // If no date could be read, the wheel keeps the mode, limit and date it had.
    if (!date)
        return;
    datePickerView_->setDatePickerMode(ui::DatePickerMode::Date);
    // The latest date allowed is also the one preselected, so later birthdays are out of range
    // from the start.
    datePickerView_->setMaximumDate(*date);
    datePickerView_->setDate(*date, false);
}

// Prepares the wheel and title first, then adds the view and slides it in. Without a window it
// throws, and by then the wheels have already been switched.
void GenericPickerView::show()
{
    if (pickerType_ == kTypeDate) {
        pickerView_->setHidden(true);
        datePickerView_->setHidden(false);
        prepareDateWheel();
    } else {
        pickerView_->setHidden(false);
        pickerView_->reloadAllComponents();
        datePickerView_->setHidden(true);
    }
    if (lblTitle_)
        lblTitle_->setHidden(lblTitle_->text().empty());

    const gfx::Rect screen = Kolvane::mainScreenBounds();
    // The picker is opened from a screen, inside the application's window.
    auto window = ScreenHost::shared().window();
    if (!window)
        throw std::logic_error("[GenericPickerView] no window to show the picker in");
    // From here the window shares ownership, so the caller need not keep the picker.
    // shared_from_this() requires that the view is already held by a shared_ptr.
    window->addSubview(shared_from_this());
    // Starts one screen height down, just out of sight. On a 320 by 480 screen the frame goes from
    // y 480 to y 0 at an unchanged size.
    setFrame({screen.x(), screen.height(), screen.width(), screen.height()});

    auto self = base::weakSelf(this);
    ui::View::beginAnimations(kShowAnimationName);
    ui::View::setAnimationDelegate(std::weak_ptr<ui::ViewAnimationDelegate>(self));
    ui::View::setAnimationDuration(kAnimationDuration);
    setFrame(screen);
    ui::View::commitAnimations();
}

// The delegate is told before hide(), so the picker is still in the window and can be queried
// during the call. If the delegate is gone, the picker just closes.
void GenericPickerView::doneTapped()
{
    if (auto delegate = delegate_.lock()) {
        const int row = pickerView_->selectedRowInComponent(0);
        const Json rows = list();
        // No selection or an empty list leaves a null entry, so a list delegate can receive an
        // empty string. The date type does not use the entry.
        const Json entry = row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : Json();
        if (pickerType_ == kTypeCountries)
            delegate->selectionMade(stringOrEmpty(entry, "abreviatura"), *this);
        else if (pickerType_ == kTypeLanguages)
            delegate->selectionMade(languageCode(entry), *this);
        else if (pickerType_ == kTypeDate)
            delegate->selectionMadeWithDate(datePickerView_->date(), *this);
        else
            delegate->selectionMade(titleForRow(row), *this);
    }
    hide();
}

// Moves the view down by its own height, from y 0 to y 480 for a height of 480. It stays in the
// window while sliding; animationDidStop() removes it.
void GenericPickerView::hide()
{
    auto self = base::weakSelf(this);
    const gfx::Rect current = frame();
    ui::View::beginAnimations(kHideAnimationName);
    ui::View::setAnimationDelegate(std::weak_ptr<ui::ViewAnimationDelegate>(self));
    ui::View::setAnimationDuration(kAnimationDuration);
    setFrame({current.x(), current.height(), current.width(), current.height()});
    ui::View::commitAnimations();
}

void GenericPickerView::animationDidStop(const std::string& name, bool finished, void* /*context*/)
{
    // The end of the show animation also arrives here and is ignored. A hide that was interrupted
    // leaves the view in place. Removal gives up the window's share of ownership, which may be the
    // last one.
    if (name == kHideAnimationName && finished)
        removeFromSuperview();
}

int GenericPickerView::numberOfComponentsInPickerView(ui::PickerView& /*picker*/) { return 1; }

// Gives 0 for the date type, whose choice comes from the other wheel.
int GenericPickerView::pickerViewNumberOfRowsInComponent(ui::PickerView& /*picker*/, int /*component*/)
{
    return static_cast<int>(list().size());
}

std::string GenericPickerView::pickerViewTitleForRowForComponent(ui::PickerView& /*picker*/, int row, int /*component*/)
{
    return titleForRow(row);
}

// A new label for every row: the offered view is not reused.
std::shared_ptr<ui::View> GenericPickerView::pickerViewViewForRowForComponentReusingView(
    ui::PickerView& picker, int row, int /*component*/, std::shared_ptr<ui::View> /*reusingView*/)
{
    // As wide as the wheel, so that centring works across it. The height must agree with
    // pickerViewRowHeightForComponent(), hence the shared constant.
    auto label = ui::Label::make({0, 0, picker.bounds().width(), kRowHeight});
    label->setFont(gfx::Font{"HelveticaNeue-CondensedBold", 22});
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(rowTextColor());
    label->setText(titleForRow(row));
    return label;
}

double GenericPickerView::pickerViewRowHeightForComponent(ui::PickerView& /*picker*/, int /*component*/)
{
    return kRowHeight;
}
