#pragma once

#include "platform/Geometry.h"
#include "platform/Result.h"

#include <filesystem>
#include <ostream>

namespace brazemire::drive {

struct FrameBenchOptions {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;
    platform::PixelSize size{1025, 771};
    int frames = 600;
    /// Times the start-up alone and prints only its two figures.
    bool startUpOnly = false;
};

/// Starts a new game as the desktop program does and times how much its start-up adds to the fixed waits before
/// the splash and the title ("startup_extra_s", "title_extra_s"). Then plays a new game into its first battle and
/// through the cooking show, then another onto the world map's overview, drawing every frame into a real window, and
/// prints one line of JSON: for the battle, the worst scene, the whole frame and our own part of it, against a bare
/// loop that draws the same triangles with SDL alone, and the most memory that game held; the same figures for the
/// map under "map". A third, undrawn game then waits on the map to give how many times faster than real time play
/// runs without drawing ("undrawn_map_speed"). With `startUpOnly` the games after the start-up are not played.
/// It needs a display (a virtual one will do).
platform::Status runFrameBench(const FrameBenchOptions& options, std::ostream& out, std::ostream& err);

} // namespace brazemire::drive
