#include "Managers/KLFacebookPublication.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

KLFacebookPublication KLFacebookPublication::initWithDictionary(const Json& entry)
{
    KLFacebookPublication publication;
    publication.imageName_ = vsm_stringForKey(entry, "imagen");
    publication.message_ = vsm_stringForKey(entry, "mensaje");
    publication.title_ = vsm_stringForKey(entry, "titulo");
    publication.concept_ = vsm_stringForKey(entry, "concepto");
    publication.description_ = vsm_stringForKey(entry, "descripcion");
    publication.type_ = vsm_intForKey(entry, "tipo");
    return publication;
}
