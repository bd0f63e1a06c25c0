#pragma once

#include "platform/base/Json.h"
#include "platform/base/Observable.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <optional>
#include <string>

// One card of a squad: a real player owned by a manager (or offered by the
// market, or shown as a prize). The server computes every value; the record
// reads one footballer dictionary of an answer through the null-safe readers
// and measures its countdowns from the moment it was read. "attack",
// "defense", "level", "range" and "playing" are observable (every set tells).
// Every living record drops its pictures on a memory warning and when the
// application enters the background. Main thread only.
class Footballer : public base::ObservableObject {
public:
    // Whether building a record of the own squad (type 0) schedules or
    // cancels its improvement and training reminders. Match and fixture
    // records read sides with type 0 only to choose the kits: their
    // footballers never touch the reminders.
    enum class Reminders { ByType, Never };

    // Record types.
    static constexpr int kTypeOwnSquad = 0;
    static constexpr int kTypeRival = 1;
    static constexpr int kTypeRealTeam = 2;
    static constexpr int kTypeOtherManager = 3;
    // Positions.
    static constexpr int kPositionKeeper = 1;

    // A record as plain init leaves it (see the initial values below).
    Footballer();
    ~Footballer();

    // A new record of `type` from a server footballer dictionary; anything
    // that is not a dictionary reads as an empty one. A record of the own
    // squad registers its reminders (unless told never to).
    static std::shared_ptr<Footballer> makeFootballerWithDictionary(const Json& dict, int type,
                                                                    Reminders reminders = Reminders::ByType);

    // Schedules the improvement and training reminders of this card (fired
    // when the countdown ends, replacing a pending one of the same card), or
    // cancels the one whose countdown is not running.
    void registerLocalNotificationWithFootballer();

    // Fitness gained in training since the record was read: the fitness
    // read plus the configured speed (whole points) per whole minute, at
    // most 100; the fitness parts and totals of attack and defence follow.
    // Always measured from the fitness as read, so calling it again gives
    // the same figures until another minute has passed.
    void calculateEfAttackAndDefense();
    // Once the improvement countdown has ended: the improved values, one
    // level more, and free again. Otherwise nothing changes.
    void calculateImprovement();

    // Drops the pictures and the failed-download mark.
    void cleanImages();
    // Drops the pictures of every living record.
    static void cleanAllImages();

    // ---- read from the dictionary
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    const std::optional<std::string>& lastResults() const { return lastResults_; }
    const std::optional<std::string>& category() const { return category_; }
    int idFootballer() const { return idFootballer_; }
    int idUserFootballer() const { return idUserFootballer_; }
    int idTeam() const { return idTeam_; }
    int idUserTeam() const { return idUserTeam_; }
    void setIdUserTeam(int id) { idUserTeam_ = id; }
    int attack() const { return attack_.get(); }
    void setAttack(int value) { attack_.set(value); }
    int defense() const { return defense_.get(); }
    void setDefense(int value) { defense_.set(value); }
    int newAttack() const { return newAttack_; }
    int newDefense() const { return newDefense_; }
    int attackPtos() const { return attackPtos_; }
    int attackLevel() const { return attackLevel_; }
    int attackEf() const { return attackEf_; }
    int attackVg() const { return attackVg_; }
    int newAttackLevel() const { return newAttackLevel_; }
    int defensePtos() const { return defensePtos_; }
    int defenseLevel() const { return defenseLevel_; }
    int defenseEf() const { return defenseEf_; }
    int defenseVg() const { return defenseVg_; }
    int newDefenseLevel() const { return newDefenseLevel_; }
    int attackBeforePoints() const { return attackBeforePoints_; }
    int defenseBeforePoints() const { return defenseBeforePoints_; }
    int muscle() const { return muscle_; }
    void setMuscle(int value) { muscle_ = value; }
    // The fitness as the server sent it.
    int muscleRead() const { return muscleRead_; }
    int position() const { return position_; }
    int playing() const { return playing_.get(); }
    void setPlaying(int value) { playing_.set(value); }
    int positionInField() const { return positionInField_; }
    void setPositionInField(int value) { positionInField_ = value; }
    int level() const { return level_.get(); }
    void setLevel(int value) { level_.set(value); }
    int range() const { return range_.get(); }
    void setRange(int value) { range_.set(value); }
    int newRange() const { return newRange_; }
    int lvlPct() const { return lvlPct_; }
    int newLvlPct() const { return newLvlPct_; }
    int salary() const { return salary_; }
    int clause() const { return clause_; }
    int price() const { return price_; }
    int starsDust() const { return starsDust_; }
    int quality() const { return quality_; }
    int weigh() const { return weigh_; }
    int startTraining() const { return startTraining_; }
    int countDownTraining() const { return countDownTraining_; }
    int countDownImproving() const { return countDownImproving_; }
    void setCountDownImproving(int seconds) { countDownImproving_ = seconds; }
    const Json& arrayPuntos() const { return arrayPuntos_; }

    // ---- not read from the dictionary
    int type() const { return type_; }
    double dateReadedFromDatabase() const { return dateReadedFromDatabase_; }
    // A content base of the rival's own for the images of types 1 and 3.
    const std::optional<std::string>& cdnBase() const { return cdnBase_; }
    void setCdnBase(std::optional<std::string> base) { cdnBase_ = std::move(base); }
    // The pictures a loader fetched (none is built in: the cards load their
    // own), and whether a download failed.
    const gfx::ImageRef& imgFace() const { return imgFace_; }
    void setImgFace(gfx::ImageRef image) { imgFace_ = std::move(image); }
    const gfx::ImageRef& imgShirt() const { return imgShirt_; }
    void setImgShirt(gfx::ImageRef image) { imgShirt_ = std::move(image); }
    bool imageFailed() const { return imageFailed_; }
    void setImageFailed(bool failed) { imageFailed_ = failed; }

    // ---- countdowns: the stored value minus the whole seconds since the
    // record was read (on the run loop's clock)
    int trainingTimeSinceNow() const;
    int trainingTime() const;
    int improveingTime() const;

    bool isKeeper() const { return position_ == kPositionKeeper; }
    bool isTitular() const { return playing() == 1; }
    bool isImproveing() const { return playing() == 3; }
    bool isTraining() const { return playing() == 4; }

    // ---- pictures
    // The real club `idTeam` is a licensed club (only then is the real face
    // shown).
    bool isCoorporative() const;
    // An invented club (id 10000 or more) counts as licensed; otherwise the
    // licence flag of the configured club with that id.
    bool isCoorporativeWithTeam(int idTeam) const;
    // Content-network URLs of the face ("r_<idFootballer>.png") and the
    // shirt. A shirt needs a club id, a position 0..4 and a type 0..3;
    // asking otherwise is a programming error (std::logic_error).
    std::string getFaceImageURL() const;
    std::string getShirtImageURL() const;
    // Whether getShirtImageURL may be asked (server data may break the
    // rule: callers then show the default shirt).
    bool canLoadShirtImage() const;
    // Resource pictures shown until, or instead of, the downloaded ones (null
    // when the resource is missing; ImageView::setImageNamed with the name
    // then shows a placeholder).
    std::string getDefaultFaceImageName() const { return "footballer_default.png"; }
    std::string getDefaultShirtImageName() const
    {
        return position_ == kPositionKeeper ? "shirt_default_pt.png" : "shirt_default.png";
    }
    gfx::ImageRef getDefaultFaceImage() const;
    gfx::ImageRef getDefaultShirtImage() const;

private:
    std::string imageURL(const std::string& imageName) const;

    std::optional<std::string> name_, lastResults_, category_, cdnBase_;
    int idFootballer_ = -1;
    int idUserFootballer_ = 0;
    int idTeam_ = -1;
    int idUserTeam_ = 0;
    base::Observable<int> attack_{*this, "attack", -1};
    base::Observable<int> defense_{*this, "defense", -1};
    int newAttack_ = -1, newDefense_ = -1;
    int attackPtos_ = 0, attackLevel_ = 0, attackEf_ = 0, attackVg_ = 0, newAttackLevel_ = 0;
    int defensePtos_ = 0, defenseLevel_ = 0, defenseEf_ = 0, defenseVg_ = 0, newDefenseLevel_ = 0;
    int attackBeforePoints_ = -1, defenseBeforePoints_ = -1;
    int muscle_ = 50;
    int muscleRead_ = 50;
    int position_ = 5;
    base::Observable<int> playing_{*this, "playing", 0};
    int positionInField_ = 0;
    base::Observable<int> level_{*this, "level", 1};
    base::Observable<int> range_{*this, "range", 1};
    int newRange_ = 0, lvlPct_ = 0, newLvlPct_ = 0;
    int salary_ = 0, clause_ = 0, price_ = 0, starsDust_ = 0, quality_ = 0, weigh_ = 0;
    int startTraining_ = 0, countDownTraining_ = 0, countDownImproving_ = 0;
    Json arrayPuntos_;
    int type_ = 0;
    double dateReadedFromDatabase_ = 0;
    gfx::ImageRef imgFace_, imgShirt_;
    bool imageFailed_ = false;
};
