#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>

namespace brazemire::gantrel {
class ClickableArea;
}

namespace brazemire {

/// A chef's figure that can be tapped, as the home base lines up its chefs and the marketplace its travelling
/// ones: a release over the figure tells which chef it shows.
class AnimatedChefSelectionButton final : public ChefActor {
public:
    static constexpr const char* kClassPath =
        "brazemire.scenes.kitchen_arena.creator_objects.characters.AnimatedChefSelectionButton";

    /// The body standing above the figure's origin, which a release must land in.
    static constexpr double kAreaX = -50;
    static constexpr double kAreaY = -250;
    static constexpr double kAreaWidth = 230;
    static constexpr double kAreaHeight = 250;

    using ChefActor::setup;
    void setup(const ChefID& chefID, engine::AssetLoader& assets, const std::optional<std::string>& skinName,
               const ChefFigureRoster& roster) override;
    /// The chef of the last setup; none before.
    const std::optional<ChefID>& getChefID() const { return _chefID; }

    /// A release over the figure, with its chef; nothing while no chef is set up.
    engine::Signal<const ChefID&> signalOnClicked;

protected:
    void onStart() override;

private:
    std::shared_ptr<gantrel::ClickableArea> _clickableArea;
    std::optional<ChefID> _chefID;
};

} // namespace brazemire
