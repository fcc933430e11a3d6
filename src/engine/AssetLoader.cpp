/*
 * Turns catalogue packs and run-time manifests into AssetPack objects, with loads read and decoded
 * by background workers and packs filled on the game's thread. A load passes through start(),
 * which shares pictures already held under the same digest and has the rest read; results come
 * back through deliver(), and finishIfComplete() settles the promise once nothing is left to read
 * or upload. Pictures queue until readWaitingPictures() sees room, and their pages then wait for
 * uploadSlice(), which works within a budget per frame. Lookups search the loaded packs in turn
 * and read deferred pictures on the spot. Callbacks may arrive late, so they check the shared
 * _alive flag first.
 */
#include "engine/AssetLoader.h"

#include "engine/AssetName.h"
#include "engine/AssetPack.h"
#include "engine/Entity.h"
#include "engine/Font.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneDirector.h"
#include "engine/Sound.h"
#include "engine/Texture.h"
#include "engine/TexturePage.h"
#include "engine/TextureSheet.h"
#include "platform/Audio.h"
#include "platform/Background.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/Links.h"
#include "platform/Memory.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace brazemire::engine {

/// One file to bring in: where its bytes are and what it becomes.
struct AssetLoader::Source {
    // The key the asset has in its pack: derived from the file name for a catalogue entry, taken
    // as given from a manifest entry.
    std::string lookupName;
    std::string shownPath; ///< how failures name the file
    std::filesystem::path file;
    // When set, it wins over `file`: start() fetches the bytes over HTTP and does not look at the
    // path.
    std::string url;
    AssetType type = AssetType::File;
    // Zero or less skips the size check in decode(); manifest entries leave it so.
    std::int64_t expectedBytes = 0;
    // Goes to the Texture and not to the page, so two packs can share one page at different
    // densities.
    double density = 1;
    std::string md5;            ///< the catalogue's digest of the bytes; empty when unknown
    bool readsDocument = false; ///< a ".json" file read as a document while it loads
};

/// What a worker made of a file; filled off the game's thread, read on it.
struct AssetLoader::Decoded {
    // Empty means success. It has to be looked at first, since a failed decode leaves the other
    // fields at their defaults.
    std::string failure;
    platform::Image image;
    std::shared_ptr<platform::SoundData> sound;
    std::vector<std::uint8_t> bytes;
    // Set beside `bytes`, not in place of them.
    std::optional<Json> document;
};

namespace {

using Source = AssetLoader::Source;
using Decoded = AssetLoader::Decoded;

constexpr const char* kSheetSuffix = ".json";
constexpr const char* kLayoutSuffix = ".scene";

bool isJsonFile(std::string_view name) {
    return name.ends_with(".json");
}

/// `pixels` is false where the device draws nothing: a picture is then only measured.
void decode(const Source& source, std::vector<std::uint8_t> bytes, platform::Audio& audio, bool pixels, Decoded& into) {
    // An entry listed at 2048 bytes with 1900 on disk fails here, before a decoder sees the
    // truncated data.
    if (source.expectedBytes > 0 && static_cast<std::int64_t>(bytes.size()) != source.expectedBytes) {
        into.failure =
            fmt::format("{}: expected {} bytes, found {}", source.shownPath, source.expectedBytes, bytes.size());
        return;
    }
    switch (source.type) {
    case AssetType::Picture: {
        auto image = pixels ? platform::decodeImage(bytes) : platform::readImageSize(bytes);
        if (!image.ok()) {
            into.failure = fmt::format("{}: {}", source.shownPath, image.error());
        } else {
            into.image = std::move(image.value());
        }
        return;
    }
    case AssetType::Sound: {
        auto sound = audio.decode(bytes);
        if (!sound.ok()) {
            into.failure = fmt::format("{}: {}", source.shownPath, sound.error());
        } else {
            into.sound = std::move(sound.value());
        }
        return;
    }
    case AssetType::Font:
    case AssetType::File:
        into.bytes = std::move(bytes);
        // Big tables and maps would stall a frame if they were read on the game's thread.
        if (source.readsDocument) {
            // Parses the bytes where they now live, in `into`: the parameter has been moved from
            // and can no longer be read.
            auto document =
                Json::parse(std::string_view(reinterpret_cast<const char*>(into.bytes.data()), into.bytes.size()),
                            source.shownPath);
            // A parse error does not fail the load. The text stays, and getJson() parses it again
            // if somebody asks for it.
            if (document.ok()) {
                into.document = std::move(document.value());
            }
        }
        return;
    }
}

// An empty list matches nothing, while an empty prefix in the list matches every name.
bool startsWithAny(std::string_view name, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](const std::string& prefix) { return name.starts_with(prefix); });
}

// Keeps the slash, so the result can stand directly before a file name: "ui/hud" gives "ui/", and
// "hud" gives an empty string.
std::string directoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

} // namespace

// The state of one load from request to settlement. Callbacks of start() hold it weakly, so it
// lives as long as _loading, _unnamedLoading, _preparing or a preparation's followedBy refers to
// it.
struct AssetLoader::Load {
    std::string name;
    // Chooses the container: a named load can be found in _loading and later in _loadedByName. A
    // preparation carries its pack's name but is not `named`, so it cannot be mistaken for the
    // pack's real load.
    bool named = false;
    std::shared_ptr<AssetPack> pack;
    Resolver<std::shared_ptr<AssetPack>> resolver;
    std::vector<Source> sources;
    // Sources not yet delivered, shared or left out. A picture stops counting once it is decoded,
    // though its page may hold the load open a while longer through `uploads`.
    int waiting = 0;
    // Pages not yet handed to the renderer, taken from the back. The load cannot finish while one
    // is left.
    std::vector<std::shared_ptr<TexturePage>> uploads;
    /// Pictures left out until the game first asks for them, by lookup name.
    FirstUse onFirstUse;
    // Set by fail() or finishIfComplete() before they tell anyone, so that results arriving
    // afterwards are dropped and the load is settled once at most.
    bool over = false;
    /// False while the load waits for its pack's preparation, before any of its files is asked for.
    bool begun = false;
    /// A run-time manifest's files do not depend on each other: one that cannot be read is left out, and the
    /// load fails only when none could be read.
    bool keepsGoing = false;
    /// The files left out, by their lookup names, and why the first of them failed.
    std::vector<std::string> leftOut;
    std::string firstFailure;
    /// Set for a pack's preparation, whose pictures no lookup finds; the pack's load it holds back, if any.
    bool prepares = false;
    std::shared_ptr<Load> followedBy;

    // Members are initialised in the order of their declaration, so `name` copies packName before
    // `pack` moves it away; declaring `pack` first would break this.
    Load(std::string packName, bool isNamed, SettleQueue& queue, const std::weak_ptr<LifeToken>& queueAlive)
        : name(packName), named(isNamed), pack(std::make_shared<AssetPack>(std::move(packName))),
          resolver(queue, queueAlive) {}
};

AssetLoader::AssetLoader(Catalogue catalogue, Sources sources)
    : _catalogue(std::move(catalogue)), _sources(std::move(sources)), _alive(std::make_shared<bool>(true)) {}

// Queued callbacks hold a copy of the pointer beside `this`. Clearing the flag makes them return
// before they touch the destroyed loader.
AssetLoader::~AssetLoader() {
    *_alive = false;
}

// Repeated requests share one outcome: a loaded pack gives back its kept promise, and a loading
// one the promise of the load under way. Refusals come back as a rejected promise and leave
// nothing behind in _loading.
AssetLoader::PackPromise AssetLoader::loadPack(const std::string& name) {
    if (auto loaded = _loadedByName.find(name); loaded != _loadedByName.end()) {
        return loaded->second.second;
    }
    if (auto loading = _loading.find(name); loading != _loading.end()) {
        return loading->second->resolver.promise();
    }
    if (_loading.empty() && _unnamedLoading.empty()) {
        // What the game freed since the last loads (a screen left behind, the documents a screen was built from)
        // goes back before the new pictures come in, so that it does not add to their peak.
        platform::giveBackFreedMemory();
    }
    auto load = std::make_shared<Load>(name, true, _sources.settleQueue, _sources.settleQueueAlive);
    const auto* entries = asset_name::isSafe(name) ? _catalogue.pack(name) : nullptr;
    if (!entries) {
        load->resolver.reject(asset_name::isSafe(name) ? "No asset pack is called \"" + name + "\""
                                                       : "The pack name \"" + name + "\" leaves the assets folder");
        return load->resolver.promise();
    }
    for (const Catalogue::Entry& entry : *entries) {
        // One unsafe name refuses the whole pack, and it does so before any of its files is read.
        if (!asset_name::isSafe(entry.name)) {
            load->resolver.reject("The file \"" + entry.name + "\" of pack \"" + name + "\" leaves the assets folder");
            return load->resolver.promise();
        }
        Source source = sourceOf(name, entry);
        if (isLeftForFirstUse(name, source)) {
            // Copied out first: make_shared empties `source` before insert_or_assign runs, so a
            // reference to its own lookupName would be read after the move.
            const std::string lookupName = source.lookupName;
            load->onFirstUse.insert_or_assign(lookupName, std::make_shared<const Source>(std::move(source)));
            continue;
        }
        load->sources.push_back(std::move(source));
    }
    // Three cases follow. Without a preparation the load starts now; with one under way it waits
    // behind it; with one that has ended it starts and picks up by digest whatever pages that one
    // left.
    const auto prepared = _preparing.find(name);
    if (prepared == _preparing.end()) {
        return start(load);
    }
    if (!prepared->second->over) {
        // Its pictures are on their way: the load begins once they are in, instead of reading them again.
        prepared->second->followedBy = load;
        // Entered without start(), so that isLoading() and further loadPack() calls see it. Its
        // waiting count is still 0 and its uploads are empty; `begun` being false is what stops
        // uploadSlice() from finishing it as an empty pack.
        _loading[name] = load;
        return load->resolver.promise();
    }
    // Has to come before the erase: _pagesByDigest holds pages weakly, so dropping the preparation
    // first could free them and have the files read again.
    auto promise = start(load);
    // The load holds the prepared pictures now.
    _preparing.erase(name);
    return promise;
}

// Reads a pack's pictures early into a load whose pack no lookup can see. There is no promise and
// no report: an unknown, loaded, loading or already prepared pack is passed over in silence.
// Pictures without a digest are skipped, since the later load could not find them.
void AssetLoader::prepare(const std::string& name) {
    const auto* entries = asset_name::isSafe(name) ? _catalogue.pack(name) : nullptr;
    if (!entries || _loadedByName.contains(name) || _loading.contains(name) || _preparing.contains(name)) {
        return;
    }
    auto load = std::make_shared<Load>(name, false, _sources.settleQueue, _sources.settleQueueAlive);
    load->prepares = true;
    for (const Catalogue::Entry& entry : *entries) {
        if (!asset_name::isSafe(entry.name)) {
            // The pack's own load tells of it.
            return;
        }
        Source source = sourceOf(name, entry);
        // The load finds a prepared picture by its digest, as it would one that another pack holds.
        if (source.type == AssetType::Picture && !source.md5.empty() && !isLeftForFirstUse(name, source)) {
            load->sources.push_back(std::move(source));
        }
    }
    // The entry outlives the reading, because the preparation's pack keeps the pages alive until
    // loadPack() takes them over or releasePack() gives them up.
    _preparing[name] = load;
    start(load);
}

// Expects an entry name that asset_name::isSafe() has accepted, since it is joined to the assets
// folder as it stands.
AssetLoader::Source AssetLoader::sourceOf(const std::string& pack, const Catalogue::Entry& entry) const {
    Source source;
    source.lookupName = asset_name::lookupName(entry.name);
    // Entry "ui/bar.png" of pack "menu" is shown as "assets/menu/ui/bar.png", wherever the assets
    // folder really is.
    source.shownPath = "assets/" + pack + "/" + entry.name;
    source.file = _sources.folder / pack / entry.name;
    source.type = asset_name::typeOf(entry.name);
    source.expectedBytes = entry.bytes;
    source.density = entry.density;
    source.md5 = entry.md5;
    if (const auto prefixes = _documentPrefixes.find(pack);
        source.type == AssetType::File && isJsonFile(source.lookupName) && prefixes != _documentPrefixes.end()) {
        source.readsDocument = startsWithAny(source.lookupName, prefixes->second);
    }
    return source;
}

// Only pictures can be deferred: a sound, font or file under the same prefix comes in with its
// pack.
bool AssetLoader::isLeftForFirstUse(const std::string& pack, const Source& source) const {
    const auto prefixes = _firstUsePrefixes.find(pack);
    return source.type == AssetType::Picture && prefixes != _firstUsePrefixes.end() &&
           startsWithAny(source.lookupName, prefixes->second);
}

// Starts the load that waited behind a preparation, whether that succeeded or failed. With no load
// waiting, the entry in _preparing stays for a later loadPack().
void AssetLoader::beginAfterPreparing(const std::shared_ptr<Load>& preparation) {
    const std::shared_ptr<Load> load = std::move(preparation->followedBy);
    preparation->followedBy = nullptr;
    if (!load) {
        return;
    }
    // start() enters the load under the same name again, this time as begun.
    _loading.erase(load->name);
    start(load);
    // Comes last, because until start() has shared the pages the preparation may be their only
    // owner.
    _preparing.erase(load->name);
}

// Replaces the pack's earlier prefixes. They are consulted while loadPack() or prepare() builds
// its sources, so a call made after that does not change the load under way.
void AssetLoader::loadOnFirstUse(const std::string& pack, std::vector<std::string> prefixes) {
    _firstUsePrefixes[pack] = std::move(prefixes);
}

// Takes effect at the same moment as loadOnFirstUse(). A ".json" file outside the prefixes can
// still be had from getJson(), which then parses it on the caller's thread.
void AssetLoader::readDocumentsOnLoad(const std::string& pack, std::vector<std::string> prefixes) {
    _documentPrefixes[pack] = std::move(prefixes);
}

// Removes the textures but keeps their sources, so the next request reads a picture again, or
// takes its page up by digest if something else still holds it.
void AssetLoader::letGoOfFirstUse(const std::string& pack, const std::vector<std::string>& prefixes) {
    const auto loaded = _loadedByName.find(pack);
    const auto waiting = _firstUse.find(pack);
    if (loaded == _loadedByName.end() || waiting == _firstUse.end()) {
        return;
    }
    // Outdates the read-aheads under way: one posted in round 3 finds 4 on its return and is
    // dropped, instead of putting back a picture just let go of. The round belongs to the whole
    // pack, so pictures outside the prefixes are dropped too and wait for their first use.
    ++_firstUseRound[pack];
    for (const auto& [name, source] : waiting->second) {
        if (startsWithAny(name, prefixes)) {
            loaded->second.first->removeTexture(name);
        }
    }
}

/// A caller of readAhead, waiting for the pictures it asked for.
struct AssetLoader::ReadAheadWait {
    Resolver<std::shared_ptr<AssetPack>> resolver;
    // Held strongly, so that the promise can resolve with the pack even if it is released in the
    // meantime.
    std::shared_ptr<AssetPack> pack;
    // Pictures this caller still waits for. One picture may count for several callers.
    int reading = 0;
};

// `what` is a picture's name, a folder ending in a slash, or empty for the whole pack: "ui/" takes
// in "ui/bar" and "ui/side/bar", "ui/bar" just that one. Only deferred pictures are considered. In
// a loaded pack the promise resolves even if nothing matches or a file is broken.
AssetLoader::PackPromise AssetLoader::readAhead(const std::string& packName, const std::string& what) {
    const auto loaded = _loadedByName.find(packName);
    if (loaded == _loadedByName.end()) {
        Resolver<std::shared_ptr<AssetPack>> refused(_sources.settleQueue, _sources.settleQueueAlive);
        refused.reject("The pack \"" + packName + "\" is not loaded");
        return refused.promise();
    }
    auto wait = std::make_shared<ReadAheadWait>(ReadAheadWait{
        Resolver<std::shared_ptr<AssetPack>>(_sources.settleQueue, _sources.settleQueueAlive), loaded->second.first});
    const bool folder = what.empty() || what.back() == '/';
    static const FirstUse none;
    const auto waiting = _firstUse.find(packName);
    const FirstUse& pictures = waiting == _firstUse.end() ? none : waiting->second;
    const std::weak_ptr<AssetPack> weakPack = loaded->second.first;
    for (const auto& entry : pictures) {
        const std::string& name = entry.first;
        const auto& source = entry.second;
        // Passes over pictures the pack already has and those whose page is alive elsewhere, which
        // readOnFirstUse() can adopt without reading a file.
        if (!(folder ? name.starts_with(what) : name == what) || loaded->second.first->texture(name) ||
            sharedPage(*source)) {
            continue;
        }
        ++wait->reading;
        // If the picture is already being read for another caller, try_emplace finds the entry and
        // `first` is false: this caller joins the list, and no second job is posted.
        auto [reading, first] = _readingAhead.try_emplace({packName, name});
        reading->second.push_back(wait);
        if (!first) {
            continue;
        }
        auto decoded = std::make_shared<Decoded>();
        // Remembered for the callback, which compares it to learn whether the pack was released or
        // told to let go of pictures since.
        const std::uint64_t round = _firstUseRound[packName];
        platform::Audio& audio = _sources.audio;
        // Asked before posting, so that the worker does not touch the renderer.
        const bool pixels = _sources.renderer.needsPixels();
        _sources.background.post(
            [source, decoded, &audio, pixels] {
                auto bytes = platform::files::read(source->file);
                if (!bytes.ok()) {
                    // Only whether it is empty matters on this path, so the shown path is not
                    // added to it.
                    decoded->failure = bytes.error();
                    return;
                }
                decode(*source, std::move(bytes.value()), audio, pixels, *decoded);
            },
            [this, alive = _alive, weakPack, packName, name, source, decoded, round] {
                if (!*alive) {
                    return;
                }
                const auto done = _readingAhead.find({packName, name});
                // The list leaves the map before its callers are settled, so a later readAhead()
                // of this name posts a new read instead of joining one that has ended.
                std::vector<std::shared_ptr<ReadAheadWait>> waits = std::move(done->second);
                _readingAhead.erase(done);
                auto pack = weakPack.lock();
                // The name may have been released and loaded again since. The picture is adopted
                // only if the name still stands for the very pack object the read was meant for.
                const auto current = _loadedByName.find(packName);
                // A broken file is told when the game asks for the picture, as if it had not been read ahead.
                if (pack && current != _loadedByName.end() && current->second.first == pack &&
                    _firstUseRound[packName] == round && decoded->failure.empty() && !pack->texture(name)) {
                    // Another load may have brought in the same digest meanwhile. Its page is
                    // preferred and the new pixels are dropped, so the picture is not held twice.
                    auto page = sharedPage(*source);
                    adoptFirstUse(*pack, name, *source,
                                  page ? page : std::make_shared<TexturePage>(std::move(decoded->image)));
                }
                // Counted down whatever became of the picture, or a broken file would leave its
                // callers waiting for good.
                for (const auto& waiter : waits) {
                    if (--waiter->reading == 0) {
                        waiter->resolver.resolve(waiter->pack);
                    }
                }
            });
    }
    // With nothing to read there is no callback to resolve the promise, so it is done here.
    if (wait->reading == 0) {
        wait->resolver.resolve(wait->pack);
    }
    return wait->resolver.promise();
}

// A name shares its space with the catalogue packs: if it is already loaded or loading, that
// promise is returned and this manifest is ignored. Entries get no digest and no expected size, so
// their pictures are not shared and their bytes are not measured.
AssetLoader::PackPromise AssetLoader::loadManifest(const AssetManifest& manifest, std::optional<std::string> name) {
    if (name) {
        if (auto loaded = _loadedByName.find(*name); loaded != _loadedByName.end()) {
            return loaded->second.second;
        }
        if (auto loading = _loading.find(*name); loading != _loading.end()) {
            return loading->second->resolver.promise();
        }
    }
    auto load = std::make_shared<Load>(name.value_or(std::string()), name.has_value(), _sources.settleQueue,
                                       _sources.settleQueueAlive);
    load->keepsGoing = true;
    for (const AssetManifest::Entry& entry : manifest.entries()) {
        Source source;
        // A format of "png" becomes "file.png", so typeOf() can judge by the declared format even
        // when the location shows no extension.
        const std::string format = entry.format.empty() ? entry.location : "file." + entry.format;
        source.type = asset_name::typeOf(format);
        source.lookupName = entry.name;
        source.shownPath = entry.location;
        if (platform::isWebAddress(entry.location)) {
            source.url = entry.location;
        } else if (asset_name::isSafe(entry.location)) {
            source.file = _sources.folder / entry.location;
            source.shownPath = "assets/" + entry.location;
        } else {
            // Unlike a file that cannot be read, this refuses the whole manifest, and nothing has
            // been requested yet.
            load->resolver.reject("The manifest entry \"" + entry.name +
                                  "\" points outside the assets folder: " + entry.location);
            return load->resolver.promise();
        }
        load->sources.push_back(std::move(source));
    }
    return start(load);
}

// Enters the load in its container before any work, because uploadSlice() and
// bytesAwaitingDevice() find loads only there.
AssetLoader::PackPromise AssetLoader::start(const std::shared_ptr<Load>& load) {
    if (load->named) {
        _loading[load->name] = load;
    } else {
        _unnamedLoading.push_back(load);
    }
    load->begun = true;
    // Counted in full at first: of 5 sources with 2 shared in the loop below, 3 are left waiting
    // for their reads.
    load->waiting = static_cast<int>(load->sources.size());
    std::vector<Source> toRead;
    for (const Source& source : load->sources) {
        if (!shareLoadedPicture(*load, source)) {
            toRead.push_back(source);
        }
    }
    const auto alive = _alive;
    std::weak_ptr<Load> weakLoad = load;
    for (const Source& source : toRead) {
        auto decoded = std::make_shared<Decoded>();
        const bool picture = source.type == AssetType::Picture;
        auto done = [this, alive, weakLoad, source, decoded, picture] {
            if (!*alive) {
                return;
            }
            if (picture) {
                // Happens even when the load is already over. A slot not given back would in time
                // stop the picture queue for all loads.
                --_picturesDecoding;
            }
            auto current = weakLoad.lock();
            if (current && !current->over) {
                deliver(current, source, *decoded);
            }
            if (picture) {
                // Comes after deliver(), so that the new page already counts in
                // bytesAwaitingDevice() when the next picture is considered.
                readWaitingPictures();
            }
        };
        auto read = [this, alive, source, decoded, done] {
            platform::Audio& audio = _sources.audio;
            const bool pixels = _sources.renderer.needsPixels();
            if (!source.url.empty()) {
                platform::HttpRequest request;
                request.url = source.url;
                _sources.http.send(std::move(request), [this, alive, source, decoded, done, &audio,
                                                        pixels](platform::Result<platform::HttpResponse> answer) {
                    if (!*alive) {
                        return;
                    }
                    // An answer can be ok() and still be a refusal: a status of 404 fails with
                    // "the server answered 404", while a broken transfer brings its own error
                    // text.
                    if (!answer.ok() || answer->status < 200 || answer->status >= 300) {
                        decoded->failure =
                            answer.ok() ? fmt::format("{}: the server answered {}", source.shownPath, answer->status)
                                        : fmt::format("{}: {}", source.shownPath, answer.error());
                        done();
                        return;
                    }
                    // Copied out of the answer, because decoding runs as a job of its own after
                    // this callback has returned.
                    auto body = std::make_shared<std::vector<std::uint8_t>>(answer->body.begin(), answer->body.end());
                    _sources.background.post([source, decoded, body, &audio,
                                              pixels] { decode(source, std::move(*body), audio, pixels, *decoded); },
                                             done);
                });
                return;
            }
            _sources.background.post(
                [source, decoded, &audio, pixels] {
                    auto bytes = platform::files::read(source.file);
                    if (!bytes.ok()) {
                        decoded->failure = fmt::format("{}: {}", source.shownPath, bytes.error());
                        return;
                    }
                    decode(source, std::move(bytes.value()), audio, pixels, *decoded);
                },
                done);
        };
        if (picture) {
            // Only pictures wait their turn, as their decoded pixels pile up until the device
            // takes them. Other types are read at once.
            _waitingPictures.push_back({weakLoad, std::move(read)});
        } else {
            read();
        }
    }
    readWaitingPictures();
    auto promise = load->resolver.promise();
    // A load without files, or one whose pictures were all shared and are already on the device,
    // has no callback that would finish it.
    finishIfComplete(load);
    return promise;
}

// Moves the parts of `decoded` into the pack, so it can be delivered once. The failure paths
// return early because leaveOut() does its own counting; falling through to the decrement at the
// end would count the file twice.
void AssetLoader::deliver(const std::shared_ptr<Load>& load, const Source& source, Decoded& decoded) {
    if (!decoded.failure.empty()) {
        leaveOut(load, source.lookupName, decoded.failure);
        return;
    }
    switch (source.type) {
    case AssetType::Picture: {
        auto page = std::make_shared<TexturePage>(std::move(decoded.image));
        load->uploads.push_back(page);
        load->pack->addTexture(source.lookupName, std::make_shared<Texture>(page, source.density));
        if (!source.md5.empty()) {
            // Published before the upload, so that another load can already share a page still on
            // its way to the device.
            _pagesByDigest[source.md5] = page;
        }
        break;
    }
    case AssetType::Sound:
        load->pack->addSound(source.lookupName, std::make_shared<Sound>(decoded.sound));
        break;
    case AssetType::Font: {
        // Fonts are opened here and not by the worker, so a broken one is noticed only now.
        auto face = platform::loadFont(std::move(decoded.bytes));
        if (!face.ok()) {
            leaveOut(load, source.lookupName, source.shownPath + ": " + face.error());
            return;
        }
        load->pack->addFont(source.lookupName, std::make_shared<Font>(std::move(face.value())));
        break;
    }
    case AssetType::File:
        // The text goes in as well, since getJson() gives the document away on its first call and
        // needs the text for later ones.
        if (decoded.document) {
            load->pack->addJson(source.lookupName, std::move(*decoded.document));
        }
        load->pack->addFile(source.lookupName,
                            std::make_shared<const std::string>(decoded.bytes.begin(), decoded.bytes.end()));
        break;
    }
    --load->waiting;
    finishIfComplete(load);
}

// On true the source counts as delivered and must not be read. On false nothing has changed, and
// the caller queues the read.
bool AssetLoader::shareLoadedPicture(Load& load, const Source& source) {
    if (source.type != AssetType::Picture || source.md5.empty()) {
        return false;
    }
    const auto found = _pagesByDigest.find(source.md5);
    // A digest can outlast its page; lock() then gives null and the picture is read again.
    auto page = found == _pagesByDigest.end() ? nullptr : found->second.lock();
    if (!page) {
        return false;
    }
    // The other pack may still be loading: this load hands the page over too, which does nothing once done.
    if (!page->isUploaded()) {
        load.uploads.push_back(page);
    }
    load.pack->addTexture(source.lookupName, std::make_shared<Texture>(page, source.density));
    --load.waiting;
    return true;
}

// A page waiting in two loads is added for both, so the sum errs towards holding reads back.
// Preparations count too, as they sit in _unnamedLoading.
std::size_t AssetLoader::bytesAwaitingDevice() const {
    std::size_t bytes = 0;
    const auto add = [&bytes](const std::shared_ptr<Load>& load) {
        for (const auto& page : load->uploads) {
            bytes += page->uploadBytes();
        }
    };
    for (const auto& [name, load] : _loading) {
        add(load);
    }
    std::for_each(_unnamedLoading.begin(), _unnamedLoading.end(), add);
    return bytes;
}

// Admits pictures while both the number being decoded and the bytes awaiting upload are under
// their limits. The bytes are checked before a picture is taken, so those already decoding can
// still carry the sum past the limit. It has to be called again whenever either figure may have
// dropped.
void AssetLoader::readWaitingPictures() {
    while (!_waitingPictures.empty() && _picturesDecoding < kPicturesDecodingAtOnce &&
           bytesAwaitingDevice() < kDecodedBytesAhead) {
        WaitingPicture next = std::move(_waitingPictures.front());
        _waitingPictures.pop_front();
        auto load = next.load.lock();
        // A load that ended leaves its pictures in the queue; they are discarded here without
        // taking a slot.
        if (!load || load->over) {
            continue;
        }
        ++_picturesDecoding;
        next.read();
    }
}

// Reads and decodes on the caller's thread, so the frame that asks waits for it; readAhead()
// spares it that. Null means either that the name is not deferred in this pack or that its file is
// broken, and only the second is signalled.
std::shared_ptr<Texture> AssetLoader::readOnFirstUse(AssetPack& pack, const std::string& name) {
    const auto packFound = _firstUse.find(pack.name());
    if (packFound == _firstUse.end()) {
        return nullptr;
    }
    const auto found = packFound->second.find(name);
    if (found == packFound->second.end()) {
        return nullptr;
    }
    // Kept after the read, so that a picture let go of can be read again.
    const std::shared_ptr<const Source> source = found->second;
    // A page alive under the same digest saves the read altogether.
    std::shared_ptr<TexturePage> page = sharedPage(*source);
    if (!page) {
        Decoded decoded;
        auto bytes = platform::files::read(source->file);
        if (!bytes.ok()) {
            decoded.failure = fmt::format("{}: {}", source->shownPath, bytes.error());
        } else {
            decode(*source, std::move(bytes.value()), _sources.audio, _sources.renderer.needsPixels(), decoded);
        }
        if (!decoded.failure.empty()) {
            // A broken file is not an absent one: it is told even where the caller can do without it, once.
            packFound->second.erase(name);
            signalMissing.emit(decoded.failure);
            return nullptr;
        }
        page = std::make_shared<TexturePage>(std::move(decoded.image));
    }
    return adoptFirstUse(pack, name, *source, page);
}

// An empty digest counts as not found, so two pictures without one are not taken for the same.
std::shared_ptr<TexturePage> AssetLoader::sharedPage(const Source& source) const {
    const auto shared = source.md5.empty() ? _pagesByDigest.end() : _pagesByDigest.find(source.md5);
    return shared == _pagesByDigest.end() ? nullptr : shared->second.lock();
}

std::shared_ptr<Texture> AssetLoader::adoptFirstUse(AssetPack& pack, const std::string& name, const Source& source,
                                                    const std::shared_ptr<TexturePage>& page) {
    if (!source.md5.empty()) {
        _pagesByDigest[source.md5] = page;
    }
    // Uploaded at once, outside the budget of uploadSlice(), which visits only loads in progress
    // and not a pack already loaded. A shared page may already be on the device; uploading it
    // again does nothing.
    page->upload(_sources.renderer);
    auto texture = std::make_shared<Texture>(page, source.density);
    pack.addTexture(name, texture);
    return texture;
}

// Ends a load without a result. It may be called again for the same load, as when several files
// are broken; only the first message is told.
void AssetLoader::fail(const std::shared_ptr<Load>& load, std::string message) {
    if (load->over) {
        return;
    }
    // Everything this load gathered goes, so that a later request starts afresh.
    load->over = true;
    load->pack->clear();
    load->uploads.clear();
    if (load->named) {
        _loading.erase(load->name);
    } else {
        std::erase(_unnamedLoading, load);
    }
    // Comes after the load has left its container, so that whoever hears of the failure can ask
    // for the pack again.
    load->resolver.reject(std::move(message));
    if (load->prepares) {
        // The load reads the pictures itself, and tells of the one that cannot be read.
        beginAfterPreparing(load);
    }
    // The pages just dropped no longer count as awaiting the device, which may make room for the
    // pictures of other loads.
    readWaitingPictures();
}

// Fails a catalogue load at once, but lets a manifest's load go on without the file.
void AssetLoader::leaveOut(const std::shared_ptr<Load>& load, const std::string& lookupName, std::string message) {
    if (!load->keepsGoing) {
        fail(load, std::move(message));
        return;
    }
    if (load->leftOut.empty()) {
        load->firstFailure = std::move(message);
    }
    load->leftOut.push_back(lookupName);
    --load->waiting;
    // With 3 files all broken, the third brings `waiting` to 0 with 3 of 3 left out, and the load
    // fails with the first message. With 2 of 3 broken it finishes with the one that was read.
    if (load->waiting == 0 && load->leftOut.size() == load->sources.size()) {
        fail(load, load->firstFailure);
        return;
    }
    finishIfComplete(load);
}

// The one place where a load succeeds. It is called after each event that could be the last and
// does nothing while files are being read or pages wait for upload.
void AssetLoader::finishIfComplete(const std::shared_ptr<Load>& load) {
    if (load->over || !load->begun || load->waiting > 0 || !load->uploads.empty()) {
        return;
    }
    // Set before the signals below, whose listeners may call back into the loader.
    load->over = true;
    // A preparation's pack does not enter _loaded, and its promise stays unsettled, since
    // prepare() gave it to nobody.
    if (load->prepares) {
        std::erase(_unnamedLoading, load);
        beginAfterPreparing(load);
        return;
    }
    // What was left out is not silently absent: it is reported as missing, like any asset no pack holds.
    for (const std::string& lookupName : load->leftOut) {
        signalMissing.emit(lookupName);
    }
    if (load->named) {
        _loading.erase(load->name);
        // The promise is kept with the pack, so that later loadPack() calls can return it.
        _loadedByName.insert_or_assign(load->name, std::make_pair(load->pack, load->resolver.promise()));
        _firstUse.insert_or_assign(load->name, std::move(load->onFirstUse));
    } else {
        std::erase(_unnamedLoading, load);
    }
    // Added before the promise resolves, so its assets can be looked up by whoever hears of it.
    // Appending also makes the packs searched in the order they finished.
    _loaded.push_back(load->pack);
    load->resolver.resolve(load->pack);
}

bool AssetLoader::showsAScene() const {
    const Entity* root = entityPointer();
    const auto director = root != nullptr ? root->getComponent<SceneDirector>() : nullptr;
    return director && director->topScene();
}

void AssetLoader::uploadSlice() {
    // Before the first scene, as the game starts, a long frame holds up nothing the player sees.
    std::size_t budget = showsAScene() ? _uploadBudget : std::numeric_limits<std::size_t>::max();
    bool uploadedAny = false;
    // A copy, because finishIfComplete() removes loads from both containers and may start another,
    // which would upset iteration over them.
    std::vector<std::shared_ptr<Load>> loads;
    for (const auto& [name, load] : _loading) {
        loads.push_back(load);
    }
    loads.insert(loads.end(), _unnamedLoading.begin(), _unnamedLoading.end());
    for (const auto& load : loads) {
        while (!load->uploads.empty()) {
            const auto& page = load->uploads.back();
            const std::size_t bytes = page->uploadBytes();
            // The first page goes through whatever its size, or one larger than the budget would
            // block its load for good. With a budget of 4 and pages of 3 and 2, the first leaves 1
            // and the second waits for the next call; a first page of 6 leaves 0.
            if (uploadedAny && bytes > budget) {
                return;
            }
            page->upload(_sources.renderer);
            budget = bytes > budget ? 0 : budget - bytes;
            uploadedAny = true;
            load->uploads.pop_back();
        }
        if (load->waiting == 0) {
            finishIfComplete(load);
        }
    }
}

void AssetLoader::uploadAndReadOn() {
    // Uploading first lowers the bytes awaiting the device, which lets more pictures be read in
    // the same frame.
    uploadSlice();
    readWaitingPictures();
}

void AssetLoader::onUpdate(double) {
    // Read-aheads need no frame work, as their callbacks upload the page themselves.
    if (!_loading.empty() || !_unnamedLoading.empty()) {
        uploadAndReadOn();
    }
}

// A deferred picture counts as present without being read, so true does not promise that its file
// can be decoded.
bool AssetLoader::hasTexture(const std::string& name) const {
    return std::any_of(_loaded.begin(), _loaded.end(), [&](const std::shared_ptr<AssetPack>& pack) {
        const auto firstUse = _firstUse.find(pack->name());
        return pack->texture(name) || (firstUse != _firstUse.end() && firstUse->second.contains(name));
    });
}

bool AssetLoader::isPackLoaded(const std::string& name) const {
    return _loadedByName.contains(name);
}

// Also true while the load waits behind its preparation; a preparation alone does not count.
bool AssetLoader::isLoading(const std::string& name) const {
    return _loading.contains(name);
}

// A running preparation counts through _unnamedLoading; one that has ended and only keeps its
// pages does not.
bool AssetLoader::isBusy() const {
    return !_loading.empty() || !_unnamedLoading.empty() || !_readingAhead.empty();
}

void AssetLoader::releasePack(const std::string& name) {
    // A preparation with a load waiting behind it is kept, since that load is started through it.
    // One still reading runs to its end in _unnamedLoading, and its pack then goes with it.
    if (const auto prepared = _preparing.find(name); prepared != _preparing.end() && !prepared->second->followedBy) {
        _preparing.erase(prepared);
    }
    auto found = _loadedByName.find(name);
    if (found == _loadedByName.end()) {
        return;
    }
    // Copied out, because erasing the entry destroys the pointer it holds.
    const std::shared_ptr<AssetPack> pack = found->second.first;
    _loadedByName.erase(found);
    _firstUse.erase(name);
    // Raised and not erased: a counter starting again from 0 could match the round of a read
    // posted before the release.
    ++_firstUseRound[name];
    std::erase(_loaded, pack);
    // Emptied and not merely dropped, as others may still hold the pack they got from its promise.
    pack->clear();
}

std::vector<std::string> AssetLoader::requiredPacks(const std::string& layoutName) const {
    return _catalogue.requiredPacks(layoutName);
}

// Returns the first hit, so of two packs with the same name for an asset the one that finished
// loading first wins. A miss is signalled only with mustExist.
template <typename T, typename Lookup>
std::shared_ptr<T> AssetLoader::find(const std::string& name, bool mustExist, Lookup lookup) {
    // By index: a broken picture read on first use is reported, and whoever hears it may release a pack.
    for (std::size_t i = 0; i < _loaded.size(); ++i) {
        // A copy, so that the pack stays alive during the lookup even if a listener has it
        // released.
        const std::shared_ptr<AssetPack> pack = _loaded[i];
        if (auto found = lookup(*pack)) {
            return found;
        }
    }
    if (mustExist) {
        signalMissing.emit(name);
    }
    return nullptr;
}

std::shared_ptr<Texture> AssetLoader::getTexture(const std::string& name, bool mustExist) {
    return find<Texture>(name, mustExist, [&](AssetPack& pack) {
        // The pack's deferred picture is tried before the next pack, so it wins over one of the
        // same name already loaded further on.
        auto texture = pack.texture(name);
        return texture ? texture : readOnFirstUse(pack, name);
    });
}

std::shared_ptr<Sound> AssetLoader::getSound(const std::string& name, bool mustExist) {
    return find<Sound>(name, mustExist, [&](const AssetPack& pack) { return pack.sound(name); });
}

std::shared_ptr<Font> AssetLoader::getFont(const std::string& name, bool mustExist) {
    return find<Font>(name, mustExist, [&](const AssetPack& pack) { return pack.font(name); });
}

std::shared_ptr<const std::string> AssetLoader::getFile(const std::string& name, bool mustExist) {
    return find<const std::string>(name, mustExist, [&](const AssetPack& pack) { return pack.file(name); });
}

// Prefers the document parsed during the load. That one is given away, so a second call for the
// same name parses the text anew, and a caller should keep what it got.
Json AssetLoader::getJson(const std::string& name, bool mustExist) {
    for (const auto& pack : _loaded) {
        if (Json document = pack->json(name); !document.isAbsent()) {
            // Handed over once: the caller keeps what it made of it, and a large document would otherwise
            // stay in memory as long as its pack.
            pack->addJson(name, Json());
            return document;
        }
        if (const auto text = isJsonFile(name) ? pack->file(name) : nullptr) {
            auto document = Json::parse(*text, name);
            if (!document.ok()) {
                // Ends the search: later packs are not asked for a file of this name once one
                // fails to parse.
                break;
            }
            return document.value();
        }
    }
    if (mustExist) {
        signalMissing.emit(name);
    }
    return Json();
}

// Sheets are built on first request and cached in the pack that holds their file. A file that does
// not parse counts as not found there, and the search goes on.
std::shared_ptr<TextureSheet> AssetLoader::getSheet(const std::string& name, bool mustExist) {
    const std::string fileName = name + kSheetSuffix;
    return find<TextureSheet>(name, mustExist, [&](const AssetPack& pack) -> std::shared_ptr<TextureSheet> {
        if (auto cached = pack.cachedSheet(fileName)) {
            return cached;
        }
        auto text = pack.file(fileName);
        if (!text) {
            return nullptr;
        }
        auto json = Json::parse(*text, fileName);
        if (!json.ok()) {
            return nullptr;
        }
        // Images are named relative to the sheet: for "ui/hud" they are looked up under "ui/". The
        // lookup goes through getTexture(), so they may come from any loaded pack.
        const std::string folder = directoryOf(name);
        auto sheet = TextureSheet::fromJson(json.value(), [&](const std::string& image) {
            return getTexture(folder + asset_name::lookupName(image), true);
        });
        pack.keepSheet(fileName, sheet);
        return sheet;
    });
}

std::shared_ptr<const LayoutDocument> AssetLoader::getLayout(const std::string& name, bool mustExist) {
    const std::string fileName = name + kLayoutSuffix;
    return find<const LayoutDocument>(name, mustExist,
                                      [&](const AssetPack& pack) -> std::shared_ptr<const LayoutDocument> {
                                          if (auto cached = pack.cachedLayout(fileName)) {
                                              return cached;
                                          }
                                          auto text = pack.file(fileName);
                                          if (!text) {
                                              return nullptr;
                                          }
                                          auto layout = LayoutDocument::parse(*text, fileName);
                                          if (!layout.ok()) {
                                              // Tells the parse error itself. The search then goes
                                              // on, so with mustExist the name is signalled as
                                              // well if no later pack has the layout.
                                              signalMissing.emit(layout.error());
                                              return nullptr;
                                          }
                                          pack.keepLayout(fileName, layout.value());
                                          return layout.value();
                                      });
}

void AssetLoader::onDispose() {
    *_alive = false;
    _loading.clear();
    _unnamedLoading.clear();
    _preparing.clear();
    _loaded.clear();
    _loadedByName.clear();
    _firstUse.clear();
    _readingAhead.clear();
    _waitingPictures.clear();
    Component::onDispose();
}

} // namespace brazemire::engine
