#pragma once

#include <memory>
#include <vector>

namespace brazemire::engine {

/// Holds on to objects that were unlinked or disposed during a frame, so that their memory goes at the
/// frame's end and never under the feet of code that is still running inside them.
///
/// The bin belongs to the thread that runs the game and is emptied by the frame loop after every frame, so it
/// carries nothing from one frame, or one run, to the next.
class DeferredRelease {
public:
    /// Keeps the object alive until the next releaseAll() on this thread.
    static void keep(std::shared_ptr<const void> object);
    /// Drops every object kept so far; objects released by their destructors meanwhile wait for the next
    /// call.
    static void releaseAll();
    static std::size_t pending();
};

} // namespace brazemire::engine
