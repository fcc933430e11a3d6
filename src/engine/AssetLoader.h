#pragma once

#include "engine/AssetManifest.h"
#include "engine/Catalogue.h"
#include "engine/Component.h"
#include "engine/Promise.h"
#include "engine/Signal.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::platform {
class Audio;
class Background;
class HttpClient;
class Renderer;
} // namespace brazemire::platform

namespace brazemire::engine {

class AssetPack;
class Font;
class LayoutDocument;
class Sound;
class Texture;
class TexturePage;
class TextureSheet;

/// The store of asset packs, on the root.
///
/// Files are read and decoded off the game's thread; pictures then go to the drawing device on the game's
/// thread, a bounded slice a frame, so no frame stalls for loading. A load's promise settles once every file
/// is in, and its continuations run on a later frame. Asking again for a pack that is loading or loaded gives
/// the same promise. A failed load names the file that failed and forgets the pack, so it can be asked for
/// again; so does a release. Names are looked up in the loaded packs in the order they finished loading.
///
/// Only a few pictures are read ahead of the device, so that a large pack never lies decoded in memory all at
/// once; and a picture with the same bytes as one already held (by the catalogue's digest) shares its pixels.
class AssetLoader : public Component {
public:
    static constexpr ComponentKind kKind = kind::assetLoader;
    ComponentKind kind() const final { return kKind; }

    /// What the store reads from and hands work to.
    struct Sources {
        std::filesystem::path folder; ///< the assets folder: pack P's file N lies at folder / P / N
        platform::Background& background;
        platform::Audio& audio;
        platform::Renderer& renderer;
        platform::HttpClient& http;
        SettleQueue& settleQueue;
        std::weak_ptr<LifeToken> settleQueueAlive;
    };
    using PackPromise = Promise<std::shared_ptr<AssetPack>>;

    AssetLoader(Catalogue catalogue, Sources sources);
    ~AssetLoader() override;

    /// Loads a pack of the catalogue. An unknown or unsafe name fails.
    PackPromise loadPack(const std::string& name);
    /// Reads and decodes a pack's pictures off the game's thread, and hands them to the device, ahead of its
    /// load: for a pack the game loads a moment later, whose load then has little left to do. The pack is not
    /// loaded by this: no lookup finds any of it, and it is not loaded, until loadPack asks for it; a load
    /// asked for while the pictures are on their way begins once they are in. A pack that is loading, loaded
    /// or unknown is left alone. What a preparation holds goes to the pack's load, or with a release.
    void prepare(const std::string& name);
    /// Leaves the pictures of a pack whose names start with one of the prefixes out of its later loads: each is
    /// read on the game's thread the first time getTexture asks for it. For pictures the game picks one of by
    /// name, so that the many it does not draw take no memory.
    void loadOnFirstUse(const std::string& pack, std::vector<std::string> prefixes);
    /// The pack stops holding the pictures it read on first use whose names start with one of the prefixes: a
    /// picture nobody draws any more is freed, and the next getTexture reads it again (or shares the pixels of
    /// a holder that still draws it).
    void letGoOfFirstUse(const std::string& pack, const std::vector<std::string>& prefixes);
    /// Starts reading, off the game's thread, pictures a pack left for first use: those in a folder (`what`
    /// ends in a slash; empty for the whole pack), or the one picture named `what`. For a screen that knows
    /// what it will show a moment later, so that the frame that shows it does not stall. A picture asked for
    /// before it is in is read at once as usual; one that arrives after the pack let go of it, or was released,
    /// is dropped. The promise gives the pack once none of those pictures is still being read, whether it came
    /// in, was dropped or was found broken (which getTexture tells); it fails when the pack is not loaded.
    PackPromise readAhead(const std::string& pack, const std::string& what);
    /// Has the ".json" files of a pack whose names start with one of the prefixes read as documents while the
    /// pack loads, off the game's thread: for the few large documents getJson is asked for. Any other is read
    /// when getJson asks for it, so that files read only as text hold no document beside it.
    void readDocumentsOnLoad(const std::string& pack, std::vector<std::string> prefixes);
    /// Loads a manifest made at run time. With a name it is registered like a pack (and the same name asked
    /// again gives the same promise); without one it joins the lookups and cannot be released by name. A
    /// file that cannot be read is left out and reported through signalMissing; the load fails only when no
    /// file could be read.
    PackPromise loadManifest(const AssetManifest& manifest, std::optional<std::string> name = std::nullopt);
    /// Whether a loaded pack holds a picture of that name, read or left for first use; reads nothing.
    bool hasTexture(const std::string& name) const;
    /// Whether a pack has finished loading and is not released.
    bool isPackLoaded(const std::string& name) const;
    /// Drops a pack's assets and forgets its name, so a later load reads it again; unknown names are ignored.
    void releasePack(const std::string& name);
    /// Packs that are loading, by name.
    bool isLoading(const std::string& name) const;

    /// The packs a layout needs, from the catalogue: a copy the caller may prune.
    std::vector<std::string> requiredPacks(const std::string& layoutName) const;
    const Catalogue& catalogue() const { return _catalogue; }

    /// An asset by name from the first loaded pack that holds it, or null. With `mustExist`, a miss is
    /// reported through signalMissing.
    std::shared_ptr<Texture> getTexture(const std::string& name, bool mustExist = true);
    std::shared_ptr<Sound> getSound(const std::string& name, bool mustExist = true);
    std::shared_ptr<Font> getFont(const std::string& name, bool mustExist = true);
    std::shared_ptr<const std::string> getFile(const std::string& name, bool mustExist = true);
    std::shared_ptr<TextureSheet> getSheet(const std::string& name, bool mustExist = true);
    /// A ".json" file by its name as a document, the caller's to keep: one read while its pack loaded is handed
    /// over once, any other is read from its text each time. Absent when no loaded pack holds it or it is not
    /// valid JSON.
    Json getJson(const std::string& name, bool mustExist = true);
    /// A layout by name, read from its ".scene" file.
    std::shared_ptr<const LayoutDocument> getLayout(const std::string& name, bool mustExist = true);

    /// Bytes of pictures handed to the device a frame, at most, while a scene is shown; one picture always goes,
    /// however large. With no scene on screen, every decoded picture goes at once.
    void setUploadBudget(std::size_t bytesPerFrame) { _uploadBudget = bytesPerFrame; }
    /// Whether any load, or any picture read ahead, is still running.
    bool isBusy() const;
    /// Bytes of decoded pictures that wait for the device: what loading holds beyond the loaded pictures.
    std::size_t bytesAwaitingDevice() const;

    /// A required asset that no loaded pack holds, by name.
    Signal<const std::string&> signalMissing;

    /// A file to bring in, and what a worker made of it; inside the loader's own file.
    struct Source;
    struct Decoded;

protected:
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    struct Load;
    /// A picture to read once fewer are in hand.
    struct WaitingPicture {
        std::weak_ptr<Load> load;
        std::function<void()> read;
    };
    using FirstUse = std::map<std::string, std::shared_ptr<const Source>, std::less<>>;
    PackPromise start(const std::shared_ptr<Load>& load);
    Source sourceOf(const std::string& pack, const Catalogue::Entry& entry) const;
    bool isLeftForFirstUse(const std::string& pack, const Source& source) const;
    /// Starts the load that waited for a preparation to end, and lets go of what the preparation held.
    void beginAfterPreparing(const std::shared_ptr<Load>& preparation);
    void deliver(const std::shared_ptr<Load>& load, const Source& source, Decoded& decoded);
    bool shareLoadedPicture(Load& load, const Source& source);
    void readWaitingPictures();
    void uploadAndReadOn();
    std::shared_ptr<Texture> readOnFirstUse(AssetPack& pack, const std::string& name);
    /// The pixels of a picture of that digest that some holder still draws, or null.
    std::shared_ptr<TexturePage> sharedPage(const Source& source) const;
    std::shared_ptr<Texture> adoptFirstUse(AssetPack& pack, const std::string& name, const Source& source,
                                           const std::shared_ptr<TexturePage>& page);
    void fail(const std::shared_ptr<Load>& load, std::string message);
    /// A file of the load could not be read: a pack fails with it, a run-time manifest goes on without it.
    void leaveOut(const std::shared_ptr<Load>& load, const std::string& lookupName, std::string message);
    void finishIfComplete(const std::shared_ptr<Load>& load);
    void uploadSlice();
    /// Whether the director shows a scene, whose frames an upload could stall.
    bool showsAScene() const;
    template <typename T, typename Lookup>
    std::shared_ptr<T> find(const std::string& name, bool mustExist, Lookup lookup);

    Catalogue _catalogue;
    Sources _sources;
    std::map<std::string, std::shared_ptr<Load>, std::less<>> _loading;
    std::vector<std::shared_ptr<Load>> _unnamedLoading;
    /// Preparations by pack name, under way or holding their pictures for the pack's load.
    std::map<std::string, std::shared_ptr<Load>, std::less<>> _preparing;
    /// Loaded packs in the order they finished; named ones are also found by name.
    std::vector<std::shared_ptr<AssetPack>> _loaded;
    std::map<std::string, std::pair<std::shared_ptr<AssetPack>, PackPromise>, std::less<>> _loadedByName;
    /// About a 1024-pixel square picture a frame: well inside a frame's time on any device we draw with.
    static constexpr std::size_t kDefaultUploadBudget = 4 * 1024 * 1024;
    std::size_t _uploadBudget = kDefaultUploadBudget;
    /// Enough to keep the workers busy and several frames of uploads ready, and no more.
    static constexpr int kPicturesDecodingAtOnce = 8;
    static constexpr std::size_t kDecodedBytesAhead = 32 * 1024 * 1024;
    int _picturesDecoding = 0;
    std::deque<WaitingPicture> _waitingPictures;
    std::map<std::string, std::weak_ptr<TexturePage>, std::less<>> _pagesByDigest;
    std::map<std::string, std::vector<std::string>, std::less<>> _firstUsePrefixes;
    std::map<std::string, std::vector<std::string>, std::less<>> _documentPrefixes;
    std::map<std::string, FirstUse, std::less<>> _firstUse;
    /// Counts, per pack, the times it let go of its first-use pictures or was released: a picture read ahead
    /// before then is not wanted any more.
    std::map<std::string, std::uint64_t, std::less<>> _firstUseRound;
    /// Those who wait for pictures read ahead to be in, and the pictures being read ahead, as pack and name,
    /// with whoever waits for each.
    struct ReadAheadWait;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<ReadAheadWait>>> _readingAhead;
    std::shared_ptr<bool> _alive;
};

} // namespace brazemire::engine
