#include "platform/base/RunLoop.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"
#include "tests/platform/shell/DesktopWindowEvents.h"
#include "tests/platform/shell/SampleScreenFixture.h"
#include "tests/platform/shell/XvfbDisplay.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using shell::DesktopWindow;

namespace {

// A point of the sample screen's button clear of its title, and its colour.
constexpr gfx::Point kOnTheButton{105, 245};
const gfx::Color kButtonColour = *gfx::Color::fromHex("#f2b632");

bool sameColour(const gfx::Color& a, const gfx::Color& b)
{
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) < 0.02;
}

// A picture of 400 x 400 pixels drawn into 0.005 x 0.005 points: shrunk
// more than the image rasteriser's fixed point holds, at one or two pixels a
// point. Painting it straight fails the frame buffer itself, not only the
// context: every context made on it later is born failed.
constexpr double kSliver = 0.005;
gfx::ImageRef bigPicture()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 400);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return gfx::Image::adoptSurface(surface, 10);
}

// A view whose drawing goes wrong once (with nothing of it to see), under
// the screen: it fails the frame's context (a transform with no inverse),
// or spoils the frame buffer itself (the picture painted with Cairo
// straight into a sliver of a pixel, past what the canvas guards). It is
// larger than a kept raster may be, so it is drawn straight into the frame.
class FailingDrawing : public ui::View {
public:
    enum class Fault { Context, Buffer };
    FailingDrawing(const gfx::Rect& frame, Fault fault) : ui::View(frame), fault_(fault) {}
    bool failing = true;

    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override
    {
        canvas.fillRect(rect, gfx::Color::white(1, 0.01));
        if (!failing)
            return;
        cairo_t* cr = canvas.cairo();
        if (fault_ == Fault::Context) {
            cairo_matrix_t flat;
            cairo_matrix_init_scale(&flat, 0, 0);
            cairo_transform(cr, &flat);
            return;
        }
        static const gfx::ImageRef picture = bigPicture();
        // At (10, 10) of the window, whatever the view's place in it.
        const gfx::Point at{10 - frame().x(), 10 - frame().y()};
        cairo_save(cr);
        cairo_rectangle(cr, at.x, at.y, kSliver, kSliver);
        cairo_clip(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_scale(cr, kSliver / picture->pixelWidth(), kSliver / picture->pixelHeight());
        cairo_set_source_surface(cr, picture->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    Fault fault_;
};

} // namespace

// What the window shows is the whole tree, whatever a drawing or the
// window's surface did to an earlier frame: the sample screen in a real
// window on an X display, read back from the window's own surface.
class DesktopWindowWholeFrameTest : public SampleScreenTest {
protected:
    void SetUp() override
    {
        std::string reason;
        if (!XvfbDisplay::ensure(reason))
            GTEST_SKIP() << "no X display: " << reason;
        if (const char* driver = std::getenv("SDL_VIDEODRIVER"))
            oldDriver_ = driver;
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        SampleScreenTest::SetUp();
    }

    void TearDown() override
    {
        desktop.reset();
        SampleScreenTest::TearDown();
        oldDriver_ ? ::setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER");
    }

    void open() { desktop.emplace(window, 1.0, "whole frame test"); }

    // Turns the loop until a frame more than `frames` was shown (frames are
    // paced in real time), at most a second.
    bool waitForFrameAfter(int frames)
    {
        for (int turn = 0; turn < 100 && desktop->frameCount() <= frames; ++turn)
            desktop->runFrame(DesktopWindow::kFrameInterval);
        return desktop->frameCount() > frames;
    }

    SDL_Surface* shownSurface() const { return SDL_GetWindowSurface(SDL_GetWindowFromID(desktop->sdlWindowId())); }

    // The colour the window's surface holds at a window pixel.
    gfx::Color shownAt(gfx::Point pixel) const
    {
        SDL_Surface* surface = shownSurface();
        if (!surface || pixel.x >= surface->w || pixel.y >= surface->h)
            return gfx::Color::clear();
        Uint32 value = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + int(pixel.y) * surface->pitch;
        std::memcpy(&value, row + int(pixel.x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return {r / 255.0, g / 255.0, b / 255.0, 1};
    }

    // The window told it is exposed, then shown: each time it draws the
    // whole tree, the button included.
    void expectDrawnWholeWhenShownAgain()
    {
        for (SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
            SCOPED_TRACE(int(id));
            const int shown = desktop->frameCount();
            desktop_events::windowEvent(*desktop, id);
            ASSERT_TRUE(waitForFrameAfter(shown));
            EXPECT_FALSE(desktop->frames().cutShort());
            EXPECT_TRUE(sameColour(shownAt(kOnTheButton), kButtonColour)) << "the button, drawn over the rest";
        }
    }

    std::optional<DesktopWindow> desktop;

private:
    std::optional<std::string> oldDriver_;
};

// A view popping from nothing (its scale still 0) under the screen: the
// views drawn after it are drawn all the same, in the first frame and in
// the frames after, which draw only what changes; and it shows once grown.
TEST_F(DesktopWindowWholeFrameTest, AViewSqueezedToNothingLeavesTheRestOfTheFrameDrawn)
{
    auto popping = ui::View::make({150, 300, 40, 40});
    popping->setBackgroundColor(gfx::Color::rgba(1, 0, 0));
    popping->setTransform(gfx::AffineTransform::scale(0, 0));
    window->rootView()->insertSubview(popping, 0);
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    EXPECT_TRUE(sameColour(shownAt(kOnTheButton), kButtonColour)) << "the button, drawn after the squeezed view";

    const int shown = desktop->frameCount();
    owner.lblMessage->setText("Changed");
    ASSERT_TRUE(waitForFrameAfter(shown));
    EXPECT_TRUE(sameColour(shownAt(kOnTheButton), kButtonColour));

    popping->setTransform(gfx::AffineTransform::identity());
    ASSERT_TRUE(waitForFrameAfter(desktop->frameCount()));
    EXPECT_TRUE(sameColour(shownAt({170, 320}), gfx::Color::rgba(1, 0, 0)));
}

// Drawing that fails the frame's context leaves every layer after it out of
// that frame; the tracker took them as drawn, so the frame is drawn whole
// again by the next one, with nothing else changing. Drawing that spoils the
// frame buffer itself leaves every context made on it failed: the next frame
// goes whole into a new one. And the window shown again draws whole.
TEST_F(DesktopWindowWholeFrameTest, AFrameCutShortOrItsBufferSpoiledIsDrawnWholeByTheNextFrame)
{
    for (auto fault : {FailingDrawing::Fault::Context, FailingDrawing::Fault::Buffer}) {
        SCOPED_TRACE(fault == FailingDrawing::Fault::Context ? "context failed" : "buffer spoiled");
        auto failing = std::make_shared<FailingDrawing>(gfx::Rect{-1000, -1000, 2400, 2400}, fault);
        window->rootView()->insertSubview(failing, 0);
        open();
        ASSERT_TRUE(waitForFrameAfter(0));
        ASSERT_TRUE(desktop->frames().cutShort());
        failing->failing = false;

        ASSERT_TRUE(waitForFrameAfter(desktop->frameCount()));
        EXPECT_FALSE(desktop->frames().cutShort());
        EXPECT_TRUE(sameColour(shownAt(kOnTheButton), kButtonColour));
        expectDrawnWholeWhenShownAgain();
        desktop.reset();
        failing->removeFromSuperview();
    }
}

// A window whose size changed gets a new surface from SDL, with nothing of
// ours in it, perhaps before the size's event is handled: the frame shown
// next goes into it whole, not only what changed.
TEST_F(DesktopWindowWholeFrameTest, ANewSurfaceOfTheWindowGetsTheWholeFrame)
{
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    // The window's events (its size, its exposure) come later than the
    // frame (a window manager's answer): SDL makes the surface anew, the
    // window is not told yet.
    SDL_SetEventFilter([](void*, SDL_Event* event) { return int(event->type != SDL_WINDOWEVENT); }, nullptr);
    SDL_Window* sdlWindow = SDL_GetWindowFromID(desktop->sdlWindowId());
    SDL_SetWindowSize(sdlWindow, 330, 480);
    SDL_PumpEvents();

    const int shown = desktop->frameCount();
    owner.lblMessage->setText("Changed");
    const bool drew = waitForFrameAfter(shown);
    SDL_SetEventFilter(nullptr, nullptr);
    ASSERT_TRUE(drew);
    ASSERT_EQ(shownSurface()->w, 330) << "a surface made for the new size";
    EXPECT_TRUE(sameColour(shownAt(kOnTheButton), kButtonColour));
}

// A view with a picture growing from nothing (a button made inside an
// animation) is drawn, for as long as the clock stands there, into a sliver
// of a pixel: every frame, and the frames the window's events ask for, show
// the rest of the tree whole; the picture shows once grown.
TEST_F(DesktopWindowWholeFrameTest, APictureGrowingFromNothingLeavesEveryFrameWhole)
{
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    auto growing = ui::ImageView::make({170, 320, 0, 0});
    growing->setImage(bigPicture());
    window->rootView()->insertSubview(growing, 0);
    ui::View::beginAnimations("grow");
    ui::View::setAnimationDuration(1.0);
    ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
    growing->setFrame({150, 300, 40, 40});
    ui::View::commitAnimations();
    advance(kSliver / 40);
    ASSERT_NEAR(growing->layer()->presentation(base::now()).bounds.width(), kSliver, 1e-5);

    ASSERT_TRUE(waitForFrameAfter(desktop->frameCount()));
    expectDrawnWholeWhenShownAgain();

    advance(1.0);
    ASSERT_TRUE(waitForFrameAfter(desktop->frameCount()));
    EXPECT_TRUE(sameColour(shownAt({170, 320}), gfx::Color::rgba(0, 0, 1)));
}
