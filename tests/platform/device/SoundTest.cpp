/*
 * Plays sounds whose length comes from the fixture's duration file and checks the order in which
 * their completion handlers run.
 */
#include "platform/device/Sound.h"

#include "tests/platform/device/MediaFixture.h"

namespace {

TEST_F(MediaTest, ASoundFinishesAfterItsLengthAndAMissingOneAtOnce)
{
    addFile("gol.caf", "1.5");
    device::Sound sound;
    std::vector<std::string> finished;
    sound.playSound("gol.caf", [&] { finished.push_back("gol"); });
    // This file was not added, so its handler runs on the next turn of the loop, ahead of the
    // sound started before it.
    sound.playSound("falta.caf", [&] { finished.push_back("falta"); });
    sound.playSystemSound(device::Sound::kSystemSoundVibrate);

    advance(0);
    EXPECT_EQ(finished, std::vector<std::string>{"falta"});
    advance(1.4);
    EXPECT_EQ(finished, std::vector<std::string>{"falta"});
    advance(0.1);
    EXPECT_EQ(finished, (std::vector<std::string>{"falta", "gol"}));

    // The log keeps the order of the calls, not of the endings, and includes the missing file and
    // the system sound.
    ASSERT_EQ(sound.played().size(), 3u);
    EXPECT_EQ(sound.played()[0].name, "gol.caf");
    EXPECT_TRUE(sound.played()[0].found);
    EXPECT_FALSE(sound.played()[1].found);
    EXPECT_EQ(sound.played()[2].systemSoundId, 4095);
}

TEST_F(MediaTest, ASoundThatGoesAwayReportsNothing)
{
    addFile("gol.caf", "1");
    bool told = false;
    {
        device::Sound sound;
        sound.playSound("gol.caf", [&] { told = true; });
    }
    advance(5);
    EXPECT_FALSE(told);
}

} // namespace
