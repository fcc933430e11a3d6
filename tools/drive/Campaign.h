#pragma once

#include "drive/Driver.h"
#include "platform/Result.h"

#include <filesystem>
#include <ostream>

namespace brazemire::drive {

struct CampaignOptions {
    /// The assets, the data folder (fresh, or a copy of saves to play on from), the seed and the day to play from.
    Driver::Options game;
    /// Plays without regard for themes or judges and never improves a recipe.
    bool careless = false;
    /// Stops once the game's calendar has run this many days; 0 plays on to an ending.
    int days = 0;
    /// Stops after this much simulated play, however far the game got: enough for a careless game, which ends only
    /// when the villain's meter fills, some 900 days in.
    double minutes = 1500;
    /// Where the last screen is written when the play ends or fails; empty for nowhere.
    std::filesystem::path shot;
    /// Tells each screen met and what was done there on the error stream.
    bool trace = false;
};

/// Plays a whole game as a player would, through the driver's presses, drags and keys only, with no debug
/// switch and no gem packs: it reads the save and the screens and taps its way through the opening, then
/// travels, battles and builds up its chefs. At the end it prints one line of JSON: "outcome" ("won", "lost" or
/// "unfinished"), "days", "battles", "wins" and "recipes". It fails on whatever the driver fails on and on a
/// screen it cannot get past.
platform::Status runCampaign(const CampaignOptions& options, std::ostream& out, std::ostream& err);

} // namespace brazemire::drive
