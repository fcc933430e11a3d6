#pragma once

#include "engine/Geometry.h"
#include "engine/Json.h"
#include "platform/Result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brazemire::engine {
class Entity;
class SceneLayout;
class ScriptRunner;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {

/// Small operations that every screen reaches for: the delayed call above all, then names, coordinates,
/// pack disposal, fallbacks and conversions between JSON objects and maps.
class MiscUtils {
public:
    static constexpr double kDefaultDelaySeconds = 1;

    /// Runs `action` once, `delaySeconds` of the caller's frame time from now, never inside this call. The
    /// call lives on a child entity of its own under the caller, so it is cancelled with the caller, or by
    /// stopping or disposing the runner handed back. Null for a null caller.
    static std::shared_ptr<engine::ScriptRunner> callWithDelay(engine::Entity* caller, std::function<void()> action,
                                                               double delaySeconds = kDefaultDelaySeconds);

    /// The short name of a type: what follows the last "::" or "." of its full name.
    static std::string getClassName(const std::type_info& type);
    static std::string getClassName(std::string_view fullName);

    /// Where a sprite's own origin lands on the stage, divided by the larger scale of its layout.
    static engine::Point getGlobalCoordinates(const engine::Sprite& sprite);
    /// Turns a stage point into the units of a layout, in place.
    static void convertViewToGameCoordinates(engine::Point& point, const engine::SceneLayout& layout);
    /// As above with the first layout under the root of `anyEntity`'s tree; without one the point is left.
    static void convertViewToGameCoordinates(engine::Point& point, engine::Entity& anyEntity);

    /// `value`, or `fallback` when the value is null or absent; 0, false and "" are kept.
    static engine::Json setIfNull(const engine::Json& value, const engine::Json& fallback);

    /// Releases the named packs from the root's asset store, in order; names not loaded are passed over.
    static void disposeAssets(engine::Entity& anyEntity, const std::vector<std::string>& packNames);

    /// An object with one member per key.
    static engine::Json convertMapToAnonymousFunction(const std::map<std::string, engine::Json>& map);
    /// Each member as text (numbers in their shortest form, booleans as "true"/"false"); null stays null.
    static std::map<std::string, std::optional<std::string>> convertAnonymousFunctionToMap(const engine::Json& object);
    static std::map<std::string, engine::Json> convertAnonymousFunctionToDynamicMap(const engine::Json& object);
    /// Each member as a whole number: numbers truncated, numeric texts read, anything else 0.
    static std::map<std::string, std::int32_t> convertAnonymousFunctionToIntMap(const engine::Json& object);

    /// Decodes pairs of hexadecimal digits, either case. Text of odd length or with another character fails.
    static platform::Result<std::vector<std::uint8_t>> hexToBytes(std::string_view hex);
};

} // namespace brazemire::gantrel
