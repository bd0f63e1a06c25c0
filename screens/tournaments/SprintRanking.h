#pragma once

#include "platform/base/Json.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <string>
#include <string_view>

// One category tier of a sprint round: its code, the ranking positions it
// spans and its prizes as the server sent them. Main thread only.
class SprintRanking {
public:
    // The category scale, best first.
    static constexpr const char* kCategories[] = {"A+", "A", "B+", "B", "C+", "C",
                                                  "D+", "D", "E+", "E", "F+", "F"};
    static constexpr int kCategoryCount = 12;

    SprintRanking() = default;
    explicit SprintRanking(const Json& dict);
    static std::shared_ptr<SprintRanking> initWithDictionary(const Json& dict)
    {
        return std::make_shared<SprintRanking>(dict);
    }

    // A picture name from a format with one "%@" for a category code.
    static std::string fillCode(std::string_view format, const std::string& code);
    // A code's place on the scale (0 best); kCategoryCount for a code off it.
    static int orderOfCategory(const std::string& code);

    bool selected() const { return selected_; }
    void setSelected(bool on) { selected_ = on; }
    bool yourPosition() const { return yourPosition_; }
    void setYourPosition(bool on) { yourPosition_ = on; }
    // The code's first character ("B" for "B+"); empty for an empty code.
    const std::string& rankingMainCategory() const { return rankingMainCategory_; }
    const std::string& rankingCategory() const { return rankingCategory_; }
    int rankingPosInitial() const { return rankingPosInitial_; }
    int rankingPosEnd() const { return rankingPosEnd_; }
    // The server's text of the positions ("posiciones").
    const std::string& rankingDescription() const { return rankingDescription_; }
    int order() const { return orderOfCategory(rankingCategory_); }
    // The prize records, each as received (non-records left out).
    const Json& rewards() const { return rewards_; }

    // Picture names of the tier: badge, selected badge, halo and stroke.
    std::string imageRankingCategoryName() const;
    std::string imageRankingCategorySelectedName() const;
    std::string imageRankingHaloName() const;
    std::string imageRankingBackName() const;
    gfx::ImageRef imageRankingCategory() const;
    gfx::ImageRef imageRankingCategorySelected() const;
    gfx::ImageRef imageRankingHalo() const;
    gfx::ImageRef imageRankingBack() const;

private:
    bool selected_ = false;
    bool yourPosition_ = false;
    std::string rankingMainCategory_;
    std::string rankingCategory_;
    int rankingPosInitial_ = 0;
    int rankingPosEnd_ = 0;
    std::string rankingDescription_;
    Json rewards_ = Json::array();
};
