#include "screens/tournaments/SprintRanking.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

SprintRanking::SprintRanking(const Json& dict)
{
    rankingCategory_ = vsm_stringForKey(dict, "categoria").value_or("");
    rankingMainCategory_ = rankingCategory_.substr(0, 1);
    rankingPosInitial_ = vsm_intForKey(dict, "posicion_inicio");
    rankingPosEnd_ = vsm_intForKey(dict, "posicion_fin");
    rankingDescription_ = vsm_stringForKey(dict, "posiciones").value_or("");
    for (const Json& prize : vsm_arrayValueForKey(dict, "premios"))
        if (prize.is_object())
            rewards_.push_back(prize);
}

int SprintRanking::orderOfCategory(const std::string& code)
{
    for (int k = 0; k < kCategoryCount; ++k)
        if (code == kCategories[k])
            return k;
    return kCategoryCount;
}

std::string SprintRanking::imageRankingCategoryName() const { return "button_ranking_" + rankingCategory_ + ".png"; }

std::string SprintRanking::imageRankingCategorySelectedName() const
{
    return "button_ranking_" + rankingCategory_ + "_active.png";
}

std::string SprintRanking::imageRankingHaloName() const { return "back_ranks_" + rankingMainCategory_ + ".png"; }

std::string SprintRanking::imageRankingBackName() const
{
    // The three lowest letters share one stroke.
    if (rankingMainCategory_ == "D" || rankingMainCategory_ == "E" || rankingMainCategory_ == "F")
        return "stroke_ranks_D_E_F.png";
    return "stroke_ranks_" + rankingMainCategory_ + ".png";
}

gfx::ImageRef SprintRanking::imageRankingCategory() const { return gfx::Image::named(imageRankingCategoryName()); }

gfx::ImageRef SprintRanking::imageRankingCategorySelected() const
{
    return gfx::Image::named(imageRankingCategorySelectedName());
}

gfx::ImageRef SprintRanking::imageRankingHalo() const { return gfx::Image::named(imageRankingHaloName()); }

gfx::ImageRef SprintRanking::imageRankingBack() const { return gfx::Image::named(imageRankingBackName()); }
