#pragma once

#include "brazemire/enums/LookDirection.h"
#include "spine_adapter/SpineMovieObject.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class ScriptRunner;
} // namespace brazemire::engine

namespace brazemire {

class ChefFigureRoster;
struct ChefID;

/// A chef's full animated figure, as layouts place it in the arena, on the awards stage and in the store. The
/// scene sets it up for a chef and a skin, loops the poses of the moment, turns it to face left or right and
/// fades it in and out. A chef or skin without a figure shows Vedori.
class ChefActor : public spine_adapter::SpineMovieObject {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.kitchen_arena.creator_objects.characters.ChefActor";

    static constexpr const char* kFolderPrefix = "actor/";
    static constexpr const char* kFallbackFolder = "actor/vedori";
    static constexpr const char* kDefaultSkinName = "default";
    static constexpr const char* kIdleAnimation = "idle";

    /// Builds the figure of the chef in the skin (none, or "default", for the chef's own outfit) from the
    /// skeleton folders in `assets`, checking both names against the run's tables.
    void setup(const ChefID& chefID, engine::AssetLoader& assets,
               const std::optional<std::string>& skinName = std::nullopt);
    /// As above, with the roster that says which chefs and skins have figures. Further calls switch the
    /// figure to another chef or skin, facing right.
    virtual void setup(const ChefID& chefID, engine::AssetLoader& assets, const std::optional<std::string>& skinName,
                       const ChefFigureRoster& roster);
    /// The folder whose skeleton shows the chef in the skin: Vedori's when the roster or the packs lack it.
    static std::string chooseFolder(const ChefID& chefID, const std::optional<std::string>& skinName,
                                    engine::AssetLoader& assets, const ChefFigureRoster& roster);

    void show(double fadeDuration = 0);
    void hide(double fadeDuration = 0);

    void loopIdleAnimation();
    void loopIntroAnimation();
    /// One of the two preparing animations, drawn afresh at each call.
    void loopPreparingAnimation();
    /// The numbered cooking animation; 0 draws the first or the second.
    void loopCookingAnimation(int animationNumber = 0);
    void loopPlatingAnimation();
    void loopBattleDoneAnimation();
    void loopHappyAnimation();
    void loopSadnessAnimation();
    void loopTauntAnimation(LookDirection lookDirection);
    void loopPanicAnimation();
    void loopAnimation(const std::string& animationName);
    /// Plays the animation once, then the last looped one resumes.
    void playAnimation(const std::string& animationName);

    /// LEFT mirrors the figure; any other direction faces it right.
    void faceAtDirectoin(LookDirection lookDirection);
    void resetDirection();

private:
    /// A draw between two numbered animations, "prep1" or "prep2", from the run's one source of chance.
    std::string oneOfTwo(const std::string& stem) const;
    std::shared_ptr<engine::ScriptRunner> _pendingHide;
};

} // namespace brazemire
