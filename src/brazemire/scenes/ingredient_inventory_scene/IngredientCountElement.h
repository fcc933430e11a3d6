#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class SceneLayout;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class Ingredient;
class Player;

/// Lets the player choose how many units of one ingredient to use, from none to all that the inventory holds:
/// the ingredient's picture, the chosen amount over the held quantity, and a plus and a minus button that step
/// by one, and keep stepping while held. It owns no layout: it drives the objects the host's layout places for
/// its position, numbered from 1 ("numerator_label_1"). The amount is a choice on screen only; the host applies
/// it to the inventory and then clears the selector.
class IngredientCountElement final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 150;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kIngredientScale = 1.25;
    static constexpr const char* kStepSound = "audio/sfx/button_default";

    /// Whose inventory bounds the amount, and which placed objects are this selector's.
    void setup(std::shared_ptr<Player> player, int positionIndex);
    /// Connects the plus and minus buttons: a release steps once, a hold keeps stepping. Call it once the
    /// selector is on its entity under the host scene.
    void setupIncreaseDecreaseButtons();
    /// Shows that ingredient with "0" over the held quantity; a null ingredient is ignored. The amount itself
    /// stays until the host clears it.
    void setCurrentIngredient(const std::shared_ptr<Ingredient>& ingredient);
    /// Back to 0 over the quantity held now; no signal and no sound, since the host asked for it.
    void clear();
    void show();
    /// Hides the placed objects; ingredient and amount stay.
    void hide();

    /// The held quantity of the current ingredient, read from the inventory every time; 0 without a slot.
    int getMaxAmount() const;
    int getCurrentAmount() const { return _currentAmount; }
    const std::shared_ptr<Ingredient>& getCurrentIngredient() const { return _currentIngredient; }
    bool getIsHidden() const { return _isHidden; }
    void updateQuantityLabel();

    /// One step up or down, as a release or a hold repeat makes it.
    void stepUp();
    void stepDown();

    /// Emitted on every step, also when the bound left the amount as it was.
    engine::Signal<> signalOnAmountChanged;

protected:
    void onStart() override;

private:
    struct Parts {
        std::shared_ptr<engine::ImageSprite> ingredientSprite;
        std::shared_ptr<engine::TextSprite> numeratorLabel;
        std::shared_ptr<engine::TextSprite> denominatorLabel;
        std::shared_ptr<engine::Sprite> horizontalLine;
        std::shared_ptr<engine::Sprite> increaseButton;
        std::shared_ptr<engine::Sprite> decreaseButton;
    };

    std::shared_ptr<engine::SceneLayout> hostLayout() const;
    std::string objectName(const char* prefix) const;
    /// Finds the picture, texts and line once, at start or at first need.
    void findParts();
    void connectButton(const std::shared_ptr<engine::Sprite>& button, void (IngredientCountElement::*step)());
    void setPartsVisible(bool visible);
    void showIngredientPicture();
    void afterStep();

    std::shared_ptr<Player> _player;
    int _positionIndex = 0;
    std::shared_ptr<Ingredient> _currentIngredient;
    int _currentAmount = 0;
    bool _isHidden = false;
    bool _hasFoundParts = false;
    Parts _parts;
};

} // namespace brazemire
