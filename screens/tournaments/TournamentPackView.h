#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/Json.h"

#include <memory>
#include <string>
#include <vector>

class TournamentsViewControllerCore;

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
} // namespace ui

// One pack as a page of the pack screen: its name, its picture (the locked
// one while locked; it opens the pack all the same), the new mark, one small
// cup per tournament and the count of cups won. The picture opens the pack's
// tournament list; a cup opens it on that tournament's page. Main thread only.
class TournamentPackView : public VSMItemScrollView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TournamentPackView";
    static constexpr const char* kPackUserInfo = "pack";
    static constexpr const char* kPackLockedUserInfo = "pack_locked";

    static std::shared_ptr<TournamentPackView> make();

    void fillWithPackDictionary(const Json& pack, const std::shared_ptr<TournamentsViewControllerCore>& caller);
    void enterTournamentPackTapped();
    void enterTournamentPackTappedFromTrophy(ui::Control& sender);
    void fillStaticTexts() {}

    const Json& packData() const { return packData_; }
    // The pack's id as the server takes it back ("id_pack").
    std::string packId() const;
    // The cup picture of each slot ("" for a slot left empty).
    const std::vector<std::string>& trophyImageNames() const { return trophyImageNames_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::Label>& lblLvl() const { return lblLvl_; }
    const std::shared_ptr<ui::Button>& btnImgPack() const { return btnImgPack_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayTrophiesImg() const { return arrayTrophiesImg_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayTrophiesBtn() const { return arrayTrophiesBtn_; }
    const std::shared_ptr<ui::ImageView>& imgNew() const { return imgNew_; }
    const std::shared_ptr<ui::Label>& lblTropiesGotten() const { return lblTropiesGotten_; }

private:
    void fillTrophies();

    std::shared_ptr<ui::Label> lblLvl_;
    std::shared_ptr<ui::Button> btnImgPack_;
    Json packData_ = Json::object();
    std::weak_ptr<TournamentsViewControllerCore> caller_;
    std::vector<std::shared_ptr<ui::ImageView>> arrayTrophiesImg_;
    std::vector<std::shared_ptr<ui::Button>> arrayTrophiesBtn_;
    std::shared_ptr<ui::ImageView> imgNew_;
    std::shared_ptr<ui::Label> lblTropiesGotten_;
    std::vector<std::string> trophyImageNames_;
};
