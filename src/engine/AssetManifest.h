#pragma once

#include <string>
#include <vector>

namespace brazemire::engine {

/// A list of files made at run time, loaded like a pack: each entry names the asset and says where its bytes
/// are, a path inside the assets folder or an http(s) address.
class AssetManifest {
public:
    struct Entry {
        std::string name;     ///< the name lookups answer to
        std::string location; ///< a path inside the assets folder, or a web address
        /// The file's extension ("png", "jpg", "mp3", "json"), for addresses that do not end in one; empty to
        /// take it from the location.
        std::string format;
    };

    void add(std::string name, std::string location, std::string format = {});
    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
};

} // namespace brazemire::engine
