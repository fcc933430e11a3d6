#pragma once

#include "brazemire/enums/RarityType.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class ShapeSprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class Ingredient;

/// A reward card that lies face down in its rarity's colours until the player taps it; then a starburst spins up,
/// the rarity's sound plays and the card turns to show the reward's picture and name. Its origin is the card's
/// top-left corner. Attach it to an entity under the scene before setting it up.
class IngredientCardUI : public engine::Sprite {
public:
    static constexpr const char* kStarburst = "ui/sparkle/ui_map_sparkle_3";
    static constexpr double kRevealSeconds = 1;
    static constexpr double kStarburstScale = 0.75;
    static constexpr double kStarburstSecondsPerTurn = 10;
    static constexpr double kLabelFontSize = 28;
    static constexpr double kPlateBelowCard = 40;
    static constexpr double kPlatePadding = 15;
    /// The longest name that stays on one line whatever its blanks.
    static constexpr std::size_t kOneLineLength = 12;

    /// The card of an ingredient; none leaves the card empty and untappable.
    void setup(const std::shared_ptr<Ingredient>& ingredient);
    /// The card of a reward that is no ingredient: its picture, its name and the rarity that colours it.
    void setupWithDetails(std::shared_ptr<engine::Texture> picture, const std::string& name, RarityType rarity);
    /// Puts the sheet's picture of that ingredient, else the sheet's default, on the card.
    virtual void setupRecipeSprite(const std::string& ingredientID);
    /// The reveal without its sound.
    void playRevealAnimation();
    void turnFaceUp();

    const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const { return _backgroundSprite; }
    const std::shared_ptr<engine::ImageSprite>& ingredientSprite() const { return _ingredientSprite; }
    const std::shared_ptr<engine::ShapeSprite>& labelBox() const { return _labelBox; }
    const std::shared_ptr<engine::TextSprite>& ingredientLabel() const { return _ingredientLabel; }
    const std::shared_ptr<engine::ImageSprite>& starburstSprite() const { return _starburstSprite; }

    /// The card shows its front, its picture and its name.
    engine::Signal<> signalOnFinishedRevealing;

protected:
    /// Gives the card its picture; subclasses that choose their own picture call it too.
    void showRewardPicture(std::shared_ptr<engine::Texture> picture);

private:
    void showBack(RarityType rarity);
    void writeName(const std::string& name);
    void onTapped();
    void finishReveal();
    std::shared_ptr<engine::Texture> texture(const std::string& name) const;

    RarityType _currentRarity = RarityType::STAPLE;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::ImageSprite> _ingredientSprite;
    std::shared_ptr<engine::ShapeSprite> _labelBox;
    std::shared_ptr<engine::TextSprite> _ingredientLabel;
    std::shared_ptr<engine::ImageSprite> _starburstSprite;
    bool _isRevealing = false;
};

} // namespace brazemire
