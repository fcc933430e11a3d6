#pragma once

#include "engine/Component.h"
#include "skeleton/AnimationState.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brazemire::engine {
class Entity;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::skeleton {
class Skeleton;
struct RegionAttachment;
} // namespace brazemire::skeleton

namespace brazemire::spine_adapter {

class RegionSprite;
class SpineData;

/// A posed skeleton on screen. Every frame it advances its tracks, poses the skeleton and places one picture a
/// region attachment on a holder entity under its own, stacked in the skeleton's draw order; the skeleton's y
/// axis is flipped to point down, as the screen's does.
///
/// Animations start as a loop; a one-shot played over it returns to the loop when it ends. A name the skeleton
/// lacks is refused: it is logged and reported as a problem of the run, and the movie goes on as it was.
class SpineMovie final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 65;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kDefaultSkin = "default";

    /// A movie of the data's skeleton in its setup pose. A skeleton of several skins shows the named one, or
    /// without a name the first after "default"; one with only its default skin ignores the name.
    SpineMovie(std::shared_ptr<SpineData> data, const std::optional<std::string>& skinName);

    /// Shows another skin of a skeleton of several skins.
    SpineMovie& setSkin(const std::string& name);
    /// Loops the animation on the track and remembers it as the loop a one-shot returns to.
    SpineMovie& loop(int track, const std::string& name);
    /// Plays the animation once on the track, then the remembered loop, `delay` seconds after the one-shot
    /// started when positive; without a loop the skeleton keeps the one-shot's last pose.
    SpineMovie& play(int track, const std::string& name, double delay = 0);

    skeleton::Skeleton& skeleton() { return *_skeleton; }
    const skeleton::Skeleton& skeleton() const { return *_skeleton; }
    const skeleton::AnimationState& animationState() const { return _state; }
    const std::shared_ptr<SpineData>& data() const { return _data; }
    const std::string& skin() const { return _skin; }
    const std::optional<std::string>& loopAnimation() const { return _loopAnimation; }
    /// The entity the pictures hang on, a child of the movie's entity once the movie is on one.
    const std::shared_ptr<engine::Entity>& holder() const { return _holder; }

protected:
    void onAdded() override;
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    struct Picture {
        std::shared_ptr<engine::Entity> entity;
        std::shared_ptr<RegionSprite> sprite;
    };

    void applySkin(const std::optional<std::string>& name);
    void poseAndPlace(double elapsedSeconds);
    Picture& pictureOf(const skeleton::RegionAttachment& attachment);
    void refuse(const std::string& problem);
    void tellProblems();

    std::shared_ptr<SpineData> _data;
    std::shared_ptr<skeleton::Skeleton> _skeleton;
    skeleton::AnimationState _state;
    std::string _skin = kDefaultSkin;
    std::optional<std::string> _loopAnimation;
    std::shared_ptr<engine::Entity> _holder;
    std::shared_ptr<engine::Sprite> _holderSprite;
    std::unordered_map<const skeleton::RegionAttachment*, Picture> _pictures;
    /// Refusals met before the movie was on the tree, where the run's problem reports cannot be reached.
    std::vector<std::string> _untoldProblems;
};

} // namespace brazemire::spine_adapter
