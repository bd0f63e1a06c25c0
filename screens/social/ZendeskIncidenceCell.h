#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// A row of the support overlay's two lists: an option ("ZendeskIncidenceCell"),
// a question ("ZendeskAskCell") or an answer ("ZendeskAnswerCell"), each
// interface file also its reuse identifier. Main thread only.
class ZendeskIncidenceCell : public ui::TableViewCell {
public:
    static constexpr const char* kOptionNibName = "ZendeskIncidenceCell";
    static constexpr const char* kAskNibName = "ZendeskAskCell";
    static constexpr const char* kAnswerNibName = "ZendeskAnswerCell";

    ZendeskIncidenceCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    // A new cell from the interface file of that name, with a clear
    // background.
    static std::shared_ptr<ZendeskIncidenceCell> make(const std::string& nibName);

    // The option title into lblText.
    void fillWithOptions(const std::string& title);
    // A question or answer label placed in the cell: the background keeps
    // its position and width and takes the label's height; the label
    // becomes lblText.
    void fillWithLabel(const std::shared_ptr<ui::Label>& label);

    const std::shared_ptr<ui::Label>& lblText() const { return lblText_; }
    const std::shared_ptr<ui::ImageView>& imgBack() const { return imgBack_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> lblText_;
    std::shared_ptr<ui::ImageView> imgBack_;
};
