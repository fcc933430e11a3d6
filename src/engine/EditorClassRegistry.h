#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brazemire::engine {

class EditorObject;

/// The editor classes layouts may place, by class path ("pallimo.creator.ui.ButtonWithText"). The game
/// registers its classes once a run; nothing is found by reflection.
class EditorClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<EditorObject>()>;

    /// Registers a class; a second registration of a path replaces the first.
    void add(std::string classPath, Factory factory);
    /// Registers a class made by its default constructor.
    template <typename T>
    void add(std::string classPath) {
        add(std::move(classPath), [] { return std::make_shared<T>(); });
    }
    bool contains(std::string_view classPath) const;
    /// A new object of the class, or null for an unknown path.
    std::shared_ptr<EditorObject> create(std::string_view classPath) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace brazemire::engine
