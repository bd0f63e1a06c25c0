#pragma once

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/ScreenOverlay.h"
#include "tests/support/KeyWindowFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/viewclasses/TestScreenHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

// The window-wide layer the tests show their views in. Like the window's
// own overlay layer it takes no touch itself: a tap that misses its views
// reaches the screens below (the tab bar controller a screen test shows).
class TouchThroughView : public ui::View {
public:
    using ui::View::View;
    std::shared_ptr<ui::View> hitTest(gfx::Point point, const ui::Event* event) override
    {
        auto hit = ui::View::hitTest(point, event);
        return hit.get() == this ? nullptr : hit;
    }
};

// A headless key window on the manual clock, fresh managers and hooks, and
// the texts the overlays show.
class OverlayTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        root = std::make_shared<TouchThroughView>(window->bounds());
        window->addSubview(root);
        I18nManager::sharedManager().textsDownloaded(texts(), Json::array());
    }

    void TearDown() override
    {
        root.reset();
        KeyWindowTest::TearDown();
    }

    void resetSharedState() override
    {
        resetSharedObjects();
    }

    static Json texts()
    {
        return {
            {"comun",
             {{"btn_aceptar", "Accept"}, {"btn_cancelar", "Cancel"}, {"si", "Yes"}, {"no", "No"},
              {"quitar", "Remove"}, {"comprar", "Buy"}, {"borrar", "Delete"}, {"ver", "See"}}},
            {"error",
             {{"msg_ko_dinero", "Not enough cash"}, {"msg_ko_escudos", "Not enough shields"},
              {"msg_ko_energia", "No energy"}, {"msg_ko_energia_video", "No energy: watch a video?"},
              {"error_generico", "Something went wrong"}}},
            {"mi_cuenta", {{"no_borrar_tramposo", "Cheaters cannot leave"}}},
            {"subasta", {{"fichar", "Sign"}, {"pujar", "Bid"}}},
            {"entrenamiento", {{"seguir_entrenando", "Keep training"}}},
            {"ficha_equipo", {{"vender", "Sell"}}},
        };
    }

    // Lets the zoom in finish: views take no touches while it runs.
    void finishAnimations() { advance(0.35); }

    // A finger down and up on the middle of `control`, through the window,
    // after checking that the window's hit-testing reaches the control
    // there (nothing covers it, its containers hold it): a finger that would
    // land on another view fails the test instead of acting on whatever lies
    // there. Returns whether it reached the control.
    bool tap(const ui::View& control)
    {
        const gfx::Rect b = control.bounds();
        const gfx::Point p = control.convertPointToView({b.x() + b.width() / 2, b.y() + b.height() / 2}, window.get());
        window->layoutIfNeeded();
        const auto hit = window->hitTest(p, nullptr);
        const bool reached = hit && (hit.get() == &control || hit->isDescendantOfView(&control));
        EXPECT_TRUE(reached) << "a tap at (" << p.x << ", " << p.y << ") reaches " << describe(hit.get())
                             << ", not the " << describe(&control) << " it is meant for";
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
        return reached;
    }

    // A player's next tap where the last one landed: it comes after the
    // window's row of quick taps is over, so it is a tap of its own, not the
    // second of a double tap.
    bool tapAgain(const ui::View& control)
    {
        advance(ui::Window::kTapSequenceInterval + 0.05);
        return tap(control);
    }

    // A finger down and up where the middle of `view` lies, whatever the
    // window's hit-testing reaches there: for a test that a hidden, switched
    // off or covered control takes no tap. Returns the view reached (null for
    // none).
    std::shared_ptr<ui::View> tapWhereItLies(const ui::View& view)
    {
        const gfx::Rect b = view.bounds();
        const gfx::Point p = view.convertPointToView({b.x() + b.width() / 2, b.y() + b.height() / 2}, window.get());
        window->layoutIfNeeded();
        auto hit = window->hitTest(p, nullptr);
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
        return hit;
    }

    // A view as a failed tap names it: its class and where it lies in the
    // window.
    std::string describe(const ui::View* view) const
    {
        if (!view)
            return "nothing";
        const gfx::Rect r = view->convertRectToView(view->bounds(), window.get());
        std::ostringstream out;
        out << base::readableTypeName(typeid(*view)) << " [" << r.x() << " " << r.y() << " " << r.width()
            << " " << r.height() << "]";
        // A plain view says little alone: name the nearest holder that has a class of its own.
        const bool plain = typeid(*view) == typeid(ui::View);
        for (auto holder = view->superview(); plain && holder && holder.get() != window.get();
             holder = holder->superview()) {
            const ui::View& h = *holder;
            if (typeid(h) != typeid(ui::View)) {
                out << " in " << base::readableTypeName(typeid(h));
                break;
            }
        }
        return out.str();
    }

    // The last subview of the window that is an overlay.
    std::shared_ptr<ScreenOverlay> topOverlay() const
    {
        const auto& views = window->subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (auto overlay = std::dynamic_pointer_cast<ScreenOverlay>(*it))
                return overlay;
        return nullptr;
    }

    std::shared_ptr<ui::View> root;
};

// Counts a notification while alive.
class NotificationCounter {
public:
    explicit NotificationCounter(const std::string& name)
        : counting_(base::NotificationCenter::defaultCenter().observe(name, [this](const base::Notification&) { ++count; }))
    {
    }
    int count = 0;

private:
    base::Subscription counting_;
};
