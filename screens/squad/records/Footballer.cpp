#include "screens/squad/records/Footballer.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/RealTeam.h"
#include "platform/base/RunLoop.h"

#include <stdexcept>
#include <utility>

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
    // The plain numbers, by key.
    static constexpr std::pair<const char*, int Footballer::*> kNumbers[] = {
        {"id_jugador", &Footballer::idFootballer_},
        {"id", &Footballer::idUserFootballer_},
        {"id_equipo_real", &Footballer::idTeam_},
        {"id_equipo", &Footballer::idUserTeam_},
        {"nuevo_ataque", &Footballer::newAttack_},
        {"nueva_defensa", &Footballer::newDefense_},
        {"ataque_ptos", &Footballer::attackPtos_},
        {"ataque_nivel", &Footballer::attackLevel_},
        {"ataque_ef", &Footballer::attackEf_},
        {"ataque_vg", &Footballer::attackVg_},
        {"new_ataque_nivel", &Footballer::newAttackLevel_},
        {"defensa_ptos", &Footballer::defensePtos_},
        {"defensa_nivel", &Footballer::defenseLevel_},
        {"defensa_ef", &Footballer::defenseEf_},
        {"defensa_vg", &Footballer::defenseVg_},
        {"new_defensa_nivel", &Footballer::newDefenseLevel_},
        {"ataque_anterior", &Footballer::attackBeforePoints_},
        {"defensa_anterior", &Footballer::defenseBeforePoints_},
        {"ef", &Footballer::muscle_},
        {"posicion", &Footballer::position_},
        {"id_pos_campo", &Footballer::positionInField_},
        {"nuevo_rango", &Footballer::newRange_},
        {"pct_nivel", &Footballer::lvlPct_},
        {"pct_nivel_mejora", &Footballer::newLvlPct_},
        {"sueldo", &Footballer::salary_},
        {"clausula", &Footballer::clause_},
        {"precio_venta", &Footballer::price_},
        {"escudos_valor", &Footballer::starsDust_},
        {"calidad", &Footballer::quality_},
        {"peso", &Footballer::weigh_},
        {"inicio_entrenamiento", &Footballer::startTraining_},
        {"countdown_entrenamiento", &Footballer::countDownTraining_},
        {"countdown_mejora", &Footballer::countDownImproving_},
    };
    for (const auto& [key, member] : kNumbers)
        (*f).*member = vsm_intForKey(dict, key);

    // The observed values.
    f->attack_.set(vsm_intForKey(dict, "ataque"));
    f->defense_.set(vsm_intForKey(dict, "defensa"));
    f->playing_.set(vsm_intForKey(dict, "convocado"));
    f->level_.set(atLeastOne(vsm_intForKey(dict, "nivel")));
    f->range_.set(atLeastOne(vsm_intForKey(dict, "rango")));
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
