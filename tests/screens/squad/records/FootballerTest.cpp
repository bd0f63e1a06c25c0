/*
 * Checks how a footballer record is read from JSON and how its values then change with time. The
 * factory takes the dictionary and a record type; the type decides which club id names the shirt
 * picture and whether reminders are scheduled. Countdowns and fitness are measured from the moment
 * of reading, so the tests build a record, advance the clock and then call the calculate methods,
 * which write the new figures into the record. Training speed, content address and master team id
 * come from the shared configuration and are set before the call that needs them. A second fixture
 * adds texts and a recording scheduler to see which reminders a record asks for.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "screens/squad/records/Footballer.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingLocalNotificationScheduler.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FootballerTest : public MainLoopTest {
protected:
    // Shirt names and picture addresses are built from these two settings. The base SetUp runs
    // first, as the derived fixture's SetUp does in turn with this one.
    void SetUp() override
    {
        MainLoopTest::SetUp();
        AppConfigManager::sharedManager().setCDNBaseURL("http://cdn.test/");
        AppConfigManager::sharedManager().setIdMasterTeam(5);
    }
    // The pointer-like result is dereferenced unchecked, which relies on the base address given in
    // SetUp.
    static std::string url(const std::string& name) { return *AppConfigManager::CDNBaseURLWithImageName(name); }

    TempDataDir data;
};

TEST_F(FootballerTest, ReadsTheServerKeysThroughTheNullSafeReaders)
{
    // The values mix types on purpose. Numbers in strings are parsed ("321" gives 321), a null id
    // gives 0, and a fraction is cut off, so 55.7 reads as 55.
    const Json dict = {{"nombre", "Pepe"}, {"id", "321"},        {"id_jugador", 9},   {"id_equipo_real", 3},
                       {"id_equipo", nullptr}, {"posicion", "2"}, {"nivel", 4},      {"ataque", 55.7},
                       {"countdown_mejora", 900}, {"peso", 70}, {"info_partido", {{"x", 1}}}};
    auto f = Footballer::makeFootballerWithDictionary(dict, Footballer::kTypeOwnSquad);
    EXPECT_EQ(f->name(), "Pepe");
    EXPECT_EQ(f->idUserFootballer(), 321);
    EXPECT_EQ(f->idFootballer(), 9);
    EXPECT_EQ(f->idTeam(), 3);
    EXPECT_EQ(f->idUserTeam(), 0);
    EXPECT_EQ(f->position(), 2);
    EXPECT_EQ(f->level(), 4);
    EXPECT_EQ(f->attack(), 55);
    EXPECT_EQ(f->weigh(), 70);
    // No value in the dictionary is an array, yet the getter still answers with an empty-handed
    // array type, not with null.
    EXPECT_TRUE(f->arrayPuntos().is_array());
    EXPECT_EQ(f->type(), 0);
}

TEST_F(FootballerTest, LevelAndRangeAreAtLeastOne)
{
    // Missing, zero and negative figures are all raised to 1. A dictionary that is null or a plain
    // string gives a usable record with no name instead of an error.
    for (const Json& dict : {Json::object(), Json{{"nivel", 0}, {"rango", -3}}, Json(nullptr), Json("junk")}) {
        SCOPED_TRACE(dict.dump());
        auto f = Footballer::makeFootballerWithDictionary(dict, 0);
        EXPECT_EQ(f->level(), 1);
        EXPECT_EQ(f->range(), 1);
        EXPECT_FALSE(f->name().has_value());
    }
}

TEST_F(FootballerTest, ImprovementTimeCountsDownFromTheMomentOfReading)
{
    auto f = Footballer::makeFootballerWithDictionary({{"countdown_mejora", 900}, {"countdown_entrenamiento", 60}}, 0);
    EXPECT_EQ(f->improveingTime(), 900);
    advance(600.7);
    // The result is in whole seconds: 900 - 600.7 reads as 300. The training countdown goes on
    // below zero, 60 - 600.7 reading as -540.
    EXPECT_EQ(f->improveingTime(), 300);
    EXPECT_EQ(f->trainingTime(), -540);
}

TEST_F(FootballerTest, ObservedValuesTellOnEverySet)
{
    auto f = Footballer::makeFootballerWithDictionary({{"nivel", 3}}, 0);
    int told = 0;
    auto observer = f->observe("level", [&](const std::string&) { ++told; });
    // The level is already 3, but setting it again still tells the observer, hence two calls for
    // the two sets. Subscribing makes no call by itself.
    f->setLevel(3);
    f->setLevel(4);
    EXPECT_EQ(told, 2);
    observer.reset();
}

TEST_F(FootballerTest, PictureNamesFollowTheRecordType)
{
    // Two choices are made apart. The number in the name is the master team id for type 0,
    // id_equipo_real for type 2 and id_equipo for types 1 and 3. The suffix goes by id_equipo
    // whichever number is shown: an own record with id_equipo 10000 gets "oficial_5.png", without
    // "_fake".
    struct Case {
        const char* name;
        Json dict;
        int type;
        const char* shirt;
    };
    // No club is licensed in an empty configuration: "_fake" everywhere but
    // for invented clubs (10000 and up).
    const Case cases[] = {
        {"ownOutfield", {{"posicion", 3}, {"id_equipo_real", 8}, {"id_equipo", 40}}, 0, "oficial_5_fake.png"},
        {"ownKeeper", {{"posicion", 1}, {"id_equipo_real", 8}}, 0, "oficial_pt_5_fake.png"},
        {"realTeam", {{"posicion", 3}, {"id_equipo_real", 8}}, 2, "oficial_8_fake.png"},
        {"rivalOfTheEditionsClub", {{"posicion", 3}, {"id_equipo", 5}}, 1, "oficial2_5_fake.png"},
        {"rivalKeeperOfTheEditionsClub", {{"posicion", 1}, {"id_equipo", 5}}, 1, "oficial_pt_5_fake.png"},
        {"inventedClub", {{"posicion", 2}, {"id_equipo", 10001}}, 3, "oficial_10001.png"},
        {"ownSquadOfAnInventedClub", {{"posicion", 3}, {"id_equipo_real", 8}, {"id_equipo", 10000}}, 0,
         "oficial_5.png"},
        {"realPlayerOwnedByAnInventedClub", {{"posicion", 1}, {"id_equipo_real", 8}, {"id_equipo", 10002}}, 2,
         "oficial_pt_8.png"},
        {"rivalOfClub9999", {{"posicion", 4}, {"id_equipo", 9999}}, 1, "oficial_9999_fake.png"},
    };
    // A rival whose id_equipo equals the master team id gets "oficial2_" so that the two sides
    // differ, but a keeper keeps the "oficial_pt_" form even then. 9999 and 10000 mark both sides
    // of the limit for invented clubs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = Footballer::makeFootballerWithDictionary(c.dict, c.type);
        ASSERT_TRUE(f->canLoadShirtImage());
        EXPECT_EQ(f->getShirtImageURL(), url(c.shirt));
    }
    auto f = Footballer::makeFootballerWithDictionary({{"id_jugador", 77}}, 0);
    EXPECT_EQ(f->getFaceImageURL(), url("r_77.png"));
    EXPECT_FALSE(f->isCoorporative());
}

TEST_F(FootballerTest, ARivalsOwnContentBaseComesFirst)
{
    auto f = Footballer::makeFootballerWithDictionary({{"id_jugador", 4}}, Footballer::kTypeRival);
    // With a base of its own the record no longer uses the configured address, but the device's
    // image folder or prefix still goes between base and file name.
    f->setCdnBase("http://rival.test/");
    EXPECT_EQ(f->getFaceImageURL(), "http://rival.test/" + AppConfigManager::getDeviceImageBaseName() + "r_4.png");
}

TEST_F(FootballerTest, AShirtOfAnImpossibleRecordIsAProgrammingError)
{
    auto f = Footballer::makeFootballerWithDictionary({{"posicion", 7}}, 0);
    // Callers must ask canLoadShirtImage first: getShirtImageURL throws where it answers false.
    // Position 7 is enough to refuse, although the master team id is set.
    EXPECT_FALSE(f->canLoadShirtImage());
    EXPECT_THROW(f->getShirtImageURL(), std::logic_error);
    Footballer plain; // no club id
    EXPECT_FALSE(plain.canLoadShirtImage());
    EXPECT_THROW(plain.getShirtImageURL(), std::logic_error);
}

TEST_F(FootballerTest, DefaultPicturesDependOnThePosition)
{
    EXPECT_EQ(Footballer::makeFootballerWithDictionary({{"posicion", 1}}, 0)->getDefaultShirtImageName(),
              "shirt_default_pt.png");
    EXPECT_EQ(Footballer::makeFootballerWithDictionary({{"posicion", 2}}, 0)->getDefaultShirtImageName(),
              "shirt_default.png");
    EXPECT_EQ(Footballer().getDefaultFaceImageName(), "footballer_default.png");
}

// A record whose two parts of attack and of defence add up to `parts`, read
// with the given fitness, training for `seconds` at the configured `speed`.
struct FitnessCase {
    // Names the case in the trace of a failed expectation.
    const char* name;
    int fitness;
    float speed;
    double seconds;
    int parts;
    int expectedFitness;
    // The share of `parts` goes by fitness: in these cases 29 takes a tenth off, 30 and 50 change
    // nothing, 60 to 94 add a tenth and 100 adds a fifth. Halves round away from zero, so 25 parts
    // give 3 at fitness 60 and -3 at 29.
    int expectedPart; // the fitness part of attack and of defence
};

TEST_F(FootballerTest, FitnessGainedInTrainingAndItsParts)
{
    // In the first case speed 1.9 counts as 1 and 150 seconds as 2 minutes, so 28 becomes 30.
    // Without the truncation 1.9 * 2.5 would add 4. In the fourth, 99 + 5 * 10 is held at 100.
    const FitnessCase cases[] = {
        {"speedAndMinutesTruncated", 28, 1.9f, 150, 20, 30, 0},
        {"factorPlusOneTenthRoundsHalfAway", 60, 0, 0, 25, 60, 3},
        {"factorMinusOneTenthRoundsHalfAway", 29, 0, 0, 25, 29, -3},
        {"heldAtOneHundred", 99, 5, 600, 10, 100, 2},
        {"alreadyFull", 100, 0, 0, 10, 100, 2},
        {"fiftyNinePlusOneMinute", 59, 1, 60, 30, 60, 3},
        {"ninetyFourStaysAtOneTenth", 94, 0, 59.9, 30, 94, 3},
        {"clockNotMoved", 50, 3, 0, 40, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfigManager::sharedManager().setConfig_velocidad_entrenamiento(c.speed);
        // Points and level are split differently for attack and defence but add up to the same
        // `parts`, so one expected share serves both. The ataque_ef of 99 must not survive,
        // because the calculation replaces it.
        auto f = Footballer::makeFootballerWithDictionary(
            {{"ef", c.fitness}, {"ataque_ptos", c.parts - 4}, {"ataque_nivel", 4}, {"ataque_vg", 7},
             {"defensa_ptos", c.parts - 1}, {"defensa_nivel", 1}, {"defensa_vg", 0}, {"ataque_ef", 99}},
            Footballer::kTypeRealTeam);
        advance(c.seconds);
        f->calculateEfAttackAndDefense();
        EXPECT_EQ(f->muscle(), c.expectedFitness);
        EXPECT_EQ(f->attackEf(), c.expectedPart);
        EXPECT_EQ(f->defenseEf(), c.expectedPart);
        // The ataque_vg of 7 is added after the share is taken, so it does not enter the rounding.
        EXPECT_EQ(f->attack(), c.parts + c.expectedPart + 7);
        EXPECT_EQ(f->defense(), c.parts + c.expectedPart);
        // The fitness as read stays untouched beside the calculated one; later calculations start
        // from it.
        EXPECT_EQ(f->muscleRead(), c.fitness);
    }
}

// Every refill (the list refreshes on each countdown end and each user
// record) measures from the fitness as read: the gain is counted once.
TEST_F(FootballerTest, RepeatedRefillsKeepOneFitness)
{
    AppConfigManager::sharedManager().setConfig_velocidad_entrenamiento(2);
    auto f = Footballer::makeFootballerWithDictionary(
        {{"ef", 28}, {"ataque_ptos", 20}, {"ataque_nivel", 5}, {"defensa_ptos", 10}, {"defensa_nivel", 10}},
        Footballer::kTypeRealTeam);
    // 130 seconds are 2 full minutes, so 28 + 2 * 2 gives 32. At that fitness the share is 0,
    // which leaves attack at 20 + 5 and defence at 10 + 10.
    advance(130);
    for (int refill = 0; refill < 3; ++refill) {
        SCOPED_TRACE(refill);
        f->calculateEfAttackAndDefense();
        EXPECT_EQ(f->muscle(), 32);
        EXPECT_EQ(f->attack(), 25);
        EXPECT_EQ(f->defense(), 20);
    }
    // The total is now 190 seconds, or 3 full minutes, and 28 + 3 * 2 gives 34. Starting from the
    // earlier result of 32 would give 38.
    advance(60); // one more minute: two more points
    f->calculateEfAttackAndDefense();
    EXPECT_EQ(f->muscle(), 34);
}

TEST_F(FootballerTest, OutlandishFiguresSaturateInsteadOfOverflowing)
{
    constexpr int max = std::numeric_limits<int>::max();
    // Converting a float outside the range of int, or a NaN, is undefined in C++, as is signed
    // overflow. The speeds and figures here would run into both unless they are limited first.
    for (float speed : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(), 3e38f}) {
        SCOPED_TRACE(speed);
        AppConfigManager::sharedManager().setConfig_velocidad_entrenamiento(speed);
        auto f = Footballer::makeFootballerWithDictionary(
            {{"ef", -2000000000}, {"ataque_ptos", max}, {"ataque_nivel", max}, {"ataque_vg", max},
             {"defensa_ptos", -max}, {"defensa_nivel", -max}, {"nivel", max}, {"countdown_mejora", -max}},
            Footballer::kTypeRealTeam);
        advance(1e6);
        f->calculateEfAttackAndDefense();
        EXPECT_LE(f->muscle(), 100);
        EXPECT_EQ(f->attack(), max);
        EXPECT_LT(f->defense(), 0);
        // Puts the record in the improving state. Its countdown was over when read, so the next
        // call completes the improvement, and a level already at the maximum stays there instead
        // of wrapping to a negative number.
        f->setPlaying(3);
        f->calculateImprovement();
        EXPECT_EQ(f->level(), max);
    }
}

TEST_F(FootballerTest, AFinishedImprovementTakesTheImprovedValues)
{
    // There is no key for a new level: completion adds one to nivel, 3 to 4. The new range, by
    // contrast, is read from nuevo_rango, 2 to 4.
    const Json improving = {{"countdown_mejora", 600}, {"convocado", 3}, {"ataque", 40}, {"defensa", 30},
                            {"nuevo_ataque", 45}, {"nueva_defensa", 33}, {"ataque_nivel", 10},
                            {"new_ataque_nivel", 12}, {"defensa_nivel", 8}, {"new_defensa_nivel", 9},
                            {"nivel", 3}, {"rango", 2}, {"nuevo_rango", 4}};
    Json later = improving;
    // With 900 seconds the copy still has 300 left when the clock has moved by 600, while the
    // other record stands at exactly 0, which already counts as finished.
    later["countdown_mejora"] = 900;
    auto pending = Footballer::makeFootballerWithDictionary(later, Footballer::kTypeRealTeam);
    auto done = Footballer::makeFootballerWithDictionary(improving, Footballer::kTypeRealTeam);
    advance(600); // ten minutes

    pending->calculateImprovement();
    EXPECT_EQ(pending->attack(), 40);
    EXPECT_EQ(pending->level(), 3);
    // An unfinished improvement leaves the state at 3, so a later call can still complete it.
    // Completion sets it to 0.
    EXPECT_EQ(pending->playing(), 3);

    done->calculateImprovement();
    EXPECT_EQ(done->attack(), 45);
    EXPECT_EQ(done->defense(), 33);
    EXPECT_EQ(done->attackLevel(), 12);
    EXPECT_EQ(done->defenseLevel(), 9);
    EXPECT_EQ(done->level(), 4);
    EXPECT_EQ(done->range(), 4);
    EXPECT_EQ(done->playing(), 0);
}

TEST_F(FootballerTest, MemoryWarningsAndTheBackgroundDropEveryRecordsPictures)
{
    auto picture = gfx::Image::blank(2, 2);
    auto a = Footballer::makeFootballerWithDictionary({{"id", 1}}, 2);
    // Made without the factory, to show that the constructor alone is enough for a record to hear
    // the notifications.
    auto b = std::make_shared<Footballer>();
    for (const std::string* notification :
         {&ui::kApplicationDidReceiveMemoryWarningNotification, &ui::kApplicationDidEnterBackgroundNotification}) {
        SCOPED_TRACE(*notification);
        for (const auto& f : {a, b}) {
            f->setImgFace(picture);
            f->setImgShirt(picture);
            // The failure mark is cleared together with the pictures, so a dropped picture is not
            // taken for one that could not be loaded.
            f->setImageFailed(true);
        }
        base::NotificationCenter::defaultCenter().post(*notification);
        for (const auto& f : {a, b}) {
            EXPECT_FALSE(f->imgFace());
            EXPECT_FALSE(f->imgShirt());
            EXPECT_FALSE(f->imageFailed());
        }
    }
    // Gone records are not reached.
    a.reset();
    base::NotificationCenter::defaultCenter().post(ui::kApplicationDidReceiveMemoryWarningNotification);
    EXPECT_FALSE(b->imgFace());
}

class FootballerReminderTest : public FootballerTest {
protected:
    void SetUp() override
    {
        FootballerTest::SetUp();
        // The first parameter is the footballer's name and the second the level being reached, one
        // above the current one.
        I18nManager::sharedManager().textsDownloaded(
            {{"notif_push",
              {{"mejora_ok", "&PARAM1& reached level &PARAM2&"}, {"entrenamiento_ok", "&PARAM1& trained"}}},
             {"comun", {{"ver", "See"}}}},
            Json::array());
        notifications = RecordingLocalNotificationScheduler::install();
    }

    // What the records asked of the application's scheduler.
    std::shared_ptr<RecordingLocalNotificationScheduler> notifications;
};

TEST_F(FootballerReminderTest, TheOwnSquadSchedulesRunningCountdownsAndCancelsTheOthers)
{
    // Taken before the record is made, since the fire date is the time of reading plus the
    // countdown.
    const double now = base::now();
    // The record is a temporary and is gone after this statement, so creating it is all that a
    // reminder needs. A running countdown schedules one, and a countdown of 0 cancels the one of
    // that type for the same id.
    Footballer::makeFootballerWithDictionary(
        {{"id", 12}, {"nombre", "Ruiz"}, {"nivel", 4}, {"countdown_mejora", 900}, {"countdown_entrenamiento", 0}},
        Footballer::kTypeOwnSquad);
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    const auto& improvement = notifications->scheduled[0];
    EXPECT_EQ(improvement.userInfo, (Json{{"type", "improvement_notification_12"}}));
    EXPECT_DOUBLE_EQ(improvement.fireDate, now + 900);
    EXPECT_EQ(improvement.text, "Ruiz reached level 5");
    EXPECT_EQ(improvement.action, "See");
    EXPECT_FALSE(improvement.sound);
    EXPECT_FALSE(improvement.launchImage);
    EXPECT_TRUE(improvement.replace);
    EXPECT_EQ(notifications->cancelledTypes, (std::vector<std::string>{"training_notification_12"}));

    // This ends the life of the element behind `improvement`, which must not be used below.
    // Emptying both lists makes index 0 belong to the next record.
    notifications->scheduled.clear();
    notifications->cancelledTypes.clear();
    // The missing countdown_mejora counts as 0, so the improvement reminder is cancelled although
    // the dictionary never mentions it.
    Footballer::makeFootballerWithDictionary({{"id", "7"}, {"nombre", "Sanz"}, {"countdown_entrenamiento", 60}},
                                             Footballer::kTypeOwnSquad);
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    EXPECT_EQ(notifications->scheduled[0].userInfo, (Json{{"type", "training_notification_7"}}));
    EXPECT_EQ(notifications->scheduled[0].text, "Sanz trained");
    EXPECT_EQ(notifications->cancelledTypes, (std::vector<std::string>{"improvement_notification_7"}));
}

TEST_F(FootballerReminderTest, OnlyTheOwnSquadTouchesTheReminders)
{
    // Both countdowns are running, so an own squad record with default arguments would schedule
    // two reminders.
    const Json running = {{"id", 12}, {"countdown_mejora", 900}, {"countdown_entrenamiento", 60}};
    for (int type : {Footballer::kTypeRival, Footballer::kTypeRealTeam, Footballer::kTypeOtherManager})
        Footballer::makeFootballerWithDictionary(running, type);
    // Even the own squad leaves the scheduler alone with Never, which holds back cancelling as
    // well as scheduling.
    Footballer::makeFootballerWithDictionary(running, Footballer::kTypeOwnSquad, Footballer::Reminders::Never);
    Footballer plain;
    EXPECT_TRUE(notifications->scheduled.empty());
    EXPECT_TRUE(notifications->cancelledTypes.empty());
}

} // namespace
