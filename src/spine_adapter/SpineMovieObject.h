#pragma once

#include "engine/EditorObject.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire::spine_adapter {

class SpineMovie;

/// A skeleton that a layout places: at start it swaps its placeholder picture for an empty sprite, builds a
/// movie of its folder on a child entity and starts its first animation. Subclasses rebuild it for another
/// character or skin by setting `directory` and `startingAnimation` and calling setupSpineMoviePlayer.
class SpineMovieObject : public engine::EditorObject {
public:
    /// The path layouts place this class by.
    static constexpr const char* kClassPath = "spine_adapter.SpineMovieObject";

    SpineMovieObject();

    /// Replaces the placeholder, then builds the skeleton from the packs.
    void startupSetup(engine::AssetLoader& assets);
    /// Builds the skeleton of `directory`, removing any built before. A folder without its atlas, or a broken
    /// skeleton, is logged and reported, and leaves the object without one.
    void setupSpineMoviePlayer(engine::AssetLoader& assets);
    /// Swaps the placeholder picture for an empty sprite at its place plus the offsets; only the first call
    /// does anything.
    void diposeTempImageAsset();

    /// The movie, or null before the first build and after a build that failed.
    const std::shared_ptr<SpineMovie>& get_spineMoviePlayer() const { return _spineMoviePlayer; }

    std::optional<std::string> directory;
    std::optional<std::string> startingAnimation;
    double scaleX = 1;
    double scaleY = 1;
    double xOffset = 0;
    double yOffset = 0;
    bool playOnStartUp = true;
    bool isLooping = true;
    bool setupOnStartup = true;

protected:
    void onStart() override;

private:
    void removeSpineMoviePlayer();
    void reportProblem(const std::string& problem);

    std::shared_ptr<SpineMovie> _spineMoviePlayer;
    bool _hasDisposedTempImageAsset = false;
};

} // namespace brazemire::spine_adapter
