/*
 * Fills a message from its server record in one pass, with the yes/no keys turned into flags and
 * the markup taken out of the body. Nothing here checks the record; the safe readers deal with
 * keys that are not there.
 */
#include "screens/leagues/records/KLMessage.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMHtml.h"

#include <cstdint>

using namespace VSMSafeAccess;

namespace {

// A flag takes the integer's low byte, as every server switch does.
bool flag(const Json& dict, const char* key) { return static_cast<std::uint8_t>(vsm_intForKey(dict, key)) != 0; }

} // namespace

KLMessage::KLMessage(const Json& dict)
{
    isReaded_ = flag(dict, "leido");
    // The key means "do not delete", so the test is inverted: 1 gives false, and a record without
    // the key can be deleted.
    canBeDeleted_ = vsm_intForKey(dict, "no_borrar") == 0;
    special_ = vsm_intForKey(dict, "especial");
    myId_ = vsm_intForKey(dict, "id");
    idMessage_ = vsm_intForKey(dict, "tipo_mensaje");
    idSender_ = vsm_intForKey(dict, "id_remitente");
    sender_ = vsm_stringForKey(dict, "remitente");
    title_ = vsm_stringForKey(dict, "titulo");
    // Stripping needs a real string, so a record without "desc" leaves the body unset rather than
    // empty.
    if (auto text = vsm_stringForKey(dict, "desc"))
        description_ = VSMHtml::vsm_stringByStrippingHTML(*text);
    date_ = vsm_stringForKey(dict, "fecha");
    link_ = vsm_stringForKey(dict, "enlace");
    imageName_ = vsm_stringForKey(dict, "imagen");
    paramethers_ = vsm_arrayValueForKey(dict, "parametros");
    type_ = vsm_intForKey(dict, "tipo");
    linkType_ = vsm_intForKey(dict, "enlace_seccion");
}
