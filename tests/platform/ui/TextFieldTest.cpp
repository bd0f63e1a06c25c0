/*
 * Drives a text field, and more briefly a text view, inside a real window and checks focus,
 * keyboard notifications, delegate calls, caret position and drawn pixels. Input arrives as
 * touches or as direct calls such as insertText and moveCaret, and the results are read back from
 * the field, from the recording delegate, from a log of notifications, or from an image of the
 * window. The shared fixture puts one field with its delegate into a key window before a test body
 * runs. Text positions and lengths count UTF-8 bytes, while caret moves and deletions go by whole
 * characters.
 */
#include "platform/base/NotificationCenter.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Records keyboard show and hide notifications from its construction on, so it must exist before
// the focus change under test. The three vectors grow together: index i in each one describes the
// same notification.
struct KeyboardLog {
    std::vector<std::string> events;
    std::vector<Json> infos;
    std::vector<bool> fieldEditingAtPost;
    // Sampled inside the notification handler, so the log tells whether this field was first
    // responder at the moment of posting. While it is null, the sample is false.
    std::shared_ptr<TextField> watched;

    KeyboardLog()
    {
        // The handlers capture this, so the log has to stay where it was built: a copy or a
        // moved-to object would not be the one they write into.
        auto& center = base::NotificationCenter::defaultCenter();
        for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification})
            subscriptions.push_back(center.observe(name, [this](const base::Notification& n) {
                events.push_back(n.name);
                infos.push_back(n.userInfo);
                fieldEditingAtPost.push_back(watched && watched->isFirstResponder());
            }));
    }
    // Declared last and so destroyed first, while the vectors that the handlers append to still
    // exist.
    std::vector<base::Subscription> subscriptions;
};

// Writes down the calls it receives in order and answers from flags that a test can flip midway.
// The should-end question is answered but not logged, so it never shows up in calls.
struct FieldDelegate : TextFieldDelegate {
    std::vector<std::string> calls;
    std::size_t maxLength = 100;
    bool allowReturn = true;
    bool allowEnd = true;
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("begin"); }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("end"); }
    bool textFieldShouldEndEditing(TextField&) override { return allowEnd; }
    bool textField(TextField& field, TextRange range, const std::string& replacement) override
    {
        // Logged before the decision, so refused edits appear too. The form is location+length and
        // the quoted replacement: deleting the fourth byte of "abcd" gives change 3+1 "".
        calls.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " \"" +
                        replacement + "\"");
        // Computes the size after the edit, in bytes: what is there, less the replaced range, plus
        // the replacement. With maxLength 4, adding "e" to "abcd" gives 4 - 0 + 1 = 5 and is
        // refused.
        return field.text().size() - range.length + replacement.size() <= maxLength;
    }
    bool textFieldShouldReturn(TextField& field) override
    {
        calls.push_back("return");
        // The delegate itself ends the editing here, while the field is still waiting for the
        // answer, so the field has to cope with losing focus during this call.
        if (allowReturn)
            field.resignFirstResponder();
        return allowReturn;
    }
};

// The window starts at the origin, so the field's frame is also its place in window coordinates: x
// from 20 to 220 and y from 100 to 130. Touch points and pixel checks in the tests depend on these
// numbers.
class TextFieldTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<TextField> field = TextField::make({20, 100, 200, 30});
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(field);
        field->setDelegate(delegate);
    }
};

TEST_F(TextFieldTest, FirstResponderChangesPostKeyboardNotificationsWithTheFrame)
{
    KeyboardLog log;
    log.watched = field;
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), field);
    ASSERT_EQ(log.events, (std::vector<std::string>{"UIKeyboardWillShowNotification"}));
    const gfx::Rect frame = Keyboard::frame();
    EXPECT_EQ(frame.height(), Keyboard::kPhoneHeight);
    // The keyboard's lower edge sits on the bottom of the screen, which is a separate object from
    // the 320 by 480 test window.
    EXPECT_EQ(frame.maxY(), device::Screen::main().height());
    EXPECT_EQ(log.infos[0]["frame"], Json::array({frame.x(), frame.y(), frame.width(), frame.height()}));
    // The field is already first responder when the show notification goes out, so an observer can
    // ask which field the keyboard is for.
    EXPECT_TRUE(log.fieldEditingAtPost[0]);

    EXPECT_TRUE(field->becomeFirstResponder()); // already: nothing new
    EXPECT_EQ(log.events.size(), 1u);

    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(log.events.back(), "UIKeyboardWillHideNotification");
    // Observers can still tell which field the keyboard belonged to.
    EXPECT_TRUE(log.fieldEditingAtPost.back());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);
    // One begin and one end, although becomeFirstResponder was called twice: the repeated call
    // reaches neither the delegate nor the notification center.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(TextFieldTest, MovingBetweenFieldsKeepsTheKeyboardUp)
{
    KeyboardLog log;
    auto other = TextField::make({20, 200, 200, 30});
    window->addSubview(other);
    field->becomeFirstResponder();
    other->becomeFirstResponder();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), other);
    // Only the first field has this delegate, so the begin and end both belong to it: taking focus
    // elsewhere ends its editing without an explicit resign.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"begin", "end"}));
    // The second field posts another show and no hide comes between, so an observer that moves its
    // layout with the keyboard does not drop and raise it again.
    EXPECT_EQ(log.events, (std::vector<std::string>{"UIKeyboardWillShowNotification",
                                                    "UIKeyboardWillShowNotification"}));
    EXPECT_TRUE(endEditing(*window));
    EXPECT_EQ(log.events.back(), "UIKeyboardWillHideNotification");
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(TextFieldTest, ATapBeginsEditingAndTypingGoesThroughTheDelegate)
{
    window->sendTouch(TouchPhase::Began, {30, 110});
    window->sendTouch(TouchPhase::Ended, {30, 110});
    ASSERT_TRUE(field->isFirstResponder());

    delegate->maxLength = 4;
    int changes = 0;
    field->addTarget(this, [&] { ++changes; }, kEditingChanged);
    field->insertText("ab");
    field->insertText("cd");
    field->insertText("e"); // refused: five characters
    EXPECT_EQ(field->text(), "abcd");
    // The refused "e" raises no changed event, so the count stays at the two accepted insertions.
    EXPECT_EQ(changes, 2);
    field->deleteBackward();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(delegate->calls.back(), "change 3+1 \"\"");
    // Index 0 is "begin" from the tap and index 1 the insertion of "ab", so index 2 is "cd" going
    // in at byte 2 and replacing nothing.
    EXPECT_EQ(delegate->calls[2], "change 2+0 \"cd\"");
}

TEST_F(TextFieldTest, DeleteBackwardRemovesAWholeCharacterAndSecureTextShowsBullets)
{
    // The accented letter is one character but two bytes in UTF-8. The four bullets show that
    // masking counts characters, and the deletion must take both bytes to leave "caf".
    field->setText("caf\u00e9");
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022\u2022");
    field->becomeFirstResponder();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "caf");
    field->resignFirstResponder();
    field->insertText("x"); // not editing: ignored
    EXPECT_EQ(field->text(), "caf");
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndRefusalsKeepEditing)
{
    field->becomeFirstResponder();
    delegate->allowReturn = false;
    field->insertNewline();
    EXPECT_TRUE(field->isFirstResponder());
    delegate->allowReturn = true;
    // A newline typed as text takes the same route as insertNewline: the delegate is asked, and
    // the text stays empty instead of gaining a line break.
    field->insertText("\n");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "");

    field->becomeFirstResponder();
    delegate->allowEnd = false;
    // This refusal comes from textFieldShouldEndEditing, not from the return key, and it leaves
    // the field as first responder.
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    delegate->allowEnd = true;
}

TEST_F(TextFieldTest, DisabledFieldsDoNotEditAndADestroyedEditorHidesTheKeyboard)
{
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());

    // Built after the disabled field has refused focus, so the log holds only what the short-lived
    // field causes.
    KeyboardLog log;
    auto transient = TextField::make({0, 0, 100, 30});
    window->addSubview(transient);
    transient->becomeFirstResponder();
    transient->removeFromSuperview();
    // The window's hold on the field ends with the removal above and the test's own here. The
    // checks follow both steps, so they do not tell which of the two hides the keyboard.
    transient.reset();
    EXPECT_EQ(log.events.back(), "UIKeyboardWillHideNotification");
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(TextFieldTest, LeftViewFollowsItsModeAndMovesTheText)
{
    auto padding = View::make({0, 0, 20, 30});
    field->setLeftView(padding);
    // With the mode not yet set, the left view takes no room. Once shown, it pushes the text right
    // by its own width, from 0 to 20.
    EXPECT_EQ(field->textRect().x(), 0);
    field->setLeftViewMode(TextFieldViewMode::Always);
    EXPECT_EQ(field->textRect().x(), 20);
    EXPECT_FALSE(padding->isHidden());
    field->setLeftViewMode(TextFieldViewMode::WhileEditing);
    EXPECT_TRUE(padding->isHidden());
    field->becomeFirstResponder();
    EXPECT_FALSE(padding->isHidden());
}

// A name longer than its field stays inside the field's box, whatever its
// alignment; while editing, the field scrolls to the end where the caret
// stands, so what the player types shows.
TEST_F(TextFieldTest, LongTextStaysInTheBoxAndTheTypedEndShows)
{
    const std::string kLong = "Club Deportivo Extraordinariamente Largo de la Ciudad de Kolvane 1234567890";
    window->setBackgroundColor(gfx::Color::whiteColor());
    const gfx::Rect box = field->frame();
    // At scale 1 a pixel index equals a window point, so the field's frame can be used directly as
    // pixel bounds.
    auto render = [&] { return LayerRenderer::render(*window, 1); };
    auto inkAt = [](const gfx::Image& image, int x, int y) {
        const gfx::Color p = image.pixelAt(x, y);
        // White sums to 3.0 over the three channels. A grey of 0.7 sums to 2.1 and counts as ink,
        // while the faint 0.9 edge of a smoothed letter sums to 2.7 and does not.
        return p.a > 0.5 && p.r + p.g + p.b < 2.4; // darker than the white behind
    };
    // Looks across the full image width but only along the rows of the field, so it catches text
    // running out to the left or right, not above or below.
    auto inkOutsideTheBox = [&](const gfx::Image& image) {
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x)
                if ((x < box.minX() || x >= box.maxX()) && inkAt(image, x, y))
                    return true;
        return false;
    };
    // Compares where ink falls, not exact colours, so small differences in shade do not count as a
    // change.
    auto sameInTheBox = [&](const gfx::Image& a, const gfx::Image& b) {
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                if (inkAt(a, x, y) != inkAt(b, x, y))
                    return false;
        return true;
    };
    const std::pair<const char*, gfx::TextAlignment> alignments[] = {
        {"left", gfx::TextAlignment::Left}, {"center", gfx::TextAlignment::Center}, {"right", gfx::TextAlignment::Right}};
    // The passes share one field, so each has to end with editing stopped: the next one clears the
    // text at rest and then starts editing with a tap.
    for (const auto& [name, alignment] : alignments) {
        SCOPED_TRACE(name);
        field->setText("");
        field->setTextAlignment(alignment);
        window->sendTouch(TouchPhase::Began, box.center());
        window->sendTouch(TouchPhase::Ended, box.center());
        ASSERT_TRUE(field->isFirstResponder());
        field->insertText(kLong);
        const auto typed = render();
        EXPECT_FALSE(inkOutsideTheBox(*typed)) << "the text runs past the field";
        field->insertText("WW");
        const auto more = render();
        EXPECT_FALSE(inkOutsideTheBox(*more));
        // Two more wide letters must change the picture. If the field kept showing the start of
        // the text, both renderings would match inside the box.
        EXPECT_FALSE(sameInTheBox(*typed, *more)) << "what is typed at the caret does not show";

        ASSERT_TRUE(field->resignFirstResponder());
        const auto done = render();
        EXPECT_FALSE(inkOutsideTheBox(*done));
        field->setText(kLong);
        // The first image was made with "WW" at the end of the text and this one without it. They
        // match only if the field has scrolled back and the differing end is out of sight.
        EXPECT_TRUE(sameInTheBox(*done, *render())) << "left alone, the field shows the start of its text";
    }
}

TEST_F(TextFieldTest, TextViewGrowsItsContentWithTheText)
{
    auto text = TextView::make({0, 0, 200, 100});
    window->addSubview(text);
    text->setText("one");
    const double oneLine = text->contentSize().height;
    std::string longText;
    // Makes 360 characters, far too many for one line at a width of 200, so the content must grow
    // by wrapping without any line break in the text.
    for (int i = 0; i < 60; ++i)
        longText += "words ";
    text->setText(longText);
    EXPECT_GT(text->contentSize().height, oneLine * 4);
    // The zero height does not limit the answer: for the same width, the fitting height is that of
    // the full content.
    EXPECT_EQ(text->sizeThatFits({200, 0}).height, text->contentSize().height);

    text->becomeFirstResponder();
    EXPECT_EQ(window->firstResponder(), text);
    text->insertText("!");
    EXPECT_EQ(text->text().back(), '!');
    text->setEditable(false);
    // Turning editing off ends the editing in progress as well as refusing a new start.
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_FALSE(text->becomeFirstResponder());
}

} // namespace

namespace {

// Whether two renderings show the same ink over `area`.
bool sameInk(const gfx::Image& a, const gfx::Image& b, const gfx::Rect& area)
{
    // The area is in pixels of the images, not in points, and its right and bottom edges are
    // excluded. Both images must cover it.
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            const gfx::Color p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            // The channel differences are added up, so 0.02 in each of the three gives 0.06 and
            // already counts as different. Alpha is not compared.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05)
                return false;
        }
    return true;
}

} // namespace

// A field nobody edits draws an over-long text as a label of its text box
// does: ending in one "…" after its last whole character.
TEST_F(TextFieldTest, AFieldAtRestEndsAnOverLongTextInAnEllipsisAsALabelDoes)
{
    std::string subject;
    for (int i = 0; i < 60; ++i)
        subject += "Hola \U0001F44D\U0001F3FD ";
    const std::pair<const char*, std::string> texts[] = {
        {"a long subject with emoji", subject},
        {"a new manager's long name", "Maximiliano Bartolomé de la Santísima Trinidad Fernández"},
        {"an e-mail", "un.nombre.muy.largo.de.verdad@dominio-de-correo.example.es"},
        {"a short text", "Ana"},
    };
    window->setBackgroundColor(gfx::Color::whiteColor());
    // textRect is relative to the field, while the label is a child of the window, so the field's
    // origin is added to lay the label exactly over the field's text.
    auto label = Label::make(field->textRect().offsetBy(field->frame().x(), field->frame().y()));
    label->setFont(field->font());
    label->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    window->addSubview(label);
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        // The label lies on top of the field, so only one of them may show text in a rendering.
        // Here the label is emptied and hidden; for the second image the field is emptied instead.
        field->setText(text);
        label->setText("");
        label->setHidden(true);
        const auto fieldShown = LayerRenderer::render(*window, 2);
        field->setText("");
        label->setText(text);
        label->setHidden(false);
        const auto labelShown = LayerRenderer::render(*window, 2);
        // The images are rendered at scale 2, so the frame is doubled to get pixels: 20, 100, 200,
        // 30 becomes 40, 200, 400, 60.
        EXPECT_TRUE(sameInk(*fieldShown, *labelShown, gfx::Rect{field->frame().x() * 2, field->frame().y() * 2, field->frame().width() * 2, field->frame().height() * 2}));
    }
}

// While editing, a caret stands where the next letter goes: at the end of
// what was typed, where a tap in the text put it, and it goes with the
// editing.
TEST_F(TextFieldTest, TheCaretShowsWhereTheNextLetterGoes)
{
    window->setBackgroundColor(gfx::Color::whiteColor());
    field->setFont(gfx::Font::systemFont(17));
    field->setText("abcdef@x.es");
    EXPECT_TRUE(field->caretRect().isEmpty()) << "at rest, no caret";

    // Takes a rectangle in field coordinates, moves its centre to window coordinates and wants a
    // nearly black pixel there. Render at scale 1, or the point no longer works as a pixel index.
    auto caretShownAt = [&](const gfx::Rect& caret) {
        const auto image = LayerRenderer::render(*window, 1);
        const gfx::Point c = field->convertPointToView(caret.center(), window.get());
        const gfx::Color p = image->pixelAt(int(c.x), int(c.y));
        return p.r + p.g + p.b < 0.3;
    };
    // A tap left of the text's start: the caret before its first letter.
    const gfx::Point start = field->convertPointToView({field->textRect().x() + 1, 15}, window.get());
    window->sendTouch(TouchPhase::Began, start);
    window->sendTouch(TouchPhase::Ended, start);
    ASSERT_TRUE(field->isEditing());
    // An empty range at 0 is a bare caret with nothing selected.
    EXPECT_EQ(field->selectedRange(), (TextRange{0, 0}));
    const gfx::Rect atStart = field->caretRect();
    EXPECT_NEAR(atStart.x(), field->textRect().x(), 1);
    EXPECT_GT(atStart.height(), 12);
    EXPECT_NEAR(atStart.center().y, field->bounds().center().y, 1) << "centred in the field";
    EXPECT_TRUE(caretShownAt(atStart));

    field->insertText("X");
    // The letter lands in front of the existing text, which shows that insertion follows the caret
    // and not the end of the string.
    EXPECT_EQ(field->text(), "Xabcdef@x.es");
    EXPECT_GT(field->caretRect().x(), atStart.x());
    EXPECT_TRUE(caretShownAt(field->caretRect()));
    field->moveCaret(CaretMove::LineEnd);
    EXPECT_EQ(field->selectedRange().location, field->text().size());

    // A tap past the end puts the caret after the last letter.
    field->moveCaret(CaretMove::LineStart);
    // The caret was just sent back to the start, so only the tap can explain its being at the end
    // afterwards.
    const gfx::Point end = field->convertPointToView({field->bounds().maxX() - 2, 15}, window.get());
    window->sendTouch(TouchPhase::Began, end);
    window->sendTouch(TouchPhase::Ended, end);
    EXPECT_EQ(field->selectedRange().location, field->text().size());

    // Kept from before the resignation, because a field at rest returns an empty caret rectangle
    // and there would be no place left to look at.
    const gfx::Rect last = field->caretRect();
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(caretShownAt(last));
}

// Over-long text scrolls so the caret stays in the box as it moves back to
// the start and on to the end again.
TEST_F(TextFieldTest, TheCaretOfAnOverLongTextStaysInTheBox)
{
    field->setText("Club Deportivo Extraordinariamente Largo de la Ciudad de Kolvane 1234567890");
    ASSERT_TRUE(field->becomeFirstResponder());
    const gfx::Rect box = field->textRect();
    // Both rectangles are in field coordinates and the caret's already includes the scrolling, so
    // they compare directly. The 0.01 allows for rounding.
    auto inBox = [&] {
        const gfx::Rect caret = field->caretRect();
        return caret.minX() >= box.minX() - 0.01 && caret.maxX() <= box.maxX() + 0.01;
    };
    EXPECT_TRUE(inBox());
    // Checks after each step, not just at the ends, since a late scroll would let the caret leave
    // the box somewhere on the way. The loop ends only when moving left reaches position 0.
    while (field->selectedRange().location > 0) {
        field->moveCaret(CaretMove::Left);
        ASSERT_TRUE(inBox()) << field->selectedRange().location;
    }
    // At position 0 the scrolling must be fully undone, which puts the caret back on the left edge
    // of the box.
    EXPECT_NEAR(field->caretRect().x(), box.x(), 1);
    field->moveCaret(CaretMove::LineEnd);
    EXPECT_TRUE(inBox());
}

// The caret steps over whole characters as a reader sees them, and the
// editing keys delete them whole.
TEST_F(TextFieldTest, TheCaretMovesAndDeletesByWholeCharacters)
{
    const std::string thumb = "\U0001F44D\U0001F3FD"; // one emoji: a thumb and its skin tone
    // In bytes this is 1 for "a", 8 for the emoji pair, 3 for "e" with its accent and 1 for "z".
    // The caret may therefore rest at 0, 1, 9, 12 and 13, and nowhere between.
    field->setText("a" + thumb + "e\u0301z");       // "e" and a combining accent: one letter
    ASSERT_TRUE(field->becomeFirstResponder());
    // The text and caret are what must hold after the action has run. Steps build on one another,
    // so adding, dropping or reordering one changes what the later ones should expect.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
        std::size_t caret;
    };
    const std::size_t t = thumb.size();
    const Step steps[] = {
        {"home", [&] { field->moveCaret(CaretMove::LineStart); }, "a" + thumb + "e\u0301z", 0},
        {"right", [&] { field->moveCaret(CaretMove::Right); }, "a" + thumb + "e\u0301z", 1},
        {"right over the emoji", [&] { field->moveCaret(CaretMove::Right); }, "a" + thumb + "e\u0301z", 1 + t},
        {"right over the accented e", [&] { field->moveCaret(CaretMove::Right); }, "a" + thumb + "e\u0301z", 4 + t},
        {"backspace takes the accented e", [&] { field->deleteBackward(); }, "a" + thumb + "z", 1 + t},
        {"left over the emoji", [&] { field->moveCaret(CaretMove::Left); }, "a" + thumb + "z", 1},
        {"typing goes in at the caret", [&] { field->insertText("b"); }, "ab" + thumb + "z", 2},
        {"delete takes the emoji after", [&] { field->deleteForward(); }, "abz", 2},
        {"end", [&] { field->moveCaret(CaretMove::LineEnd); }, "abz", 3},
        {"delete at the end does nothing", [&] { field->deleteForward(); }, "abz", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(field->text(), step.text);
        EXPECT_EQ(field->selectedRange().location, step.caret);
    }
    // The last change is still the removal of the emoji, 8 bytes at position 2. Deleting at the
    // end of the text came later and added no entry, so the delegate is not asked when there is
    // nothing to delete.
    EXPECT_EQ(delegate->calls.back(), "change 2+" + std::to_string(t) + " \"\"") << "offered to the delegate";
}

// A text view keeps the line being typed in sight: the caret's line
// scrolls into the box as the text outgrows it, and a tap puts the caret
// where it landed.
TEST_F(TextFieldTest, ATextViewKeepsTheLineBeingTypedInSight)
{
    auto text = TextView::make({20, 200, 200, 60});
    window->addSubview(text);
    window->sendTouch(TouchPhase::Began, {30, 210});
    window->sendTouch(TouchPhase::Ended, {30, 210});
    ASSERT_TRUE(text->isFirstResponder());
    for (int i = 0; i < 12; ++i)
        text->insertText("una línea más ");
    const gfx::Rect caret = text->caretRect();
    // The visible part of the content: the view's 200 by 60 box shifted by the scroll offset. The
    // caret's rectangle is in content coordinates too, so the two can be compared.
    const gfx::Rect seen{text->contentOffset().x, text->contentOffset().y, 200, 60};
    EXPECT_GT(text->contentOffset().y, 0);
    // Tests the caret's top and a point half a unit above its bottom, so a caret that ends exactly
    // on the lower edge of the box still counts as visible.
    EXPECT_TRUE(seen.contains(caret.origin) && seen.contains({caret.x(), caret.maxY() - 0.5}));

    text->moveCaret(CaretMove::LineStart);
    // The text has no line breaks, so a position strictly between 0 and the end means that
    // LineStart went to the start of the wrapped line, not of the whole text.
    EXPECT_LT(text->selectedRange().location, text->text().size());
    EXPECT_GT(text->selectedRange().location, 0u);
    text->insertText("|");
    EXPECT_NE(text->text().find("|"), std::string::npos);
    // The bar went in at the start of the last line, so the text after it still closes the string.
    EXPECT_NE(text->text().back(), '|');
}
