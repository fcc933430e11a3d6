#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
class SceneLayout;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class Chef;
class ChefTrait;
class Player;

/// The first tab of chef management: the shown chef's name, title, level, stats and unlocked traits (each with
/// its description behind a help icon), and the dismiss button. The tab only asks for a dismissal, after its
/// refusals and the player's confirmation; the scene carries it out.
class ChefStatsTab final : public engine::Sprite {
public:
    static constexpr const char* kLayer = "ChefStatsLayer";
    static constexpr const char* kVedoriID = "vedori";
    static constexpr const char* kTrainingResultSection = "base_training_result";
    static constexpr std::array<const char*, 2> kGaspSounds{"audio/sfx/crowdgasp1", "audio/sfx/crowdgasp2"};
    static constexpr int kTraitSlotCount = 3;
    /// The strip along a trait's line that shows its description when tapped.
    static constexpr double kTooltipAreaWidth = 360;
    static constexpr double kTooltipAreaHeight = 40;
    static constexpr double kTooltipPadding = 10;

    static constexpr const char* kCantDismissTitle = "Can't dismiss!";
    static constexpr const char* kVedoriRefusal = "Cannot dismiss \"Vedori\". She's the main character of this game!";
    static constexpr const char* kLastChefRefusal = "Cannot dismiss your last remaining chef!";
    static constexpr const char* kConfirmTitle = "Are you sure?";
    static constexpr const char* kOK = "OK";
    static constexpr const char* kNo = "No";

    ChefStatsTab(std::shared_ptr<Chef> chef, std::shared_ptr<Player> player);

    /// Shows another chef.
    void setCurrentChefData(std::shared_ptr<Chef> chef);
    /// Reads everything again from the current chef.
    void updateLabels();
    void show();
    void hide();
    /// The dismiss button's release: the refusals, or the question whose "OK" emits the dismissal.
    void onDismissButtonClicked();

    const std::shared_ptr<Chef>& getCurrentChef() const { return _currentChef; }
    /// The confirmation's body for a chef of that full name.
    static std::string confirmationFor(const std::string& fullName);
    /// A trait's name or description with its geography filled in.
    static std::string traitText(const ChefTrait& trait, const std::string& text);

    /// Emitted with the chef's id once the player has confirmed a dismissal.
    engine::Signal<const ChefID&> signalOnChefDismissed;

protected:
    void onStart() override;

private:
    std::shared_ptr<engine::SceneLayout> sceneLayout() const;
    void setLabel(const std::shared_ptr<engine::TextSprite>& label, const std::string& text) const;
    void updateTraitSlot(int slot, const std::shared_ptr<ChefTrait>& trait) const;

    std::shared_ptr<Chef> _currentChef;
    std::shared_ptr<Player> _player;
    std::shared_ptr<engine::TextSprite> _nameLabel;
    std::shared_ptr<engine::TextSprite> _titleLabel;
    std::shared_ptr<engine::TextSprite> _levelLabel;
    std::shared_ptr<engine::TextSprite> _skillLabel;
    std::shared_ptr<engine::TextSprite> _creativityLabel;
    std::shared_ptr<engine::TextSprite> _tenacityLabel;
    std::shared_ptr<engine::Sprite> _dismissButton;
};

} // namespace brazemire
