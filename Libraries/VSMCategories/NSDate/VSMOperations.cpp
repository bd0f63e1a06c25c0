#include "Libraries/VSMCategories/NSDate/VSMOperations.h"

#include "platform/base/Formatting.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace VSMOperations {

// The day component of the calendar difference: whole days counted from the
// first date without passing the second (23:00 to 01:00 the next day is 0),
// so a day shortened or lengthened by a clock change still counts as one.
int vsm_numberOfDaysBetween(double first, double second)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString zone = icu::UnicodeString::fromUTF8(base::format::systemTimeZone());
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(zone), status);
    if (U_FAILURE(status))
        return 0;
    calendar.setTime(first * 1000.0, status);
    int days = calendar.fieldDifference(second * 1000.0, UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

} // namespace VSMOperations
