#pragma once

namespace brazemire::engine {
class Entity;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

/// Makes a sprite fade down to `lowAlpha` and back, one second each way, for as long as the sprite lives.
/// The script runs on a child entity of `host`, so it ends with the host as well.
void blinkContinuously(engine::Entity& host, engine::Sprite& sprite, double lowAlpha);

} // namespace brazemire
