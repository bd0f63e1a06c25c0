/*
 * Turns a server record into one side of a match, with its squad and equipment, and answers
 * questions about its identity and starters. The constructor reads the plain values first, because
 * the club id and content bases are then handed on to the footballers and items. The starters stay
 * as the received text and are parsed again at each hasTitular call.
 */
#include "screens/leagues/records/Rival.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/UserManager.h"

#include <string_view>

using namespace VSMSafeAccess;

Rival::Rival() : name_(""), finalTitulars_(""), jugadoIdaVuelta_("") {}

Rival::Rival(const Json& dict, int type)
{
    myId_ = vsm_intForKey(dict, "id");
    name_ = vsm_stringForKey(dict, "nombre");
    level_ = vsm_intForKey(dict, "nivel");
    budget_ = vsm_intForKey(dict, "presupuesto");
    attack_ = vsm_intForKey(dict, "ataque");
    defense_ = vsm_intForKey(dict, "defensa");
    idTeam_ = vsm_intForKey(dict, "id_equipo");
    cdnBase_ = vsm_stringForKey(dict, "cdn_equipo");
    cdnBaseCustom_ = vsm_stringForKey(dict, "cdn_equipo_personalizadas");
    goals_ = vsm_intForKey(dict, "goles");
    returnGoals_ = vsm_intForKey(dict, "goles_vuelta");
    finalTitulars_ = vsm_stringForKey(dict, "titulares");
    jugadoIdaVuelta_ = vsm_stringForKey(dict, "jugado");
    position_ = vsm_intForKey(dict, "posicion");

    const Json squad = vsm_dictValueForKey(dict, "plantilla");
    if (squad.is_object()) {
        listFootballers_ = FootballersList::initWithFootballersDictionary(
            squad, type, FootballersList::kOrderByPlace, Footballer::Reminders::Never);
        // The footballers take the club and content base from the side, so idTeam_ and cdnBase_
        // must already be read at this point.
        for (const auto& footballer : listFootballers_->allFootballers()) {
            footballer->setIdUserTeam(idTeam_);
            footballer->setCdnBase(cdnBase_);
        }
    }

    const Json equipment = vsm_arrayValueForKey(dict, "equipamientos");
    if (equipment.is_array()) {
        // Creates the list before reading entries, so a side that sent an empty list has an empty
        // one, distinct from a side that sent none.
        equipments_.emplace();
        for (const Json& entry : equipment) {
            // Only records are items.
            if (!entry.is_object())
                continue;
            auto item = ShopItem::initWithDictionary(entry, ShopItem::kTypeEquipment);
            // Items whose image name contains "personalizada." load from the custom base, the rest
            // from the common one. An item without an image name takes the common base.
            const bool perClub = item->imageName() && item->imageName()->find("personalizada.") != std::string::npos;
            item->setCdnBase(perClub ? cdnBaseCustom_ : cdnBase_);
            equipments_->push_back(std::move(item));
        }
    }
}

Rival::~Rival() = default;

std::shared_ptr<Rival> Rival::initWithDictionary(const Json& dict, int type)
{
    return std::make_shared<Rival>(dict, type);
}

bool Rival::isTheUser() const
{
    const auto& userId = UserManager::sharedManager().userId();
    // Compares as text, since the session holds the id as a string; with nobody logged in the
    // answer is false.
    return userId && *userId == std::to_string(myId_);
}

bool Rival::hasTitular(int idUserFootballer) const
{
    if (!finalTitulars_)
        return false;
    // A view into finalTitulars_, which this method does not change, so cutting elements off the
    // front copies no text.
    std::string_view rest = *finalTitulars_;
    while (true) {
        const std::size_t comma = rest.find(',');
        // With no comma left, find gives npos and substr takes all the rest, so the last element
        // needs no special case. For "12:1,7:3" the first pass reads card 12 and the second card
        // 7.
        const std::string_view element = rest.substr(0, comma);
        const std::string_view card = element.substr(0, element.find(':'));
        // Compares whole integers, so card 1 is not found inside "12:1".
        if (vsm_intValue(Json(std::string(card))) == idUserFootballer)
            return true;
        if (comma == std::string_view::npos)
            return false;
        rest.remove_prefix(comma + 1);
    }
}
