#include "Managers/Employee.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <utility>

Employee::Employee(Json dictionary)
    : dictionary_(std::move(dictionary)),
      imageName_(VSMSafeAccess::vsm_stringForKey(dictionary_, "imagen").value_or(""))
{
}
