#pragma once

#include "platform/gfx/TextLayout.h"
#include "platform/shell/layout/LayoutCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/support/MainLoopFixture.h"

#include <memory>
#include <string>
#include <vector>

// A phone's screen on a navy background, with makers of its buttons and
// labels and the faults the layout check finds on it.
class LayoutCheckTest : public MainLoopTest {
protected:
    std::shared_ptr<ui::View> root = ui::View::make({0, 0, 320, 480});
    void SetUp() override
    {
        MainLoopTest::SetUp();
        root->setBackgroundColor(gfx::Color::fromHex("#0b1f3a").value()); // navy
    }

    std::shared_ptr<ui::Button> button(std::shared_ptr<ui::View> parent, gfx::Rect frame)
    {
        auto b = ui::Button::make(frame);
        parent->addSubview(b);
        return b;
    }
    std::shared_ptr<ui::Label> label(std::shared_ptr<ui::View> parent, gfx::Rect frame, const std::string& text,
                                     const char* colour = "#ffffff")
    {
        auto l = ui::Label::make(frame);
        l->setText(text);
        l->setFont(gfx::Font::systemFont(14));
        l->setTextColor(gfx::Color::fromHex(colour).value());
        parent->addSubview(l);
        return l;
    }
    std::vector<std::string> faults(shell::LayoutScope scope = shell::LayoutScope::File)
    {
        std::vector<std::string> lines;
        for (const shell::LayoutFault& f : shell::checkLayout(*root, scope))
            lines.push_back(f.check + " " + f.path);
        return lines;
    }
    // The paths the rules up to how texts read find faulty by `check`.
    std::vector<std::string> textFaults(const std::string& check, shell::LayoutScope scope = shell::LayoutScope::File)
    {
        std::vector<std::string> paths;
        for (const shell::LayoutFault& f : shell::checkLayout(*root, scope, shell::LayoutRules::Text))
            if (f.check == check)
                paths.push_back(f.path);
        return paths;
    }
};
