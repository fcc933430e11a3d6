#pragma once

#include "engine/Json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

/// What the records manager asks of the game backend. Answers come on a later frame, or never: the manager
/// gives up waiting on its own.
class RecordsBackend {
public:
    using Answer = std::function<void(const engine::Json&)>;
    using Download = std::function<void(std::shared_ptr<const std::string>)>;

    virtual ~RecordsBackend() = default;
    /// Connected, with a logged-in player.
    virtual bool isLoggedIn() const = 0;
    /// "get_live_json_data_versions": the script data of the answer, or null.
    virtual void getLiveJsonDataVersions(const std::string& buildVersion, Answer answer) = 0;
    /// "get_latest_json_urls": table name to the address of its file, or null.
    virtual void getLatestJsonUrls(const std::string& buildVersion, const std::vector<std::string>& tableNames,
                                   Answer answer) = 0;
    /// The body at an http(s) address, or null on any failure or once it would pass `maxBytes`.
    virtual void download(const std::string& url, std::size_t maxBytes, Download answer) = 0;
};

} // namespace brazemire
