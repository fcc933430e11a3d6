#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire {

class Ingredient;
class MapLocation;
class Player;

/// A location's visit reward: its ingredient, the location's words for it and the quantity. Continue (or
/// back) hands the ingredient over, saves and closes. The world map has decided already that this arrival
/// earns it; the pop-up only pays, once, and only through continue.
class LocationVisitScene final : public gantrel::SceneComponent {
public:
    static constexpr double kNameWidth = 269;
    static constexpr double kLabelGap = 25;
    static constexpr double kIconScale = 0.9;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;

    /// The enabled ingredient of an id, or null; by default the ingredients table of the run.
    using IngredientLookup = std::function<std::shared_ptr<Ingredient>(const std::string& ingredientID)>;

    LocationVisitScene(std::shared_ptr<MapLocation> mapLocation, std::shared_ptr<Player> playerData,
                       IngredientLookup lookup = {});

    /// Grants the reward and closes; a second call, or one while another screen covers this one, does nothing.
    void onContinueButtonClicked();
    bool hasGranted() const { return _hasGranted; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupLabels(const Ingredient& ingredient);
    void setupIcon(const Ingredient& ingredient);
    void setupContinueButton();
    void closeScene();

    std::shared_ptr<MapLocation> _mapLocation;
    std::shared_ptr<Player> _playerData;
    IngredientLookup _lookup;
    std::shared_ptr<Ingredient> _ingredient;
    engine::Connection _backButtonSC;
    bool _hasGranted = false;
    bool _closed = false;
};

} // namespace brazemire
