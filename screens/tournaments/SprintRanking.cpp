/*
 * Reads one tier record from the server and derives from its category code the tier's place on the
 * scale and its picture names. Badge names use the whole code, while halo and stroke names use the
 * first letter. Missing texts become empty strings.
 */
#include "screens/tournaments/SprintRanking.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

std::string SprintRanking::fillCode(std::string_view format, const std::string& code)
{
    // Replaces the first "%@" and leaves a format without one unchanged: "button_ranking_%@.png"
    // with "B+" gives "button_ranking_B+.png".
    const std::size_t at = format.find("%@");
    if (at == std::string_view::npos)
        return std::string(format);
    return std::string(format.substr(0, at)) + code + std::string(format.substr(at + 2));
}

SprintRanking::SprintRanking(const Json& dict)
{
    rankingCategory_ = vsm_stringForKey(dict, "categoria").value_or("");
    // An empty code is fine here: substr at position 0 of an empty string gives an empty string
    // and does not throw.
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
    // The match is exact: "B+" gives 2, "b+" gives 12. As 12 is one past the end, a caller must
    // rule it out before indexing kCategories.
    for (int k = 0; k < kCategoryCount; ++k)
        if (code == kCategories[k])
            return k;
    return kCategoryCount;
}

std::string SprintRanking::imageRankingCategoryName() const
{
    return fillCode("button_ranking_%@.png", rankingCategory_);
}

std::string SprintRanking::imageRankingCategorySelectedName() const
{
    return fillCode("button_ranking_%@_active.png", rankingCategory_);
}

// "B+" and "B" share the halo "back_ranks_B.png".
std::string SprintRanking::imageRankingHaloName() const { return fillCode("back_ranks_%@.png", rankingMainCategory_); }

// Goes by the letter alone, so "D+" also gets the shared stroke, while "B+" gets
// "stroke_ranks_B.png".
std::string SprintRanking::imageRankingBackName() const
{
    // The three lowest letters share one stroke.
    if (rankingMainCategory_ == "D" || rankingMainCategory_ == "E" || rankingMainCategory_ == "F")
        return "stroke_ranks_D_E_F.png";
    return fillCode("stroke_ranks_%@.png", rankingMainCategory_);
}

gfx::ImageRef SprintRanking::imageRankingCategory() const { return gfx::Image::named(imageRankingCategoryName()); }

gfx::ImageRef SprintRanking::imageRankingCategorySelected() const
{
    return gfx::Image::named(imageRankingCategorySelectedName());
}

gfx::ImageRef SprintRanking::imageRankingHalo() const { return gfx::Image::named(imageRankingHaloName()); }

gfx::ImageRef SprintRanking::imageRankingBack() const { return gfx::Image::named(imageRankingBackName()); }
