#pragma once

#include "drive/Driver.h"
#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace brazemire::drive {

struct GalleryOptions {
    /// The assets and the screen size; each route gets its own seed, day, switches and data folder.
    Driver::Options game;
    /// Where <Layout>.png goes.
    std::filesystem::path folder;
    /// The play scripts the routes name.
    std::filesystem::path routesFolder;
    /// A scratch folder for the routes' saves.
    std::filesystem::path scratchFolder;
    /// The game's options as a route script asks for them on its "#! " lines, over `game`.
    std::function<platform::Result<Driver::Options>(const std::filesystem::path& script, const Driver::Options& base)>
        optionsOf;
    /// How many routes play at once, each in a process of its own; one plays them in turn in this process.
    int jobs = 1;
};

/// Plays a set of routes (play scripts, each from a new game) and photographs every layout the game shows the
/// first time it settles on top, as <Layout>.png. It prints one line a layout, telling the route that reached it
/// or why none does yet, and fails when a layout that a route should reach was not reached, or a route failed.
/// Routes played at once each wait for every screen they meet to settle; a layout's picture is the best one, from
/// the earliest route that took it, as when they play in turn.
platform::Status runGallery(const GalleryOptions& options, std::ostream& out, std::ostream& err);

/// The layouts the gallery photographs: those the catalogue places on screen with a layout file of their own.
std::vector<std::string> shownLayouts(const engine::Catalogue& catalogue);

} // namespace brazemire::drive
