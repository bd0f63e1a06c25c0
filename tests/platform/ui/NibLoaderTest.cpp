/*
 * Loads interface files by name and checks the objects they give, the binding of outlets and
 * actions, the choice of device variants and the errors for mistakes. Each binding class names in
 * bindOutlets what it wants, and the loader fills its members or throws a logic error. An owner
 * passed to the load binds before the views of the file and may reach all of its objects, while a
 * view reaches only its own tree. The class registration and search directories must be in place
 * before a load. Directories, device and screen are shared settings, so the fixture puts them back
 * after each test.
 */
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/BuildPaths.h"

using namespace ui;

namespace {

// A view built by the file that binds its own outlets. Its members cover the forms an outlet can
// take: a shared pointer, a weak pointer and a vector for a collection.
struct TestPanel : View {
    std::shared_ptr<Label> lblBudget;
    // A weak pointer is enough, as the panel's subview tree keeps the button alive. Users have to
    // lock it first.
    std::weak_ptr<Button> btnBack;
    std::shared_ptr<ImageView> imgShield;
    std::shared_ptr<View> spare; // outside the panel: must stay unbound
    std::vector<std::shared_ptr<Button>> tabs;
    int backTaps = 0;
    std::vector<int> tabTags;
    bool boundBeforeAwake = false;

    void bindOutlets(NibBinder& nib) override
    {
        nib.outlet("lblBudget", lblBudget);
        nib.outlet("btnBack", btnBack);
        nib.outlet("imgShield", imgShield);
        // Must be the optional form: "spare" lies outside the panel, and a required outlet that is
        // not found makes the load throw.
        nib.optionalOutlet("spare", spare);
        nib.outletCollection("tabs", tabs);
        nib.action("backTapped", [this] { ++backTaps; });
        // This handler gets the control that was tapped, so one action serves both tabs and tells
        // them apart by tag.
        nib.action("tabTapped", Control::SenderAction([this](Control& sender) { tabTags.push_back(sender.tag()); }));
    }
    // Records whether the bindings were complete at the moment of waking. If waking came first,
    // the pointers would be empty and the flag would stay false.
    void awakeFromNib() override { boundBeforeAwake = lblBudget && btnBack.lock() && tabs.size() == 2; }
};

// Takes the file's owner role. Here "spare" can be a required outlet, because the owner sees all
// top-level objects.
struct Owner : NibObject {
    std::shared_ptr<View> spare;
    std::shared_ptr<Label> lblBudget;
    int backTaps = 0;
    void bindOutlets(NibBinder& nib) override
    {
        nib.outlet("spare", spare);
        nib.outlet("lblBudget", lblBudget);
        nib.action("backTapped", [this] { ++backTaps; });
    }
};

// Asks for a label as a button, so the name is found but the type does not fit.
struct WrongOwner : NibObject {
    std::shared_ptr<Button> lblBudget;
    void bindOutlets(NibBinder& nib) override { nib.outlet("lblBudget", lblBudget); }
};

// The name differs from the file's "lblBudget" by one letter, so the binding finds nothing and the
// error quotes it as written here.
struct MisspeltOwner : NibObject {
    std::shared_ptr<Label> lblBudget;
    void bindOutlets(NibBinder& nib) override { nib.outlet("lblBudjet", lblBudget); }
};

// Asks for "tab" where the file has "tabs", the same mistake for a collection.
struct MisspeltCollectionOwner : NibObject {
    std::vector<std::shared_ptr<Button>> tabs;
    void bindOutlets(NibBinder& nib) override { nib.outletCollection("tab", tabs); }
};

// Binds what the file lacks only in the optional form: nothing changes.
struct OptionalOwner : NibObject {
    // Starts with an object instead of null, so a test can tell a member left alone from one that
    // was reset.
    std::shared_ptr<Label> lblExtra = std::make_shared<Label>();
    std::vector<std::shared_ptr<Button>> extras;
    void bindOutlets(NibBinder& nib) override
    {
        nib.optionalOutlet("lblExtra", lblExtra);
        nib.optionalOutletCollection("extras", extras);
    }
};

class NibLoaderTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The file names its classes as text; the loader can create a TestPanel only once that
        // name is registered.
        ClassRegistry::registerClass<TestPanel>("TestPanel");
        NibLoader::setExtraDirectories({build_paths::uiTestInterfaces()});
    }
    void TearDown() override
    {
        // These settings outlast a single test. Without the reset, a test that ends as a pad would
        // choose the variants for the ones after it.
        NibLoader::setExtraDirectories({});
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
        device::Screen::setMain(device::Screen::phone());
        MainLoopTest::TearDown();
    }

    void tap(const std::shared_ptr<Window>& window, const std::shared_ptr<View>& view)
    {
        // Touches are given in window coordinates, so the view's centre is converted first. This
        // works for views at any depth, provided that they are in the window.
        const gfx::Point p = view->convertPointToView(view->bounds().center(), window.get());
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
    }
};

TEST_F(NibLoaderTest, BuildsTheTreeAppliesPropertiesAndReturnsTheLastObject)
{
    auto view = NibLoader::loadView("TestPanel");
    auto panel = std::dynamic_pointer_cast<TestPanel>(view);
    // The cast succeeds only if the returned object is the panel. The file has two top-level
    // objects with the panel last, so returning the first would fail here.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame(), (gfx::Rect{0, 0, 320, 44}));
    EXPECT_EQ(panel->backgroundColor(), *gfx::Color::fromHex("#102030"));
    EXPECT_EQ(panel->tag(), 4);
    EXPECT_EQ(panel->autoresizingMask(), unsigned(FlexibleWidth));
    ASSERT_EQ(panel->subviews().size(), 5u);

    ASSERT_NE(panel->lblBudget, nullptr);
    EXPECT_EQ(panel->lblBudget->text(), "1.000.000");
    EXPECT_EQ(panel->lblBudget->font(), gfx::Font::named("HelveticaNeue-Bold", 12));
    EXPECT_EQ(panel->lblBudget->textAlignment(), gfx::TextAlignment::Right);
    EXPECT_EQ(panel->lblBudget->numberOfLines(), 2);
    EXPECT_EQ(panel->btnBack.lock()->titleForState(ControlState::Selected), "Close");
    EXPECT_EQ(panel->imgShield->contentMode(), ContentMode::ScaleAspectFit);
    EXPECT_TRUE(panel->imgShield->isHidden());
    EXPECT_DOUBLE_EQ(panel->imgShield->alpha(), 0.5);
    EXPECT_TRUE(panel->imgShield->clipsToBounds());
    // A missing resource image becomes a labelled placeholder, not a failure.
    EXPECT_EQ(panel->btnBack.lock()->imageView()->layer()->missingContentsName(), "no_such_back_arrow.png");
}

TEST_F(NibLoaderTest, BindsOutletsCollectionsAndActionsBeforeWaking)
{
    auto panel = std::dynamic_pointer_cast<TestPanel>(NibLoader::loadView("TestPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->boundBeforeAwake);
    EXPECT_EQ(panel->spare, nullptr); // a sibling of the panel is not its outlet
    ASSERT_EQ(panel->tabs.size(), 2u);
    EXPECT_EQ(panel->tabs[0]->tag(), 1);

    // Touches are sent through a window, so the loaded panel has to be in a visible one before it
    // can be tapped.
    auto window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    window->addSubview(panel);
    tap(window, panel->btnBack.lock());
    // The second tab is tapped before the first, so the tags {2, 1} show that the handler gets the
    // control really touched.
    tap(window, panel->tabs[1]);
    tap(window, panel->tabs[0]);
    EXPECT_EQ(panel->backTaps, 1);
    EXPECT_EQ(panel->tabTags, (std::vector<int>{2, 1}));
}

TEST_F(NibLoaderTest, TheOwnerBindsFirstAndSeesTheWholeFile)
{
    Owner owner;
    auto objects = NibLoader::load("TestPanel", &owner);
    ASSERT_EQ(objects.size(), 2u);
    // The first top-level object is the spare view, the last one the panel.
    EXPECT_EQ(owner.spare, objects.front());
    // The label sits inside the panel, yet the owner gets it as well: its search goes through the
    // whole file.
    ASSERT_NE(owner.lblBudget, nullptr);

    // The owner took "backTapped"; the panel's own handler is not connected twice.
    auto panel = std::dynamic_pointer_cast<TestPanel>(objects.back());
    // One tap must count once in total. With both handlers connected, the panel's counter would
    // also read 1.
    panel->btnBack.lock()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(owner.backTaps, 1);
    EXPECT_EQ(panel->backTaps, 0);
}

// A fault found in a view is reported by these names, so they must be the
// file's own: the outlet, else the first action, and a top-level view with no
// outlet of its own (or the owner's "view") the file's name.
TEST_F(NibLoaderTest, EachViewsLayerIsNamedAsTheFileNamesIt)
{
    auto objects = NibLoader::load("TestPanel");
    ASSERT_EQ(objects.size(), 2u);
    auto panel = std::dynamic_pointer_cast<TestPanel>(objects.back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<View>(objects.front())->layer()->name(), "spare");
    EXPECT_EQ(panel->layer()->name(), "TestPanel");
    std::vector<std::string> names;
    for (const auto& subview : panel->subviews())
        names.push_back(subview->layer()->name());
    // The two tabs are in a collection but have no outlet of their own, so both carry the name of
    // their action. The other three have outlets, which take precedence: "btnBack" is not called
    // "backTapped".
    EXPECT_EQ(names, (std::vector<std::string>{"lblBudget", "btnBack", "tabTapped", "tabTapped", "imgShield"}));

    // The file uses the action "goTapped", and an action without a handler makes the load throw,
    // so an owner with an empty handler is needed.
    struct GoOwner : NibObject {
        void bindOutlets(NibBinder& nib) override { nib.action("goTapped", [] {}); }
    } owner;
    auto screen = NibLoader::load("TestScreenController", &owner);
    ASSERT_EQ(screen.size(), 2u);
    auto root = std::dynamic_pointer_cast<View>(screen.front());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layer()->name(), "TestScreenController");
    EXPECT_EQ(root->subviews().at(1)->layer()->name(), "btnGo");
    // A button's own parts are not in the file: nothing names them.
    EXPECT_EQ(std::static_pointer_cast<Button>(root->subviews().at(1))->imageView()->layer()->name(), "");
}

// One mistake: a label for failure messages (not always a file name), the call that must throw,
// and a part of the text its error must contain.
struct ErrorCase {
    const char* file;
    std::function<void()> load;
    const char* messagePart;
};

TEST_F(NibLoaderTest, MistakesAreClearLogicErrors)
{
    // The cases below hold references to these owners, so they have to live until the loop is
    // done.
    WrongOwner wrong;
    MisspeltOwner misspelt;
    MisspeltCollectionOwner misspeltCollection;
    const ErrorCase cases[] = {
        {"unknown class", [] { NibLoader::load("TestUnknownClass"); }, "NoSuchWidget"},
        {"unknown file", [] { NibLoader::load("NoSuchInterface"); }, "NoSuchInterface"},
        {"malformed value", [] { NibLoader::load("TestBadValue"); }, "frame"},
        {"outlet of another type", [&] { NibLoader::load("TestPanel", &wrong); }, "ui::Label, not a ui::Button"},
        {"missing outlet", [&] { NibLoader::load("TestPanel", &misspelt); },
         "Interface file \"TestPanel\" has no outlet \"lblBudjet\""},
        {"missing outlet collection", [&] { NibLoader::load("TestPanel", &misspeltCollection); },
         "has no outlet collection \"tab\""},
        {"action nobody handles", [] { NibLoader::load("TestUnhandledAction"); }, "nobody handles the action \"saveTapped\""},
        {"unknown alignment", [] { NibLoader::load("TestBadAlignment"); }, "\"textAlignment\" has \"justified\""},
    };
    for (const auto& c : cases) {
        // Catches by hand, since the message is to be checked and not just the type. Both failure
        // reports are non-fatal, so the remaining cases still run; an exception of another type
        // leaves the loop and fails the test.
        try {
            c.load();
            ADD_FAILURE() << c.file << ": no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.file << ": " << e.what();
        }
    }
}

TEST_F(NibLoaderTest, EveryTextClassTakesItsAlignmentFromTheFile)
{
    auto root = NibLoader::loadView("TestAlignments");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->subviews().size(), 3u);
    auto label = std::dynamic_pointer_cast<Label>(root->subviews()[0]);
    auto field = std::dynamic_pointer_cast<TextField>(root->subviews()[1]);
    auto text = std::dynamic_pointer_cast<TextView>(root->subviews()[2]);
    // Each cast also checks the class at that place in the file. Stopping here keeps the lines
    // below from using a null pointer.
    ASSERT_TRUE(label && field && text);
    EXPECT_EQ(label->textAlignment(), gfx::TextAlignment::Center);
    EXPECT_EQ(field->textAlignment(), gfx::TextAlignment::Right);
    EXPECT_EQ(text->textAlignment(), gfx::TextAlignment::Center);
}

TEST_F(NibLoaderTest, AnOptionalOutletTheFileLacksLeavesTheMemberAsItWas)
{
    OptionalOwner owner;
    // Keeps the pointer itself, so the comparison asks for the same object and not for an equal
    // label.
    const auto before = owner.lblExtra;
    NibLoader::load("TestPanel", &owner);
    EXPECT_EQ(owner.lblExtra, before);
    EXPECT_TRUE(owner.extras.empty());
}

TEST_F(NibLoaderTest, DeviceVariantsArePreferred)
{
    // The tag tells which file was loaded: 1 for the plain one, 3 for the wide phone's and 2 for
    // the pad's.
    EXPECT_EQ(NibLoader::loadView("TestVariant")->tag(), 1);
    device::Screen::setMain(device::Screen::widePhone());
    EXPECT_EQ(NibLoader::loadView("TestVariant")->tag(), 3);
    // Idiom and screen are set together, so the loader sees a consistent pad. The fixture turns
    // both back into a phone.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    device::Screen::setMain(device::Screen::pad());
    EXPECT_EQ(NibLoader::loadView("TestVariant")->tag(), 2);
    // Without a variant the plain file serves every device.
    EXPECT_NO_THROW(NibLoader::loadView("TestPanel"));
}

struct SampleOwner : NibObject {
    std::shared_ptr<Label> lblMessage;
    std::shared_ptr<Button> btnAction;
    int taps = 0;
    void bindOutlets(NibBinder& nib) override
    {
        nib.outlet("lblMessage", lblMessage);
        nib.outlet("btnAction", btnAction);
        // The count goes up before it is printed, so the first tap reads "Tapped 1". The handler
        // uses the label, which must be bound before any tap arrives.
        nib.action("actionTapped", [this] { lblMessage->setText("Tapped " + std::to_string(++taps)); });
    }
};

TEST_F(NibLoaderTest, TheSampleScreenOfTheResourcesRespondsToATap)
{
    // Takes the test directory out of the search again, so the screen must be found among the
    // program's own resources.
    NibLoader::setExtraDirectories({});
    SampleOwner owner;
    auto screen = NibLoader::loadView("SampleScreen", &owner);
    auto window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    // As the root view the screen is given the window's size, which is what sets off the layout
    // checked below.
    window->setRootView(screen);
    EXPECT_EQ(screen->frame(), (gfx::Rect{0, 0, 320, 568}));

    // The flexible margins moved the button down with the taller screen.
    EXPECT_GT(owner.btnAction->frame().y(), 240);
    // The margins took up the extra height; the button itself must not stretch.
    EXPECT_EQ(owner.btnAction->frame().size, (gfx::Size{120, 44}));
    tap(window, owner.btnAction);
    EXPECT_EQ(owner.lblMessage->text(), "Tapped 1");
}

} // namespace
