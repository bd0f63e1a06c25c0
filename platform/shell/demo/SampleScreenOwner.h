#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibObject.h"

#include <memory>
#include <string>

// The owner of the sample screen: its button counts taps in the message label.
class SampleScreenOwner : public ui::NibObject {
public:
    void bindOutlets(ui::NibBinder& nib) override
    {
        nib.outlet("lblMessage", lblMessage_);
        nib.action("actionTapped", [this] { actionTapped(); });
    }

private:
    void actionTapped()
    {
        ++taps_;
        lblMessage_->setText("Tapped " + std::to_string(taps_) + (taps_ == 1 ? " time" : " times"));
    }

    std::shared_ptr<ui::Label> lblMessage_;
    int taps_ = 0;
};
