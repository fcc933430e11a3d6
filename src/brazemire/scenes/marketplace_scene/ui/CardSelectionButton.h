#pragma once

#include "brazemire/ui/ingredient/IngredientCardUI.h"

namespace brazemire {

/// The face-down ingredient card of the market and of the store's ingredient packs: a reward card that the
/// player turns with one tap.
class CardSelectionButton final : public IngredientCardUI {};

} // namespace brazemire
