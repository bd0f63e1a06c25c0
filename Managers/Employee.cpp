/*
 * Turns a server record into the fields common to all employees; derived constructors run
 * afterwards and fetch their own abilities through the shared helper. A value that is no record
 * marks cost and buy type with -1, while an incomplete record leaves the defaults.
 */
#include "Managers/Employee.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using VSMSafeAccess::vsm_dictValueForKey;
using VSMSafeAccess::vsm_intForKey;
using VSMSafeAccess::vsm_stringForKey;

Employee::Employee(const Json& dictionary)
{
    if (!dictionary.is_object()) {
        cost_ = -1;
        buyType_ = -1;
        return;
    }
    auto image = vsm_stringForKey(dictionary, "imagen");
    auto imageMini = vsm_stringForKey(dictionary, "imagen_mini");
    auto name = vsm_stringForKey(dictionary, "nombre");
    // The texts wait in locals until all three are found, so an incomplete record never leaves a
    // half-filled employee.
    if (!image || !imageMini || !name)
        return;
    imageName_ = std::move(image);
    imageMiniName_ = std::move(imageMini);
    name_ = std::move(name);
    level_ = vsm_intForKey(dictionary, "nivel");
    improvable_ = vsm_intForKey(dictionary, "mejorable") != 0;
    const Json cost = vsm_dictValueForKey(dictionary, "coste");
    cost_ = vsm_intForKey(cost, "cantidad_original");
    costOffer_ = vsm_intForKey(cost, "cantidad");
    buyType_ = vsm_intForKey(cost, "tipo");
}

Json Employee::abilities(const Json& dictionary) { return vsm_dictValueForKey(dictionary, "habilidades"); }
