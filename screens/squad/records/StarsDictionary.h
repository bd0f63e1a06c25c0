#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <string>

// The star ratings of footballer quality: each rating ("3", "2.5") with the
// lowest quality it takes and the lowest rating it can be fused with. Main
// thread only.
class StarsDictionary {
public:
    explicit StarsDictionary(Json dict) : dict_(dict.is_object() ? std::move(dict) : Json::object()) {}
    static std::shared_ptr<StarsDictionary> initWithDictionary(const Json& dict)
    {
        return std::make_shared<StarsDictionary>(dict);
    }

    // The highest rating whose lowest quality is at most `quality`; 0 when
    // none.
    double whatStarIsThisQuality(int quality) const;
    int getMinimQualityForStars(double stars) const;
    double getMinimumStarsToFusionWithThisStar(double stars) const;
    // The lowest quality of five stars.
    int getMaximumQuality() const { return getMinimQualityForStars(5); }

    // The key of a rating: "3" for whole ones, else "2.5".
    static std::string keyForStars(double stars);

private:
    Json dict_;
};
