/*
 * Builds footballer records from JSON, keeps their time-dependent values up to date and names
 * their pictures. Countdowns and fitness are stored as read, together with the moment of reading,
 * and the current figures are derived from the time gone since; nothing ticks by itself, so
 * callers must ask for the recalculations. Records of the manager's own squad can also schedule or
 * cancel local reminders as they are made. Each record enters a shared registry on construction
 * and leaves it on destruction, which lets one pair of system notifications drop the pictures of
 * them all.
 */
#include "screens/squad/records/Footballer.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/RealTeam.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"
#include "platform/base/Subscription.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace VSMSafeAccess;

namespace {

// Level and range are at least 1.
int atLeastOne(int value) { return value <= 0 ? 1 : value; }

// The living records. One observer of the memory warning and of entering the
// background serves them all, installed while any record lives: a squad of
// hundreds of cards does not make hundreds of observers.
class LivingFootballers {
public:
    static LivingFootballers& shared()
    {
        static LivingFootballers* living = new LivingFootballers; // records may outlive statics at exit
        return *living;
    }

    void add(Footballer* footballer)
    {
        // Tested before the insert: afterwards the set is never empty and the observers would not
        // be installed.
        if (records_.empty())
            observe();
        records_.insert(footballer);
    }

    void remove(Footballer* footballer)
    {
        records_.erase(footballer);
        // The last record to go takes the subscriptions with it; the next add installs them again.
        if (records_.empty())
            subscriptions_.clear();
    }

    void cleanAll()
    {
        // cleanImages must not create or destroy a record, since that would change the set while
        // this loop walks it.
        for (Footballer* footballer : records_)
            footballer->cleanImages();
    }

private:
    void observe()
    {
        auto& center = base::NotificationCenter::defaultCenter();
        for (const std::string* name :
             {&ui::kApplicationDidReceiveMemoryWarningNotification, &ui::kApplicationDidEnterBackgroundNotification})
            subscriptions_.push_back(
                center.observe(*name, [](const base::Notification&) { Footballer::cleanAllImages(); }));
    }

    // Plain pointers that own nothing. They stay valid because the destructor of Footballer
    // removes its own entry.
    std::unordered_set<Footballer*> records_;
    std::vector<base::Subscription> subscriptions_;
};

// The fitness factor of the fitness parts.
float fitnessFactor(int muscle)
{
    // Each bound belongs to the band above it: 29 gives -0.1, 30 and 59 give 0, 60 and 94 give
    // 0.1, and 95 gives 0.2.
    if (muscle < 30)
        return -0.1f;
    if (muscle < 60)
        return 0.0f;
    if (muscle < 95)
        return 0.1f;
    return 0.2f;
}

// factor × (points + level), in single precision, halves away from zero.
int fitnessPart(float factor, int points, int level)
{
    // The sum is made in 64 bits so that two large ints do not overflow. With factor 0.1, 62
    // points and level 13, the product is 7.5 and rounds to 8; with factor -0.1 it rounds to -8.
    const float product = factor * static_cast<float>(std::int64_t{points} + level);
    return base::saturatingInt(static_cast<double>(std::round(product)));
}

int sum(std::initializer_list<int> parts)
{
    // Added up in 64 bits and narrowed once at the end, so a total beyond int is held at its limit
    // and does not wrap.
    std::int64_t total = 0;
    for (int part : parts)
        total += part;
    return base::saturatingInt(total);
}

} // namespace

Footballer::Footballer() { LivingFootballers::shared().add(this); }

Footballer::~Footballer() { LivingFootballers::shared().remove(this); }

void Footballer::cleanAllImages() { LivingFootballers::shared().cleanAll(); }

void Footballer::cleanImages()
{
    imgFace_.reset();
    imgShirt_.reset();
    // Forgotten along with the pictures, so an earlier failure does not outlast the cleaning.
    imageFailed_ = false;
}

std::shared_ptr<Footballer> Footballer::makeFootballerWithDictionary(const Json& dict, int type, Reminders reminders)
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
    // Each row pairs a key with the int member it fills, so another plain number needs only a new
    // row. Values with a minimum or observers are set separately below.
    for (const auto& [key, member] : kNumbers)
        (*f).*member = vsm_intForKey(dict, key);

    // The observed values.
    f->attack_.set(vsm_intForKey(dict, "ataque"));
    f->defense_.set(vsm_intForKey(dict, "defensa"));
    f->playing_.set(vsm_intForKey(dict, "convocado"));
    f->level_.set(atLeastOne(vsm_intForKey(dict, "nivel")));
    f->range_.set(atLeastOne(vsm_intForKey(dict, "rango")));
    // The fitness as read is kept apart because calculateEfAttackAndDefense overwrites muscle_ and
    // must start from this value each time.
    f->muscleRead_ = f->muscle_;
    f->arrayPuntos_ = vsm_arrayValueForKey(dict, "info_partido");
    // Both countdowns and the fitness gain are counted from this moment.
    f->dateReadedFromDatabase_ = base::now();
    // Comes last because the reminders use the card's id, name, level and countdowns, which must
    // be filled by now.
    if (type == kTypeOwnSquad && reminders == Reminders::ByType)
        f->registerLocalNotificationWithFootballer();
    return f;
}

// Brings the card's two reminders into line with its countdowns: one second or more schedules a
// reminder, anything less cancels it. The type strings hold idUserFootballer_, so cards with
// different ids do not cancel each other's reminders. Fire dates count from the moment of this
// call, so it belongs right after the reading.
void Footballer::registerLocalNotificationWithFootballer()
{
    const std::string card = std::to_string(idUserFootballer_);
    const std::string improvement = "improvement_notification_" + card;
    const std::string training = "training_notification_" + card;
    const std::string name = name_.value_or("");
    const double now = base::now();

    if (countDownImproving_ >= 1) {
        LocalNotificationRequest request;
        request.fireDate = now + countDownImproving_;
        // The text names the level about to be reached: a card at level 4 is announced with 5. The
        // sum is made in 64 bits so that the largest int does not overflow.
        request.text = I18nManager::getTextWithSection(
            "notif_push", "mejora_ok",
            std::vector<std::string>{"&PARAM1&", name, "&PARAM2&", std::to_string(std::int64_t{level()} + 1)});
        request.action = I18nManager::getTextWithSection("comun", "ver");
        request.userInfo = Json{{"type", improvement}};
        LocalNotificationScheduler::shared().scheduleNotificationOn(request);
    } else {
        // Withdraws a reminder that an earlier reading may have left, now that no improvement is
        // running.
        LocalNotificationScheduler::shared().cancelLocalNotificationWithType(improvement);
    }

    if (countDownTraining_ >= 1) {
        LocalNotificationRequest request;
        request.fireDate = now + countDownTraining_;
        // The text's one placeholder is the name.
        request.text = I18nManager::getTextWithSection("notif_push", "entrenamiento_ok",
                                                       std::vector<std::string>{"&PARAM1&", name});
        request.action = I18nManager::getTextWithSection("comun", "ver");
        request.userInfo = Json{{"type", training}};
        LocalNotificationScheduler::shared().scheduleNotificationOn(request);
    } else {
        LocalNotificationScheduler::shared().cancelLocalNotificationWithType(training);
    }
}

int Footballer::trainingTimeSinceNow() const
{
    // Whole seconds, truncated toward zero.
    return base::saturatingInt(base::now() - dateReadedFromDatabase_);
}

int Footballer::trainingTime() const
{
    // Falls below 0 once the training is over. A countdown of 600 read 90.7 seconds ago leaves
    // 510.
    return base::saturatingInt(std::int64_t{countDownTraining_} - trainingTimeSinceNow());
}

int Footballer::improveingTime() const
{
    return base::saturatingInt(std::int64_t{countDownImproving_} - trainingTimeSinceNow());
}

// Recomputes fitness from the time since reading, then the attack and defense that depend on it.
// It may be called repeatedly, because it starts from muscleRead_ and not from its own last
// result, which would count the same minutes twice.
void Footballer::calculateEfAttackAndDefense()
{
    // Only full minutes count: 330 seconds are 5 minutes, so a fitness of 50 at speed 2 becomes
    // 60, which moves the factor from 0 to 0.1.
    const std::int64_t minutes = trainingTimeSinceNow() / 60;
    const std::int64_t speed =
        base::saturatingInt(static_cast<double>(AppConfigManager::sharedManager().config_velocidad_entrenamiento()));
    muscle_ = base::saturatingInt(std::min<std::int64_t>(100, muscleRead_ + speed * minutes));

    const float factor = fitnessFactor(muscle_);
    // The factor works on points plus level only; the attackVg_ part is added unscaled. Points 62,
    // level 13, factor 0.1 and attackVg_ 3 give 62 + 13 + 8 + 3 = 86.
    attackEf_ = fitnessPart(factor, attackPtos_, attackLevel_);
    defenseEf_ = fitnessPart(factor, defensePtos_, defenseLevel_);
    setAttack(sum({attackPtos_, attackLevel_, attackEf_, attackVg_}));
    setDefense(sum({defensePtos_, defenseLevel_, defenseEf_, defenseVg_}));
}

void Footballer::calculateImprovement()
{
    // Does nothing while time is left. A countdown of 0 also passes, and each call that passes
    // adds a level, so call this once, and only for a card whose improvement has run out.
    if (improveingTime() > 0)
        return;
    setAttack(newAttack_);
    setDefense(newDefense_);
    attackLevel_ = newAttackLevel_;
    defenseLevel_ = newDefenseLevel_;
    setLevel(sum({level(), 1}));
    setRange(newRange_);
    setPlaying(0);
}

gfx::ImageRef Footballer::getDefaultFaceImage() const { return gfx::Image::named(getDefaultFaceImageName()); }

gfx::ImageRef Footballer::getDefaultShirtImage() const { return gfx::Image::named(getDefaultShirtImageName()); }

// The first test looks at the record's own idUserTeam_, whatever idTeam is asked about. Otherwise
// a team that is not found counts as not cooperating.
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
    // Also reached by a rival without a content base of its own. When no address can be made the
    // result is an empty string, so callers must be ready for one.
    return AppConfigManager::CDNBaseURLWithImageName(imageName).value_or("");
}

std::string Footballer::getFaceImageURL() const { return imageURL("r_" + std::to_string(idFootballer_) + ".png"); }

// Passes exactly when getShirtImageURL would not throw, so ask this first and keep the two sets of
// conditions in step.
bool Footballer::canLoadShirtImage() const
{
    return idTeam_ != -1 && position_ >= 0 && position_ <= 4 && type_ >= 0 && type_ <= 3;
}

// Builds the shirt's file name from the record's type, position and clubs. A missing team, or a
// position or type outside its range, throws std::logic_error.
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
    // The number goes into the file name, while flagTeam only decides the "_fake" ending. For the
    // own squad they can differ: the number is the master team, but the ending still follows
    // idUserTeam_.
    int number = idUserTeam_;
    int flagTeam = idUserTeam_;
    if (type_ == kTypeOwnSquad)
        number = masterTeam;
    else if (type_ == kTypeRealTeam)
        number = flagTeam = idTeam_;

    const std::string suffix = isCoorporativeWithTeam(flagTeam) ? "" : "_fake";
    std::string prefix = isKeeper() ? "oficial_pt_" : "oficial_";
    // An outfield rival of the same club as the manager gets the second shirt, so the two sides do
    // not look alike. With master team 12, cooperating, that is "oficial2_12.png", while the
    // rival's keeper keeps "oficial_pt_12.png".
    if (type_ == kTypeRival && !isKeeper() && idUserTeam_ == masterTeam)
        prefix = "oficial2_";
    return imageURL(prefix + std::to_string(number) + suffix + ".png");
}
