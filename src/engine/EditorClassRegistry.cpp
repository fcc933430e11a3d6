/*
 * Maps class paths to factories in a map whose std::less<> comparator lets a string_view be looked
 * up without building a std::string.
 */
#include "engine/EditorClassRegistry.h"

#include "engine/EditorObject.h"

namespace brazemire::engine {

void EditorClassRegistry::add(std::string classPath, Factory factory) {
    _factories[std::move(classPath)] = std::move(factory);
}

bool EditorClassRegistry::contains(std::string_view classPath) const {
    return _factories.contains(classPath);
}

std::shared_ptr<EditorObject> EditorClassRegistry::create(std::string_view classPath) const {
    auto found = _factories.find(classPath);
    // Looked up with find(), so asking for an unknown path adds no entry.
    return found == _factories.end() ? nullptr : found->second();
}

} // namespace brazemire::engine
