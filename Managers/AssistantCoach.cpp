/*
 * Builds the coach from a server record: the base constructor reads the fields common to
 * employees, then this one adds three limits from the nested abilities.
 */
#include "Managers/AssistantCoach.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using VSMSafeAccess::vsm_intForKey;

AssistantCoach::AssistantCoach(const Json& dictionary) : Employee(dictionary)
{
    setType(kTypeAssistantCoach);
    const Json skills = abilities(dictionary);
    trainingGaps_ = vsm_intForKey(skills, "huecos_entrenamiento");
    improvementGaps_ = vsm_intForKey(skills, "huecos_mejora");
    maxImprovementLevel_ = vsm_intForKey(skills, "max_nivel_mejora");
}
