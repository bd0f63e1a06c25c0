/*
 * Plays movies made of placeholder bytes, whose length comes from the fixture's duration file, and
 * checks when and why each one finishes. The end is reported by notification or by a handler, on a
 * turn of the loop.
 */
#include "platform/device/MoviePlayer.h"

#include "tests/platform/device/MediaFixture.h"

namespace {

TEST_F(MediaTest, AMovieEndsAfterItsLengthWithTheNotification)
{
    addFile("VSM.m4v", "12");
    auto player = device::MoviePlayer::make("VSM.m4v");
    std::vector<int> reasons;
    auto finished = base::NotificationCenter::defaultCenter().observe(
        device::kMoviePlayerPlaybackDidFinishNotification, [&](const base::Notification& n) {
            EXPECT_EQ(n.object.get(), player.get());
            reasons.push_back(n.userInfo[device::kMoviePlayerPlaybackDidFinishReasonUserInfoKey]);
        });
    EXPECT_TRUE(player->hasContent());
    EXPECT_EQ(player->duration(), 12);

    player->play();
    EXPECT_TRUE(player->isPlaying());
    // Stops just short of the 12 seconds; the 0.1 that follows completes them and brings the one
    // notification.
    advance(11.9);
    EXPECT_TRUE(reasons.empty());
    advance(0.1);
    EXPECT_EQ(reasons, std::vector<int>{static_cast<int>(device::MovieFinishReason::PlaybackEnded)});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(device::MoviePlayer::playLog(), std::vector<std::string>{"VSM.m4v"});
}

TEST_F(MediaTest, AMissingMovieFinishesAtOnceAndAStoppedOneNever)
{
    std::vector<device::MovieFinishReason> reasons;
    auto missing = device::MoviePlayer::make("/VSM.m4v");
    missing->setFinishedHandler([&](device::MovieFinishReason r) { reasons.push_back(r); });
    EXPECT_FALSE(missing->hasContent());
    // Nothing was added to the folder under this name, so playing reports an error on the next
    // turn of the loop.
    missing->play();
    advance(0);
    EXPECT_EQ(reasons, std::vector<device::MovieFinishReason>{device::MovieFinishReason::PlaybackError});

    addFile("intro.m4v", std::nullopt);
    auto unknownLength = device::MoviePlayer::make("intro.m4v");
    unknownLength->setFinishedHandler([&](device::MovieFinishReason r) { reasons.push_back(r); });
    unknownLength->play();
    unknownLength->stop();
    advance(10);
    // The single entry is the missing movie's error; stopping before the loop turned left the
    // second movie unreported.
    EXPECT_EQ(reasons.size(), 1u);
    unknownLength->play();
    // With no known length the movie ends on the next turn, as a normal end and not as an error.
    advance(0);
    EXPECT_EQ(reasons.back(), device::MovieFinishReason::PlaybackEnded);
}

} // namespace
