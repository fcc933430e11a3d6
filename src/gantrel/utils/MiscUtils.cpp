/*
 * Gathers stateless helpers that work on the entity tree, on JSON values or on plain text. The
 * delayed call hangs a short script on a new child entity, which the script itself disposes once
 * the action has run. The coordinate helpers divide by the scales of a SceneLayout, either handed
 * in or found through the tree, and the pack release finds its loader from the root and does
 * nothing without one. The JSON conversions copy members between objects and maps sorted by key,
 * and the three that read an object differ in how they treat each value's type.
 */
#include "gantrel/utils/MiscUtils.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Numbers.h"
#include "engine/SceneLayout.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>

namespace brazemire::gantrel {

std::shared_ptr<engine::ScriptRunner> MiscUtils::callWithDelay(engine::Entity* caller, std::function<void()> action,
                                                               double delaySeconds) {
    if (caller == nullptr) {
        Debug::logWarning("callerEntity should not be null!");
        return nullptr;
    }
    // One entity a call: an entity runs one script runner, and each call must be cancellable alone.
    auto holder = engine::Entity::create("delayed call");
    caller->addChild(holder);
    auto runner = std::make_shared<engine::ScriptRunner>();
    holder->addComponent(runner);
    // A strong pointer captured by the script would let holder, runner and script keep one another
    // alive; the weak one also lets the last step pass quietly when the entity has already gone.
    std::weak_ptr<engine::Entity> weakHolder = holder;
    // The order matters: the holder carries the runner, so it is disposed only after the action
    // has returned.
    runner->run(engine::script::sequenceOf(engine::script::delay(delaySeconds), engine::script::call(std::move(action)),
                                           engine::script::call([weakHolder] {
                                               if (auto done = weakHolder.lock()) {
                                                   done->dispose();
                                               }
                                           })));
    return runner;
}

std::string MiscUtils::getClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free has to release it. On failure
    // the raw type name is shortened instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return getClassName(status == 0 && demangled ? std::string_view(demangled.get()) : std::string_view(type.name()));
}

std::string MiscUtils::getClassName(std::string_view fullName) {
    const std::size_t colons = fullName.rfind("::");
    const std::size_t dot = fullName.rfind('.');
    std::size_t start = 0;
    if (colons != std::string_view::npos) {
        start = colons + 2;
    }
    // The separator that ends later wins: in "a.b::C" the "::" gives start 5 and the dot only 2,
    // so "C" is returned. Without either separator start stays 0 and the whole name comes back.
    if (dot != std::string_view::npos && dot + 1 > start) {
        start = dot + 1;
    }
    return std::string(fullName.substr(start));
}

engine::Point MiscUtils::getGlobalCoordinates(const engine::Sprite& sprite) {
    // A sprite without an entity, or with no layout above it, keeps scale 1 and so gets its
    // undivided stage position.
    double scale = 1;
    if (const engine::Entity* entity = sprite.entityPointer()) {
        if (auto layout = entity->getComponentFromParents<engine::SceneLayout>()) {
            // One divisor serves both axes: with scales 2 and 1.5, a stage position of 300, 150
            // becomes 150, 75.
            scale = std::max(layout->scaleX.get(), layout->scaleY.get());
        }
    }
    const engine::Transform transform = sprite.viewTransform();
    return {transform.tx / scale, transform.ty / scale};
}

void MiscUtils::convertViewToGameCoordinates(engine::Point& point, const engine::SceneLayout& layout) {
    // The layout's offset is in stage units, so it comes off before the division: with offset 40
    // and scale 2, a stage x of 240 gives 100.
    point.x = (point.x - layout.x.get()) / layout.scaleX.get();
    point.y = (point.y - layout.y.get()) / layout.scaleY.get();
}

void MiscUtils::convertViewToGameCoordinates(engine::Point& point, engine::Entity& anyEntity) {
    // The search runs down from the top of the tree, so the entity passed in need not be near the
    // layout.
    if (auto layout = anyEntity.topmost().getComponentFromChildren<engine::SceneLayout>()) {
        convertViewToGameCoordinates(point, *layout);
    }
}

engine::Json MiscUtils::setIfNull(const engine::Json& value, const engine::Json& fallback) {
    return value.isMissing() ? fallback : value;
}

void MiscUtils::disposeAssets(engine::Entity& anyEntity, const std::vector<std::string>& packNames) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(anyEntity);
    if (!assets) {
        return;
    }
    for (const std::string& name : packNames) {
        assets->releasePack(name);
    }
}

engine::Json MiscUtils::convertMapToAnonymousFunction(const std::map<std::string, engine::Json>& map) {
    engine::Json object = engine::Json::object();
    for (const auto& [key, value] : map) {
        object.set(key, value);
    }
    return object;
}

std::map<std::string, std::optional<std::string>> MiscUtils::convertAnonymousFunctionToMap(const engine::Json& object) {
    std::map<std::string, std::optional<std::string>> map;
    for (const auto& [key, value] : object.members()) {
        switch (value.type()) {
        // Such a member still gets an entry, without text, so that a caller can tell it from a key
        // that is not in the object.
        case engine::Json::Type::Null:
        case engine::Json::Type::Absent:
            map[key] = std::nullopt;
            break;
        case engine::Json::Type::Number:
            map[key] = engine::formatReal(value.number());
            break;
        case engine::Json::Type::Boolean:
            map[key] = value.boolean() ? "true" : "false";
            break;
        case engine::Json::Type::String:
            map[key] = value.text();
            break;
        case engine::Json::Type::Array:
        case engine::Json::Type::Object:
            // Nested values are kept whole as their dumped text and are not spread over further
            // entries.
            map[key] = value.dump();
            break;
        }
    }
    return map;
}

std::map<std::string, engine::Json> MiscUtils::convertAnonymousFunctionToDynamicMap(const engine::Json& object) {
    std::map<std::string, engine::Json> map;
    for (auto& [key, value] : object.members()) {
        map[key] = value;
    }
    return map;
}

std::map<std::string, std::int32_t> MiscUtils::convertAnonymousFunctionToIntMap(const engine::Json& object) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    std::map<std::string, std::int32_t> map;
    for (const auto& [key, value] : object.members()) {
        // Booleans are turned away before asNumber is asked, so true gives 0 and not 1.
        const std::optional<double> number = value.isBoolean() ? std::nullopt : value.asNumber();
        // NaN has to stop here, since the clamp would let it through and converting it to an
        // integer is undefined.
        if (!number || !std::isfinite(*number)) {
            map[key] = 0;
            continue;
        }
        // Clamping before the cast keeps the value in range: 3.9 gives 3, -3.9 gives -3 and
        // 5000000000 gives 2147483647.
        map[key] = static_cast<std::int32_t>(std::clamp(std::trunc(*number), kLowest, kHighest));
    }
    return map;
}

namespace {

// Gives 0 to 15, or -1 for any other character, which hexToBytes tests before it joins two digits.
int hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

} // namespace

platform::Result<std::vector<std::uint8_t>> MiscUtils::hexToBytes(std::string_view hex) {
    // The even length is what makes reading hex[i + 1] in the loop valid. Empty text passes and
    // gives an empty list.
    if (hex.size() % 2 != 0) {
        return platform::Failure{"hexadecimal text of odd length (" + std::to_string(hex.size()) + " digits)"};
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigitValue(hex[i]);
        const int low = hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            // Reports the first bad character of the pair, counted from 0: "1g" fails at position
            // 1.
            const std::size_t at = high < 0 ? i : i + 1;
            return platform::Failure{"hexadecimal text holds a character that is not a digit at position " +
                                     std::to_string(at)};
        }
        // The first digit is the high half: "2F" gives 2 * 16 + 15 = 47.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

} // namespace brazemire::gantrel
