/*
 * Takes ownership of a non-null face before the atlas binds to it.
 */
#include "engine/Font.h"

namespace brazemire::engine {

Font::Font(std::unique_ptr<platform::Font> face) : _face(std::move(face)), _atlas(*_face) {}

} // namespace brazemire::engine
