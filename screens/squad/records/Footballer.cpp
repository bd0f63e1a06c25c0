#include "screens/squad/records/Footballer.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/RealTeam.h"
#include "platform/base/RunLoop.h"

#include <stdexcept>

using namespace VSMSafeAccess;

namespace {

// Level and range are at least 1.
int atLeastOne(int value) { return value <= 0 ? 1 : value; }

} // namespace

std::shared_ptr<Footballer> Footballer::makeFootballerWithDictionary(const Json& dict, int type)
{
    auto f = std::make_shared<Footballer>();
    f->type_ = type;
    f->name_ = vsm_stringForKey(dict, "nombre");
    f->lastResults_ = vsm_stringForKey(dict, "resultado");
    f->category_ = vsm_stringForKey(dict, "categoria");
    f->idFootballer_ = vsm_intForKey(dict, "id_jugador");
    f->idUserFootballer_ = vsm_intForKey(dict, "id");
    f->idTeam_ = vsm_intForKey(dict, "id_equipo_real");
    f->idUserTeam_ = vsm_intForKey(dict, "id_equipo");
    f->attack_.set(vsm_intForKey(dict, "ataque"));
    f->defense_.set(vsm_intForKey(dict, "defensa"));
    f->newAttack_ = vsm_intForKey(dict, "nuevo_ataque");
    f->newDefense_ = vsm_intForKey(dict, "nueva_defensa");
    f->attackPtos_ = vsm_intForKey(dict, "ataque_ptos");
    f->attackLevel_ = vsm_intForKey(dict, "ataque_nivel");
    f->attackEf_ = vsm_intForKey(dict, "ataque_ef");
    f->attackVg_ = vsm_intForKey(dict, "ataque_vg");
    f->newAttackLevel_ = vsm_intForKey(dict, "new_ataque_nivel");
    f->defensePtos_ = vsm_intForKey(dict, "defensa_ptos");
    f->defenseLevel_ = vsm_intForKey(dict, "defensa_nivel");
    f->defenseEf_ = vsm_intForKey(dict, "defensa_ef");
    f->defenseVg_ = vsm_intForKey(dict, "defensa_vg");
    f->newDefenseLevel_ = vsm_intForKey(dict, "new_defensa_nivel");
    f->attackBeforePoints_ = vsm_intForKey(dict, "ataque_anterior");
    f->defenseBeforePoints_ = vsm_intForKey(dict, "defensa_anterior");
    f->muscle_ = vsm_intForKey(dict, "ef");
    f->position_ = vsm_intForKey(dict, "posicion");
    f->playing_.set(vsm_intForKey(dict, "convocado"));
    f->positionInField_ = vsm_intForKey(dict, "id_pos_campo");
    f->level_.set(atLeastOne(vsm_intForKey(dict, "nivel")));
    f->range_.set(atLeastOne(vsm_intForKey(dict, "rango")));
    f->newRange_ = vsm_intForKey(dict, "nuevo_rango");
    f->lvlPct_ = vsm_intForKey(dict, "pct_nivel");
    f->newLvlPct_ = vsm_intForKey(dict, "pct_nivel_mejora");
    f->salary_ = vsm_intForKey(dict, "sueldo");
    f->clause_ = vsm_intForKey(dict, "clausula");
    f->price_ = vsm_intForKey(dict, "precio_venta");
    f->starsDust_ = vsm_intForKey(dict, "escudos_valor");
    f->quality_ = vsm_intForKey(dict, "calidad");
    f->weigh_ = vsm_intForKey(dict, "peso");
    f->startTraining_ = vsm_intForKey(dict, "inicio_entrenamiento");
    f->countDownTraining_ = vsm_intForKey(dict, "countdown_entrenamiento");
    f->countDownImproving_ = vsm_intForKey(dict, "countdown_mejora");
    f->arrayPuntos_ = vsm_arrayValueForKey(dict, "info_partido");
    f->dateReadedFromDatabase_ = base::now();
    // The own squad's local notifications (improvement and training done)
    // are scheduled by the squad subsystem, which comes with the notification
    // scheduler.
    return f;
}

int Footballer::trainingTimeSinceNow() const
{
    // Whole seconds, truncated toward zero.
    return int(base::now() - dateReadedFromDatabase_);
}

int Footballer::trainingTime() const { return countDownTraining_ - trainingTimeSinceNow(); }

int Footballer::improveingTime() const { return countDownImproving_ - trainingTimeSinceNow(); }

gfx::ImageRef Footballer::getDefaultFaceImage() const { return gfx::Image::named(getDefaultFaceImageName()); }

gfx::ImageRef Footballer::getDefaultShirtImage() const { return gfx::Image::named(getDefaultShirtImageName()); }

bool Footballer::isCoorporativeWithTeam(int idTeam) const
{
    // Invented clubs of the multi-club edition are the game's own.
    if (idUserTeam_ >= 10000)
        return true;
    auto team = AppConfigManager::sharedManager().getRealTeamWithId(idTeam);
    return team && team->isCoorporative();
}

bool Footballer::isCoorporative() const
{
    auto team = AppConfigManager::sharedManager().getRealTeamWithId(idTeam_);
    return team && team->isCoorporative();
}

std::string Footballer::imageURL(const std::string& imageName) const
{
    // A rival's own content base comes before the device prefix as it is.
    if ((type_ == kTypeRival || type_ == kTypeOtherManager) && cdnBase_)
        return *cdnBase_ + AppConfigManager::getDeviceImageBaseName() + imageName;
    return AppConfigManager::CDNBaseURLWithImageName(imageName).value_or("");
}

std::string Footballer::getFaceImageURL() const { return imageURL("r_" + std::to_string(idFootballer_) + ".png"); }

bool Footballer::canLoadShirtImage() const
{
    return idTeam_ != -1 && position_ >= 0 && position_ <= 4 && type_ >= 0 && type_ <= 3;
}

std::string Footballer::getShirtImageURL() const
{
    if (idTeam_ == -1)
        throw std::logic_error("Intentando cargar imagen de la camiseta de un jugador que no tiene id de equipo");
    if (position_ < 0 || position_ > 4)
        throw std::logic_error(
            "Intentando cargar imagen de la camiseta de un jugador que no tiene una posicion correcta");
    if (type_ < 0 || type_ > 3)
        throw std::logic_error("Intentando cargar la camiseta de un jugador con un tipo invalido");

    const int masterTeam = AppConfigManager::sharedManager().idMasterTeam();
    int number = idUserTeam_;
    int flagTeam = idUserTeam_;
    if (type_ == kTypeOwnSquad)
        number = masterTeam;
    else if (type_ == kTypeRealTeam)
        number = flagTeam = idTeam_;

    const std::string suffix = isCoorporativeWithTeam(flagTeam) ? "" : "_fake";
    std::string prefix = isKeeper() ? "oficial_pt_" : "oficial_";
    if (type_ == kTypeRival && !isKeeper() && idUserTeam_ == masterTeam)
        prefix = "oficial2_";
    return imageURL(prefix + std::to_string(number) + suffix + ".png");
}
