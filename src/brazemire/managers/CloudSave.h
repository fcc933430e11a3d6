#pragma once

#include "engine/Json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

/// The whole local game state as one bundle on the backend: gathered key by key from the save store, sent as
/// hexadecimal text of a zlib stream of its JSON, and written back on any device.
///
/// A fetched bundle is checked whole before anything is written, and then written in one frame, so the store
/// commits it as one transaction: a damaged bundle changes no key. Both operations answer exactly once, also
/// when the backend stays silent past `kAnswerSeconds`; an answer that comes later is ignored.
class CloudSave {
public:
    using BundleCallback = std::function<void(const engine::Json& bundle)>;
    using LoadedCallback = std::function<void(const engine::Json& timeStamp)>;

    /// The longest the player waits behind the "Connecting..." overlay.
    static constexpr double kAnswerSeconds = 60;
    /// No honest bundle inflates to more than this; a larger one is refused before it fills memory.
    static constexpr std::size_t kMaxInflatedBytes = 32 * 1024 * 1024;
    /// The compressor level the bundle is made with: stored blocks only, as the bundle has always been sent.
    static constexpr int kCompressionLevel = 0;

    /// Gathers the bundle from the store on `anyEntity`'s root; the callback runs once, on a later frame.
    static void aggregateSaves(engine::Entity& anyEntity, BundleCallback onAggregatedSaves);
    static void saveToCloud(engine::Entity& anyEntity, const engine::Json& bundle, BundleCallback onSaveSuccessful,
                            BundleCallback onSaveError);
    static void loadFromCloud(engine::Entity& anyEntity, const engine::Json& currentBundle,
                              LoadedCallback onLoadSuccessful, std::function<void()> onLoadError);

    /// Compact JSON, zlib, lower-case hexadecimal.
    static std::string convertSaveToHex(const engine::Json& value);
    /// The reverse, in either case of hex digits; none when any step fails or the text inflates too far.
    static std::optional<engine::Json> convertHexToSave(std::string_view hex,
                                                        std::size_t maxInflatedBytes = kMaxInflatedBytes);
    /// Why a bundle may not be written back, or none when every part it holds has the form its key keeps.
    static std::optional<std::string> findProblem(const engine::Json& bundle);
    /// Writes the parts present back through the save operations; call only with a bundle without problems.
    static void writeBundle(engine::Entity& anyEntity, const engine::Json& bundle);
};

} // namespace brazemire
