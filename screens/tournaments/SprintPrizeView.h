#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class SprintRound;
class SprintUnitPrizeView;

namespace ui {
class ImageView;
}

// The prizes of one sprint category: its title, range of positions and
// prize text, with the currency picture, the equipment item or the
// footballer card of the prizes, or the picture of a picture prize (which
// arrives late from the content network and is kept only while its
// category is still the one shown). Main thread only.
class SprintPrizeView : public ui::View, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "SprintPrizeView";
    static constexpr const char* kFootballerNibName = "SprintFootballer";
    static constexpr double kEquipmentScale = 0.75;
    static constexpr double kEquipmentDrop = 10;
    static constexpr double kPictureFade = 0.5;
    // Share of the description area that the footballer's card takes when
    // an equipment or currency prize stands beside it.
    static constexpr double kFootballerShare = 0.42;

    // Prize kinds ("tipo").
    static constexpr int kShields = 1;
    static constexpr int kCash = 2;
    static constexpr int kItem = 3;
    static constexpr int kOtherItem = 4;
    static constexpr int kPicture = 6;
    static constexpr int kFootballer = 9;
    static constexpr int kOtherPicture = 10;

    static std::shared_ptr<SprintPrizeView> make();

    // Shows the prizes of the round's tier of that category; a category
    // without a tier leaves everything as it was (category() empty).
    void fillWithSprintRound(const std::shared_ptr<SprintRound>& round, const std::string& category);

    const std::string& category() const { return category_; }
    const std::shared_ptr<SprintUnitPrizeView>& prizes() const { return prizes_; }
    const std::shared_ptr<ui::View>& descriptionView() const { return descriptionView_; }
    const std::shared_ptr<ui::View>& equipmentView() const { return equipmentView_; }
    const std::shared_ptr<ui::ImageView>& equipmentBackgroundImage() const { return equipmentBackgroundImage_; }
    const std::shared_ptr<ui::View>& footballerView() const { return footballerView_; }
    const std::shared_ptr<ui::ImageView>& imgPrize() const { return imgPrize_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    static void empty(const std::shared_ptr<ui::View>& area);
    // An equipment prize at kEquipmentScale of its area, centred in it and
    // kEquipmentDrop lower (both for the phone's area, grown with a larger one).
    void placeEquipment(ui::View& reward) const;
    // A category with both an equipment-area prize and a footballer puts
    // them side by side in the description area, so neither covers the
    // other; the next category starts from the interface file's places.
    void placeSideBySide();
    void restorePlaces();

    std::shared_ptr<SprintUnitPrizeView> prizes_;
    std::shared_ptr<ui::View> descriptionView_, equipmentView_, footballerView_;
    std::shared_ptr<ui::ImageView> equipmentBackgroundImage_, imgPrize_;
    std::string category_;
    gfx::Rect equipmentPlace_, footballerPlace_;
    bool sideBySide_ = false;
};
