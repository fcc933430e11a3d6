#pragma once

#include "drive/Driver.h"
#include "platform/Result.h"

#include <ostream>

namespace brazemire::drive {

struct KillTestOptions {
    /// The assets, the seed of the first round, the day and the screen; the data folder is the one all rounds
    /// play on, so that later rounds start from what earlier ones left.
    Driver::Options game;
    int rounds = 500;
    /// The longest a round plays, in real seconds, before it is killed; each round picks a moment up to it.
    double longestRoundSeconds = 3;
    /// After each kill, overwrite a few bytes of the save at random: the start must then recover from the last
    /// good copy or read what it can, and still reach the title and continue.
    bool damage = false;
};

/// Plays the game at random in a child process and kills it outright at a random moment, again and again on
/// one data folder. After each kill the store must open undamaged and hold exactly what the last commit that
/// was under way or done left (nothing a commit confirmed is lost, and nothing half-written shows), and a fresh
/// start must reach the title and, when there is a game to continue, continue it onto the map. Prints one
/// line of JSON with the rounds played and how many kills fell inside a commit. What goes wrong in a child is
/// told on standard error.
platform::Status runKillTest(const KillTestOptions& options, std::ostream& out);

} // namespace brazemire::drive
