/*
 * The tests drive a picker panel inside a test window: they build it for a type, preselect a row
 * by code or by name, show it, tap Done and compare what a recording delegate received. The row
 * lists come from the shared config and language managers, which the fixture's setup fills before
 * any picker is built. Time moves only through the test clock, so the slide up, the slide down and
 * the removal from the window are checked at chosen moments. The date tests pin that clock first,
 * because the wheel's last date is counted back from today.
 */
#include "screens/framework/GenericPickerView.h"

#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/Formatting.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "screens/framework/GenericPickerDelegate.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps each text handed over together with the type of the picker that sent it, so that a test
// sees both the content and the number of calls.
class Chooser : public GenericPickerDelegate {
public:
    void selectionMade(const std::string& choice, GenericPickerView& picker) override
    {
        choices.push_back(choice);
        types.push_back(picker.pickerType());
    }
    std::vector<std::string> choices;
    std::vector<int> types;
};

// Records dates and still inherits the text recording, so a test can prove that a date picker
// calls the date method and not the text one as well.
class DateChooser : public Chooser {
public:
    void selectionMadeWithDate(double date, GenericPickerView& /*picker*/) override { dates.push_back(date); }
    std::vector<double> dates;
};

class GenericPickerViewTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // The position in this array is the wheel's row: es 0, gb 1, pt 2, fr 3. The pt entry has
        // no name, for the title test, and its code is also a language code, so a setter that
        // ignored the picker's type would move the wheel off row 0.
        AppConfigManager::sharedManager().setArrayPaises(Json::array({
            {{"abreviatura", "es"}, {"nombre", "España"}},
            {{"abreviatura", "gb"}, {"nombre", "United Kingdom"}},
            {{"abreviatura", "pt"}},
            {{"abreviatura", "fr"}, {"nombre", "France"}},
        }));
        // Each language is an object with a single key, the code, whose value is the name.
        // Expected codes are therefore read with begin().key().
        I18nManager::sharedManager().setAvailableLangs(Json::array({{{"es", "Español"}}, {{"en", "English"}}, {{"pt", "Português"}}}));
    }

    std::shared_ptr<GenericPickerView> make(int type, std::shared_ptr<GenericPickerDelegate> delegate = nullptr)
    {
        return GenericPickerView::makeViewWithNibName("GenericPickerView", type, delegate);
    }

    int selectedRow(const GenericPickerView& picker) { return picker.pickerView()->selectedRowInComponent(0); }

    // The player's done: once the panel has slid up (a moving view takes no
    // tap), a tap at the middle of the bar's button.
    void tapDone(GenericPickerView& picker)
    {
        advance(GenericPickerView::kAnimationDuration);
        const ui::Button* done = findButton(picker);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later expectations still run.
        ASSERT_NE(done, nullptr);
        EXPECT_TRUE(tap(*done));
    }

    // Searches depth first and returns the first button in subview order. tapDone relies on Done
    // being that one: a button placed earlier in the tree would be tapped instead.
    static const ui::Button* findButton(const ui::View& view)
    {
        if (const auto* button = dynamic_cast<const ui::Button*>(&view))
            return button;
        for (const auto& child : view.subviews())
            if (const auto* found = findButton(*child))
                return found;
        return nullptr;
    }

    // GoogleTest builds a new fixture for each test, so the recordings start empty every time.
    std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
};

struct PreselectionCase {
    const char* name;
    int type;
    // A pointer to member lets one test body run all four preselection methods.
    void (GenericPickerView::*preselect)(const std::string&);
    const char* value;
    // Index into the seeded array, used both as the expected wheel row and to look up the code
    // that Done must send.
    int row;
};

const PreselectionCase kPreselections[] = {
    {"countryCode", GenericPickerView::kTypeCountries, &GenericPickerView::setDefaultCountryWithAcronym, "fr", 3},
    {"countryName", GenericPickerView::kTypeCountries, &GenericPickerView::setDefaultCountry, "United Kingdom", 1},
    {"unknownCountryKeepsTheFirst", GenericPickerView::kTypeCountries, &GenericPickerView::setDefaultCountryWithAcronym, "xx", 0},
    {"languageCode", GenericPickerView::kTypeLanguages, &GenericPickerView::setDefaultLanguageWithAcronym, "pt", 2},
    {"languageName", GenericPickerView::kTypeLanguages, &GenericPickerView::setDefaultLanguage, "English", 1},
    // Each operation acts only for its own type.
    {"countryCodeOnALanguagePicker", GenericPickerView::kTypeLanguages, &GenericPickerView::setDefaultCountryWithAcronym, "pt", 0},
    {"languageCodeOnACountryPicker", GenericPickerView::kTypeCountries, &GenericPickerView::setDefaultLanguageWithAcronym, "pt", 0},
};

// WithParamInterface adds only the parameter. The fixture already brings the GoogleTest base
// class, which TestWithParam would bring in a second time.
class GenericPickerPreselection : public GenericPickerViewTest,
                                  public ::testing::WithParamInterface<PreselectionCase> {};

TEST_P(GenericPickerPreselection, SelectsTheFirstMatchingRowAndDoneHandsItOver)
{
    const PreselectionCase& c = GetParam();
    auto picker = make(c.type, chooser);
    (picker.get()->*c.preselect)(c.value);
    // The preselection is made before the picker is shown, so the row has to survive the showing.
    picker->show();
    EXPECT_EQ(selectedRow(*picker), c.row);

    tapDone(*picker);
    const Json rows = c.type == GenericPickerView::kTypeCountries ? AppConfigManager::sharedManager().arrayPaises()
                                                                 : I18nManager::sharedManager().availableLangs();
    const Json& row = rows[static_cast<std::size_t>(c.row)];
    // Done sends the code even when the row was chosen by name: "United Kingdom" selects row 1,
    // and "gb" is handed over.
    const std::string expected = c.type == GenericPickerView::kTypeCountries ? row["abreviatura"].get<std::string>()
                                                                            : row.begin().key();
    // Comparing with a one-element list also fails if Done reports twice.
    EXPECT_EQ(chooser->choices, std::vector<std::string>{expected});
    EXPECT_EQ(chooser->types, std::vector<int>{c.type});
}

// The case names become part of the test names, where GoogleTest wants letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, GenericPickerPreselection, ::testing::ValuesIn(kPreselections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericPickerViewTest, RowsShowNamesAndACountryWithoutNameShowsItsCode)
{
    auto countries = make(GenericPickerView::kTypeCountries);
    countries->show();
    ASSERT_EQ(countries->pickerView()->numberOfRowsInComponent(0), 4);
    EXPECT_EQ(countries->titleForRow(0), "España");
    EXPECT_EQ(countries->titleForRow(2), "pt");

    auto languages = make(GenericPickerView::kTypeLanguages);
    languages->show();
    EXPECT_EQ(languages->titleForRow(1), "English");
}

TEST_F(GenericPickerViewTest, RowViewsAreFreshLabelsWhiteFromSevenOn)
{
    for (const auto& [version, colour] : {std::pair{"6.1", gfx::Color::black()}, std::pair{"7.0", gfx::Color::whiteColor()}}) {
        // The device is replaced before the picker is built, so the picker meets this version from
        // its construction on.
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "iOS", version, "iPhone"));
        auto picker = make(GenericPickerView::kTypeCountries);
        picker->show();
        auto& wheel = *picker->pickerView();
        auto first = picker->pickerViewViewForRowForComponentReusingView(wheel, 1, 0, nullptr);
        // Offers the first label for reuse; a new one must come back all the same.
        auto second = picker->pickerViewViewForRowForComponentReusingView(wheel, 1, 0, first);
        EXPECT_NE(first, second) << "the offered view is not reused";
        auto label = std::dynamic_pointer_cast<ui::Label>(second);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "United Kingdom");
        EXPECT_EQ(label->textColor(), colour) << version;
        // Compares two conditions: with 7.0 the rows are white and the wheel's background is fully
        // transparent, with 6.1 the rows are black and the background is not.
        EXPECT_EQ(wheel.backgroundColor().a == 0, colour == gfx::Color::whiteColor()) << "white rows on the dark panel";
        EXPECT_EQ(label->frame(), gfx::Rect(0, 0, wheel.bounds().width(), 44));
        EXPECT_EQ(label->font().name, "HelveticaNeue-CondensedBold");
        EXPECT_EQ(label->font().size, 22);
    }
    // The current device is static state and would otherwise stay the 7.0 phone of the last round.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
}

TEST_F(GenericPickerViewTest, SlidesUpFromBelowTheScreenAndLeavesWhenHidden)
{
    auto picker = make(GenericPickerView::kTypeCountries, chooser);
    picker->show();
    const gfx::Rect screen = window->bounds();
    EXPECT_EQ(picker->superview(), window);
    EXPECT_EQ(picker->frame(), screen) << "the model holds the end at once";
    EXPECT_TRUE(picker->layer()->animationForKey("position")) << "moving up from below";
    EXPECT_FALSE(picker->pickerView()->isHidden());
    EXPECT_TRUE(picker->datePickerView()->isHidden());
    EXPECT_TRUE(picker->lblTitle()->isHidden()) << "a wheel its caller gave no title shows no blank one";

    tapDone(*picker);
    // The frame jumps to its end value below the screen at once, while the visible slide is still
    // running. That is why the superview, not the frame, tells when the panel has gone.
    EXPECT_EQ(picker->frame().y(), screen.height());
    advance(0.3);
    EXPECT_EQ(picker->superview(), window) << "still sliding";
    // Together with the 0.3 s above this makes 0.5 s after the tap, so the removal must fall
    // between those two moments.
    advance(0.2);
    EXPECT_EQ(picker->superview(), nullptr);
}

TEST_F(GenericPickerViewTest, OtherTypesShowAnEmptyWheelAndSendTheEmptyText)
{
    // With type 7 the wheel has no rows, yet Done must still call the delegate exactly once
    // instead of failing on a missing row.
    auto picker = make(7, chooser);
    picker->show();
    EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(0), 0);
    tapDone(*picker);
    EXPECT_EQ(chooser->choices, std::vector<std::string>{""});
}

TEST_F(GenericPickerViewTest, DateWheelEndsEighteenYearsBackAndOnlyADateDelegateHearsIt)
{
    // With today fixed at 15-06-2024, eighteen years back is 15-06-2006.
    clock().setNow(*base::format::parseDate("15-06-2024", "dd-MM-yyyy"));
    auto dates = std::make_shared<DateChooser>();
    auto picker = make(GenericPickerView::kTypeDate, dates);
    picker->show();
    EXPECT_TRUE(picker->pickerView()->isHidden());
    EXPECT_FALSE(picker->datePickerView()->isHidden());
    const double expected = *base::format::parseDate("15-06-2006", "dd-MM-yyyy");
    EXPECT_EQ(picker->datePickerView()->maximumDate(), expected);
    tapDone(*picker);
    // Nobody turned the wheel, so the date sent is the maximum itself.
    EXPECT_EQ(dates->dates, std::vector<double>{expected});
    EXPECT_TRUE(dates->choices.empty());

    // This delegate records only texts, so an empty list shows that the date is not sent as text
    // in its place.
    auto plain = make(GenericPickerView::kTypeDate, chooser);
    plain->show();
    tapDone(*plain);
    EXPECT_TRUE(chooser->choices.empty()) << "done only hides";
    advance(0.5);
    EXPECT_EQ(plain->superview(), nullptr);
}

TEST_F(GenericPickerViewTest, ALeapDayWithoutItsMatchInTheEarlierYearEndsOnTheTwentyEighth)
{
    // 2024 less 18 is 2006, which is no leap year. The limit must fall back to 28 February and not
    // roll over to 1 March.
    clock().setNow(*base::format::parseDate("29-02-2024", "dd-MM-yyyy"));
    auto picker = make(GenericPickerView::kTypeDate, chooser);
    picker->show();
    EXPECT_EQ(picker->datePickerView()->maximumDate(), *base::format::parseDate("28-02-2006", "dd-MM-yyyy"));
}

} // namespace
