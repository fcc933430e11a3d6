/*
 * Declares a small scene that keeps its own list of ingredients, shows them from its start and
 * remembers whether it has closed.
 */
#pragma once

#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire {

class Ingredient;

/// Shows, over the failed result, the ingredients a paid salvage hands back; continue or back closes it.
class SalvageIngredientsScene final : public gantrel::SceneComponent {
public:
    // Bounds the loop over the layout's entities "ingredient_icon_1" to "ingredient_icon_5".
    static constexpr int kPlaces = 5;
    static constexpr double kIconScale = 1;
    // Width and gap serve only to work out the centring shift; they do not resize the icons.
    static constexpr double kIconWidth = 80;
    static constexpr double kIconGap = 10;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;

    explicit SalvageIngredientsScene(std::vector<std::shared_ptr<Ingredient>> salvagedIngredients)
        : _salvagedIngredients(std::move(salvagedIngredients)) {}

    std::string className() const override { return "SalvageIngredientsScene"; }
    void onCloseButtonClicked();

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::vector<std::shared_ptr<Ingredient>> _salvagedIngredients;
    // Held so that both closing and disposal can end the back subscription.
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
