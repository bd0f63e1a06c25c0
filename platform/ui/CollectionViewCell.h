#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

// An item of a collection view: content in contentView (an interface file's
// subviews land there), selected and highlighted states, recycled by reuse
// identifier like table cells.
class CollectionViewCell : public View {
public:
    CollectionViewCell();
    explicit CollectionViewCell(const gfx::Rect& frame);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    const std::shared_ptr<View>& contentView();
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // Called before the collection hands the cell out again.
    virtual void prepareForReuse();

    void didMoveToSuperview() override;
    void addNibChild(const std::shared_ptr<NibObject>& child) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    void attachContentView();
    void updateLook();

    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace ui
