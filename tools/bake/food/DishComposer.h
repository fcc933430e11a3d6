#pragma once

#include "bake/Diagnostic.h"
#include "food/FoodArt.h"

#include <optional>
#include <string>

namespace brazemire::bake::food {

class EmojiSet;

/// Puts a dish together as one SVG: its vessel, the base that fills it, tinted by what colours it, and its
/// real ingredients on top as pieces, leaves and specks. The same facts always give the same text.
class DishComposer {
public:
    /// Width and height of a dish picture in design units.
    static constexpr double kSize = 120;

    DishComposer(const FoodArt& art, const EmojiSet& emoji) : _art(art), _emoji(emoji) {}

    /// The dish's SVG, or none with the problems (an unknown ingredient or kind of dish).
    std::optional<std::string> compose(const RecipeFacts& recipe, Diagnostics& problems) const;

private:
    const FoodArt& _art;
    const EmojiSet& _emoji;
};

} // namespace brazemire::bake::food
