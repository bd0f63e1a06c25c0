#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableViewPool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SectionHeaderViews.h"
#include "platform/ui/VisibleCells.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class CollectionView;

// The items of a collection. The two item methods are required; a null cell
// is a std::logic_error. Not retained.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int collectionViewNumberOfItemsInSection(CollectionView& collection, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& collection,
                                                                                     IndexPath indexPath) = 0;
    virtual int numberOfSectionsInCollectionView(CollectionView& /*collection*/) { return 1; }
    // The header of a section (kind kElementKindSectionHeader); null: none.
    virtual std::shared_ptr<View> collectionViewViewForSupplementaryElementOfKind(CollectionView& /*collection*/,
                                                                                 const std::string& /*kind*/,
                                                                                 IndexPath /*indexPath*/)
    {
        return nullptr;
    }
};

// Told about taps; also the scroll delegate. Optional. Not retained.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void collectionViewDidSelectItemAtIndexPath(CollectionView& /*collection*/, IndexPath /*indexPath*/) {}
    virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView& /*collection*/, IndexPath /*indexPath*/) {}
};

// The flow layout: items of one size in rows that wrap (vertical scrolling),
// with spacing, section insets and an optional header per section.
struct CollectionViewFlowLayout {
    gfx::Size itemSize{50, 50};
    double minimumInteritemSpacing = 10;
    double minimumLineSpacing = 10;
    gfx::EdgeInsets sectionInset;
    gfx::Size headerReferenceSize; // height used; 0: no header
};

// Items in sections laid out by a flow layout in a scroll view. Cells come
// from registered interface files (or factories) by reuse identifier; only
// the items that can be seen have cells, the others wait for reuse.
class CollectionView : public ScrollView {
public:
    static inline const std::string kElementKindSectionHeader = "UICollectionElementKindSectionHeader";

    explicit CollectionView(const gfx::Rect& frame = {}, CollectionViewFlowLayout layout = {});
    static std::shared_ptr<CollectionView> make(const gfx::Rect& frame = {}, CollectionViewFlowLayout layout = {})
    {
        return std::make_shared<CollectionView>(frame, layout);
    }

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);

    const CollectionViewFlowLayout& layout() const { return layout_; }
    void setLayout(const CollectionViewFlowLayout& layout);

    // Cells for `identifier` come from "<nibName>.json" (its last top-level
    // view, a CollectionViewCell) or from `factory`.
    void registerNib(const std::string& nibName, const std::string& identifier);
    void registerClass(std::function<std::shared_ptr<CollectionViewCell>()> factory, const std::string& identifier);
    // A waiting cell or a new registered one; std::logic_error when nothing
    // is registered for the identifier.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    // Header views from an interface file for a kind and identifier.
    void registerNibForSupplementaryView(const std::string& nibName, const std::string& kind,
                                         const std::string& identifier);
    std::shared_ptr<View> dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier,
                                                           IndexPath indexPath);

    // The header view above the first section (not scrolled away separately).
    const std::shared_ptr<View>& headerView() const { return headerView_; }
    void setHeaderView(std::shared_ptr<View> view);

    void reloadData();
    int numberOfSections() const { return int(frames_.size()); }
    int numberOfItemsInSection(int section) const;
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(gfx::Point point) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    gfx::Rect frameForItemAtIndexPath(IndexPath indexPath) const;
    std::size_t reusableCellCount() const;

    std::optional<IndexPath> indexPathForSelectedItem() const { return selected_; }
    void selectItemAtIndexPath(std::optional<IndexPath> indexPath, bool animated);
    void deselectItemAtIndexPath(IndexPath indexPath, bool animated);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }

    void layoutSubviews() override;
    // The flow layout from an interface file: "itemSize" [w, h],
    // "minimumInteritemSpacing", "minimumLineSpacing", "sectionInset"
    // [top, left, bottom, right].
    bool setNibProperty(const std::string& name, const Json& value) override;

protected:
    void didScroll() override;
    void didTapContent(gfx::Point point, const TouchSet& touches, const Event& event) override;

private:
    void computeLayout();
    void tile();
    void recycle(const std::shared_ptr<CollectionViewCell>& cell);

    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    CollectionViewFlowLayout layout_;
    std::shared_ptr<View> headerView_;
    std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>()>> factories_;
    std::map<std::string, std::string> supplementaryNibs_; // kind + "/" + identifier -> nib
    std::vector<std::vector<gfx::Rect>> frames_;
    std::vector<gfx::Rect> headerFrames_;
    SectionHeaderViews headers_;
    VisibleCells<CollectionViewCell> visible_;
    ReusableViewPool<CollectionViewCell> reusePool_;
    std::optional<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool loaded_ = false;
};

} // namespace ui
