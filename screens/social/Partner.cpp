/*
 * Reads a partner record into plain fields once, at construction. The state is kept as it comes,
 * without a range check, so code that switches on it needs a default case.
 */
#include "screens/social/Partner.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

Partner::Partner(const Json& dictionary)
    : level_(vsm_intForKey(dictionary, "nivel")),
      division_(vsm_intForKey(dictionary, "division")),
      myId_(vsm_intForKey(dictionary, "id")),
      state_(vsm_intForKey(dictionary, "estado")),
      idServer_(vsm_intForKey(dictionary, "id_server")),
      name_(vsm_stringForKey(dictionary, "nombre").value_or(""))
{
}

std::string Partner::invitationIdentifier() const
{
    return std::to_string(idServer_) + ":" + std::to_string(myId_);
}
