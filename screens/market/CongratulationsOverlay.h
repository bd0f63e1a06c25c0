#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
class TextView;
} // namespace ui

// The result of buying (or winning) an item: its picture, name and text;
// for a new equipment the squad's attack and defence before and after, for
// more of an item already owned the matches or units before and after, each
// comparison coloured by whether it went down, stayed or went up. Made from
// the interface file "CongratulationsOverlay" for each result. Main thread.
class CongratulationsOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "CongratulationsOverlay";
    static constexpr const char* kImageUserInfo = "imgItem";
    static constexpr int kTypeGeneral = 1;
    static constexpr int kTypeEquipment = 2;

    static std::shared_ptr<CongratulationsOverlay> make();
    // The colour and picture of an after value against its before value.
    static gfx::Color comparisonColor(int before, int after);
    static const char* comparisonImage(int before, int after);

    // Fills from a result dictionary ("titulo", "imagen", "nombre",
    // "descripcion", "nuevo", "antes_ataque", "antes_defensa", "antes",
    // "despues") and shows.
    void showWithType(int type, const Json& result);
    // No sharing in this edition.
    void shareInFacebook() {}

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int myType() const { return myType_; }
    const std::shared_ptr<ui::ImageView>& imgItem() const { return imgItem_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblItemName() const { return lblItemName_; }
    const std::shared_ptr<ui::TextView>& txtView() const { return txtView_; }
    const std::shared_ptr<ui::View>& viewMatch() const { return viewMatch_; }
    const std::shared_ptr<ui::View>& viewNewEquipment() const { return viewNewEquipment_; }
    const std::shared_ptr<ui::Label>& txtMatches() const { return txtMatches_; }
    const std::shared_ptr<ui::Label>& lblBefore() const { return lblBefore_; }
    const std::shared_ptr<ui::Label>& lblAfter() const { return lblAfter_; }
    const std::shared_ptr<ui::Label>& txtTotalAttack() const { return txtTotalAttack_; }
    const std::shared_ptr<ui::Label>& txtTotalDefense() const { return txtTotalDefense_; }
    const std::shared_ptr<ui::Label>& lblAttackBefore() const { return lblAttackBefore_; }
    const std::shared_ptr<ui::Label>& lblAttackAfter() const { return lblAttackAfter_; }
    const std::shared_ptr<ui::Label>& lblDefenseBefore() const { return lblDefenseBefore_; }
    const std::shared_ptr<ui::Label>& lblDefenseAfter() const { return lblDefenseAfter_; }
    const std::shared_ptr<ui::ImageView>& imgDataAttack() const { return imgDataAttack_; }
    const std::shared_ptr<ui::ImageView>& imgDataDefense() const { return imgDataDefense_; }
    const std::shared_ptr<ui::ImageView>& imgDataMatches() const { return imgDataMatches_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    static void compare(const std::shared_ptr<ui::Label>& beforeLabel, const std::shared_ptr<ui::Label>& afterLabel,
                        const std::shared_ptr<ui::ImageView>& picture, int before, int after);

    std::shared_ptr<ui::ImageView> imgItem_, imgDataAttack_, imgDataDefense_, imgDataMatches_;
    std::shared_ptr<ui::Label> lblTitle_, lblItemName_, txtMatches_, lblBefore_, lblAfter_, txtTotalAttack_,
        txtTotalDefense_, lblAttackBefore_, lblAttackAfter_, lblDefenseBefore_, lblDefenseAfter_;
    std::shared_ptr<ui::TextView> txtView_;
    std::shared_ptr<ui::View> viewMatch_, viewNewEquipment_;
    int myType_ = kTypeGeneral;
    std::string imageURL_;
};
