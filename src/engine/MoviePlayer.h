#pragma once

#include "engine/Component.h"
#include "engine/MovieLibrary.h"

#include <memory>
#include <string>

namespace brazemire::engine {

class Entity;
class ImageSprite;

/// Shows flipbooks of a library on a movie entity of its own, added under its owner: one loops, and a
/// one-shot played over it gives way to the loop again when it ends, the loop going on from where it was
/// interrupted. Each picture is drawn with its top-left corner at the movie entity's origin.
class MoviePlayer : public Component {
public:
    static constexpr ComponentKind kKind = kind::moviePlayer;
    ComponentKind kind() const final { return kKind; }

    explicit MoviePlayer(std::shared_ptr<MovieLibrary> library);

    /// Loops the named flipbook; with `restart` false a loop of that name already running goes on
    /// undisturbed. Drops any one-shot. An unknown name changes nothing.
    void loop(const std::string& name, bool restart = true);
    /// Plays the named flipbook once in place of what shows; with `restart` false a one-shot of that name
    /// already running goes on undisturbed. An unknown name changes nothing.
    void play(const std::string& name, bool restart = true);

    /// Whether movies are kept and reused between loops and plays; with the cache off, each starts afresh.
    bool isCacheEnabled() const { return _cacheEnabled; }
    void setCacheEnabled(bool enabled) { _cacheEnabled = enabled; }

    const std::string& loopingName() const;
    const std::string& oneShotName() const;
    const std::shared_ptr<MovieLibrary>& library() const { return _library; }
    /// The entity that shows the movie; null before the player is added.
    const std::shared_ptr<Entity>& movieEntity() const { return _movieEntity; }

protected:
    void onAdded() override;
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    struct Movie {
        std::shared_ptr<Flipbook> flipbook;
        double elapsed = 0;
    };
    void show(const Movie& movie);

    std::shared_ptr<MovieLibrary> _library;
    std::shared_ptr<Entity> _movieEntity;
    std::shared_ptr<ImageSprite> _picture;
    Movie _loop;
    Movie _oneShot;
    bool _cacheEnabled = true;
};

} // namespace brazemire::engine
