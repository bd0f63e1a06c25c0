/*
 * Turns star ratings into table keys and qualities into star ratings. The two getters go straight
 * to one entry through keyForStars, while whatStarIsThisQuality scans the whole table, because a
 * quality may fall between two entries' minimums.
 */
#include "screens/squad/records/StarsDictionary.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string StarsDictionary::keyForStars(double stars)
{
    char key[32];
    if (stars == std::floor(stars))
        std::snprintf(key, sizeof key, "%.00f", stars);
    else
        std::snprintf(key, sizeof key, "%.01f", stars);
    return key;
}

double StarsDictionary::whatStarIsThisQuality(int quality) const
{
    double best = 0;
    // Key order is not relied on: as text "10" sorts before "2", so the highest match is kept, not
    // the last. With minimums 40 for "2" and 55 for "2.5", quality 50 gives 2.
    for (const auto& [key, entry] : dict_.items()) {
        char* end = nullptr;
        const double stars = std::strtod(key.c_str(), &end);
        // A key that does not start with a number leaves end at its first character and is
        // skipped.
        if (end == key.c_str() || !entry.is_object())
            continue;
        if (VSMSafeAccess::vsm_intForKey(entry, "calidad_minima") <= quality && stars > best)
            best = stars;
    }
    return best;
}

int StarsDictionary::getMinimQualityForStars(double stars) const
{
    return VSMSafeAccess::vsm_intForKey(VSMSafeAccess::vsm_dictRefForKey(dict_, keyForStars(stars)), "calidad_minima");
}

double StarsDictionary::getMinimumStarsToFusionWithThisStar(double stars) const
{
    const Json& entry = VSMSafeAccess::vsm_dictRefForKey(dict_, keyForStars(stars));
    const Json& value = entry.is_object() && entry.contains("estrellas_minimas") ? entry["estrellas_minimas"] : Json();
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return std::strtod(value.get<std::string>().c_str(), nullptr);
    return 0;
}
