/*
 * Drives the new-game form inside the loading view and checks its starting country, its refusals
 * and its movement with the keyboard. Most tests call openForm first, which sets the locale
 * country, taps through to the form and waits out the flip, then they work the form's own
 * controls. Pickers and messages are looked up among the window's subviews, because the form hands
 * out neither. Taps go through the window, so a test has to advance past an animation before it
 * taps whatever was moving.
 */
#include "app/NewGameView.h"

#include "platform/ui/Window.h"
#include "screens/framework/GenericPickerView.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

class NewGameViewTest : public LoadingScreenTest {
protected:
    // Leaves the loading view in the fixture and returns only the form. The default country is one
    // the form's list knows, so a test that passes nothing starts with the country already chosen.
    std::shared_ptr<NewGameView> openForm(const std::string& localeCountry = "ES")
    {
        // Set before the view is shown, so the value is in place whenever the form reads it.
        device::DeviceFacts::setLocaleCountryCode(localeCountry);
        view = showLoadingView(false);
        tapNewManager(*view);
        // The flip has to finish here, since callers tap the form's controls straight away.
        advance(LoadingFakeView::kFlipDuration);
        return view->newGameView();
    }

    // Returns null when no picker is up, so callers assert on the result before using it.
    std::shared_ptr<GenericPickerView> shownPicker() const
    {
        for (const auto& v : window->subviews())
            if (auto picker = std::dynamic_pointer_cast<GenericPickerView>(v))
                return picker;
        return nullptr;
    }

    // The player reads the message on top and closes it with its button,
    // once it has zoomed in (a moving view takes no tap).
    void closeMessage()
    {
        // The loop below does not stop at the first match: later subviews lie over earlier ones,
        // so the last overlay found is the one the player sees.
        std::shared_ptr<ErrorMessageOverlay> message;
        for (const auto& v : window->subviews())
            if (auto found = std::dynamic_pointer_cast<ErrorMessageOverlay>(v))
                message = found;
        ASSERT_TRUE(message);
        advance(1.0);
        EXPECT_TRUE(tapThroughWindow(*window, *message->btnAccept()));
        // Gives the message time to go away, so that the next tap through the window lands on the
        // form.
        advance(1.0);
    }

    // The picker's only button: its done.
    static const ui::Button* firstButtonIn(const ui::View& view)
    {
        // Depth first, with the view itself tested before its children. The result is a plain
        // pointer into the view tree, so the caller has to keep the picker alive while using it.
        if (const auto* button = dynamic_cast<const ui::Button*>(&view))
            return button;
        for (const auto& child : view.subviews())
            if (const auto* found = firstButtonIn(*child))
                return found;
        return nullptr;
    }

    std::shared_ptr<LoadingFakeView> view;
};

// The name field keeps the space its device's interface file gives before
// the text (twice a phone's on a tablet, whose field is twice as large).
TEST_F(NewGameViewTest, OnEveryDeviceTheNameFieldKeepsTheDevicesSpaceBeforeItsText)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The form is built after the switch, because it takes its measures from the device that
        // is current then.
        becomeDevice(each);
        auto form = NewGameView::make();
        ASSERT_TRUE(form && form->txtFieldUserName());
        const auto& space = form->txtFieldUserName()->leftView();
        ASSERT_TRUE(space);
        EXPECT_EQ(space->frame().width(), each.idiom == device::UserInterfaceIdiom::Pad ? 40 : 20);
        // The space has to stay while the field is being edited too, or the text would shift when
        // typing starts.
        EXPECT_EQ(form->txtFieldUserName()->leftViewMode(), ui::TextFieldViewMode::Always);
    }
}

TEST_F(NewGameViewTest, FormStartsWithTheDevicesCountryWhenTheListKnowsIt)
{
    auto form = openForm("FR");
    // The locale gives "FR" in capitals, while the form holds the list's lower-case code.
    EXPECT_EQ(form->countrySel(), "fr");
    EXPECT_EQ(form->btnCountry()->currentTitle(), "France");
    EXPECT_EQ(form->txtFieldUserName()->placeholder(), "Manager name");
    EXPECT_FALSE(form->btnLegalTerms()->isSelected());
}

TEST_F(NewGameViewTest, UnknownCountryMustBePickedBeforeAccepting)
{
    // "JP" is not in the list, so the form falls back to an empty code and the prompt as the
    // button's title.
    auto form = openForm("JP");
    EXPECT_EQ(form->countrySel(), "");
    EXPECT_EQ(form->btnCountry()->currentTitle(), "Choose a country");
    // With the name typed and the terms accepted below, the country is the one thing left to
    // refuse.
    form->txtFieldUserName()->setText("Marta");
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnLegalTerms()));
    EXPECT_FALSE(form->ensureUserData());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Country missing"});
    closeMessage();

    EXPECT_TRUE(tapThroughWindow(*window, *form->btnCountry()));
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->pickerType(), GenericPickerView::kTypeCountries);
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 0) << "nothing to preselect";
    // Row 1 is France, as the code read after the done button shows. The row is chosen without
    // animation.
    picker->pickerView()->selectRow(1, 0, false);
    advance(GenericPickerView::kAnimationDuration); // a moving view takes no tap
    const ui::Button* done = firstButtonIn(*picker);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(tapThroughWindow(*window, *done));
    EXPECT_EQ(form->countrySel(), "fr");
    EXPECT_EQ(form->btnCountry()->currentTitle(), "France");
    // The name and the accepted terms have survived the refusal, so the country alone completes
    // the form.
    EXPECT_TRUE(form->ensureUserData());
}

TEST_F(NewGameViewTest, PickerPreselectsTheChosenCountry)
{
    auto form = openForm("FR");
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnCountry()));
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    // The same row that the previous test picks by hand to get "fr".
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 1);
}

// One filling of the form and what it must lead to. The name becomes part of the gtest name, so it
// has to be unique and made of letters and digits.
struct ValidationCase {
    const char* name;
    const char* typed;
    const char* localeCountry;
    bool acceptTerms;
    const char* message; // nullptr: accepted
};

// The last row leaves everything out yet expects one message: the name is checked before the
// country and the terms. Blanks count as a name, and length is not judged here.
const ValidationCase kValidation[] = {
    {"emptyName", "", "ES", true, "Name missing"},
    {"blanksPass", "   ", "ES", true, nullptr},
    {"longNamePasses", "A very long manager name that the server may refuse", "ES", true, nullptr},
    {"noCountry", "Marta", "JP", true, "Country missing"},
    {"termsNotAccepted", "Marta", "ES", false, "Accept the terms"},
    {"nameFirst", "", "JP", false, "Name missing"},
};

class FormValidation : public NewGameViewTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(FormValidation, OnlyEmptinessIsRefused)
{
    const ValidationCase& c = GetParam();
    auto form = openForm(c.localeCountry);
    form->txtFieldUserName()->setText(c.typed);
    // The terms start unselected, so one tap accepts them and no tap leaves them refused.
    if (c.acceptTerms) {
        EXPECT_TRUE(tapThroughWindow(*window, *form->btnLegalTerms()));
    }
    // A null message stands for acceptance, so "blanksPass" expects true and no message, while
    // "noCountry" expects false and exactly one.
    EXPECT_EQ(form->ensureUserData(), c.message == nullptr);
    if (c.message)
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(shownMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FormValidation, ::testing::ValuesIn(kValidation),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewGameViewTest, RefusedFormSendsNothingAndLeavesTheSpinnerOff)
{
    auto form = openForm();
    // The name is empty and the terms are not accepted, so the form refuses before any login
    // request is queued.
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnAccept()));
    EXPECT_FALSE(KLRequestHandler::sharedHandler()->showLoadingOverlay());
    EXPECT_EQ(VSMRequestManagerTestPeer::pendingRequestCount(), 0u);
}

TEST_F(NewGameViewTest, KeyboardLiftsTheFormAndLowersItAgain)
{
    auto form = openForm();
    form->txtFieldUserName()->becomeFirstResponder();
    advance(0.5);
    // The lift is negative because y grows downwards: the form's top goes from 0 to -50, and back
    // to 0 once the typing ends.
    EXPECT_EQ(form->frame().y(), NewGameView::keyboardLift());
    EXPECT_EQ(NewGameView::keyboardLift(), -50);
    // Called directly, as the return key would do. It must also give up the first responder, which
    // is what brings the form down.
    EXPECT_TRUE(form->textFieldShouldReturn(*form->txtFieldUserName()));
    advance(0.5);
    EXPECT_EQ(form->frame().y(), 0);
    EXPECT_FALSE(form->txtFieldUserName()->isFirstResponder());
}

} // namespace
