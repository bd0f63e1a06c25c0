#include "platform/base/NotificationCenter.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <string>
#include <vector>

using namespace ui;

namespace {

struct KeyboardLog {
    std::vector<std::string> events;
    std::vector<Json> infos;
    std::vector<bool> fieldEditingAtPost;
    std::shared_ptr<TextField> watched;

    KeyboardLog()
    {
        auto& center = base::NotificationCenter::defaultCenter();
        for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification})
            subscriptions.push_back(center.observe(name, [this](const base::Notification& n) {
                events.push_back(n.name);
                infos.push_back(n.userInfo);
                fieldEditingAtPost.push_back(watched && watched->isFirstResponder());
            }));
    }
    std::vector<base::Subscription> subscriptions;
};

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
        calls.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " \"" +
                        replacement + "\"");
        return field.text().size() - range.length + replacement.size() <= maxLength;
    }
    bool textFieldShouldReturn(TextField& field) override
    {
        calls.push_back("return");
        if (allowReturn)
            field.resignFirstResponder();
        return allowReturn;
    }
};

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
    EXPECT_EQ(frame.maxY(), device::Screen::main().height());
    EXPECT_EQ(log.infos[0]["frame"], Json::array({frame.x(), frame.y(), frame.width(), frame.height()}));
    EXPECT_TRUE(log.fieldEditingAtPost[0]);

    EXPECT_TRUE(field->becomeFirstResponder()); // already: nothing new
    EXPECT_EQ(log.events.size(), 1u);

    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(log.events.back(), "UIKeyboardWillHideNotification");
    // Observers can still tell which field the keyboard belonged to.
    EXPECT_TRUE(log.fieldEditingAtPost.back());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);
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
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"begin", "end"}));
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
    EXPECT_EQ(changes, 2);
    field->deleteBackward();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(delegate->calls.back(), "change 3+1 \"\"");
    EXPECT_EQ(delegate->calls[2], "change 2+0 \"cd\"");
}

TEST_F(TextFieldTest, DeleteBackwardRemovesAWholeCharacterAndSecureTextShowsBullets)
{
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
    field->insertText("\n");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "");

    field->becomeFirstResponder();
    delegate->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    delegate->allowEnd = true;
}

TEST_F(TextFieldTest, DisabledFieldsDoNotEditAndADestroyedEditorHidesTheKeyboard)
{
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());

    KeyboardLog log;
    auto transient = TextField::make({0, 0, 100, 30});
    window->addSubview(transient);
    transient->becomeFirstResponder();
    transient->removeFromSuperview();
    transient.reset();
    EXPECT_EQ(log.events.back(), "UIKeyboardWillHideNotification");
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(TextFieldTest, LeftViewFollowsItsModeAndMovesTheText)
{
    auto padding = View::make({0, 0, 20, 30});
    field->setLeftView(padding);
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
    auto render = [&] { return LayerRenderer::render(*window, 1); };
    auto inkAt = [](const gfx::Image& image, int x, int y) {
        const gfx::Color p = image.pixelAt(x, y);
        return p.a > 0.5 && p.r + p.g + p.b < 2.4; // darker than the white behind
    };
    auto inkOutsideTheBox = [&](const gfx::Image& image) {
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x)
                if ((x < box.minX() || x >= box.maxX()) && inkAt(image, x, y))
                    return true;
        return false;
    };
    auto sameInTheBox = [&](const gfx::Image& a, const gfx::Image& b) {
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                if (inkAt(a, x, y) != inkAt(b, x, y))
                    return false;
        return true;
    };
    const std::pair<const char*, gfx::TextAlignment> alignments[] = {
        {"left", gfx::TextAlignment::Left}, {"center", gfx::TextAlignment::Center}, {"right", gfx::TextAlignment::Right}};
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
        EXPECT_FALSE(sameInTheBox(*typed, *more)) << "what is typed at the caret does not show";

        ASSERT_TRUE(field->resignFirstResponder());
        const auto done = render();
        EXPECT_FALSE(inkOutsideTheBox(*done));
        field->setText(kLong);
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
    for (int i = 0; i < 60; ++i)
        longText += "words ";
    text->setText(longText);
    EXPECT_GT(text->contentSize().height, oneLine * 4);
    EXPECT_EQ(text->sizeThatFits({200, 0}).height, text->contentSize().height);

    text->becomeFirstResponder();
    EXPECT_EQ(window->firstResponder(), text);
    text->insertText("!");
    EXPECT_EQ(text->text().back(), '!');
    text->setEditable(false);
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_FALSE(text->becomeFirstResponder());
}

} // namespace
