#pragma once

#include "drive/Driver.h"
#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace brazemire::drive {

struct MonkeyOptions {
    /// The assets, the data folder (a copy the run may spoil), the seed, the day and the backend to play with.
    Driver::Options game;
    /// Simulated minutes of play.
    double minutes = 10;
    /// How long a stack of scenes where nothing listens may stay over the title, the map, the home base or a
    /// battle's arena before it counts as a screen that cannot be left.
    double stuckMinutes = 20;
    /// How often, on average, the game is closed and started again.
    double restartEveryMinutes = 15;
    /// Where the screen is written when the play fails; empty for nowhere.
    std::filesystem::path failureShot;
    /// Tells each action, with the simulated minute and the scenes it was done on, on the error stream.
    bool trace = false;
    /// A file on the data folder's own small file system: now and then the monkey grows it until the disk is
    /// full, plays on for a while, and removes it. Empty: the disk never fills.
    std::filesystem::path diskFiller;
    /// How often, on average, the disk fills.
    double fillEveryMinutes = 6;
};

/// Plays the real game at random, as a restless player would: taps on what listens and anywhere else, drags,
/// the back button, pauses, and now and then closing the game and starting it again. It fails on whatever the
/// driver fails on (an error, a missing asset, a problem the game reports), on a screen that cannot be left, and
/// on a game that does not come back to its title after a restart or says its save was damaged. While the disk
/// is full, the game may say that it cannot save; once there is room again, what it gathered meanwhile must be
/// saved within moments. At the end it prints one line of JSON: what it did and which screens it saw.
platform::Status runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

} // namespace brazemire::drive
