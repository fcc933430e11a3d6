/*
 * Swaps one button between the two pictures it holds, keeping the boss flag in step with the
 * texture; setting a location changes neither.
 */
#include "brazemire/scenes/world_map_scene/ui/buttons/BattleRadialButton.h"

#include "engine/Texture.h"

namespace brazemire {

// The base is initialised first and takes a copy, so the member can still move from the parameter.
BattleRadialButton::BattleRadialButton(std::shared_ptr<engine::Texture> normalTexture,
                                       std::shared_ptr<engine::Texture> bossTexture)
    : gantrel::Button(normalTexture), _normalTexture(std::move(normalTexture)), _bossTexture(std::move(bossTexture)) {}

void BattleRadialButton::turnToNormalButton() {
    _isBoss = false;
    setTexture(_normalTexture);
    centerAnchor();
}

void BattleRadialButton::turnToBossButton() {
    _isBoss = true;
    setTexture(_bossTexture);
    centerAnchor();
}

} // namespace brazemire
