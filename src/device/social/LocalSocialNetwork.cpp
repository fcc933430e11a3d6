#include "device/social/LocalSocialNetwork.h"

#include <cctype>

namespace brazemire::device {

std::optional<std::string> LocalSocialNetwork::cleanName(const std::string& typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string name = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    if (name.size() > kMaxNameLength) {
        return std::nullopt;
    }
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != ' ' && c != '-' && c != '_' && c != '.') {
            return std::nullopt;
        }
    }
    return name;
}

std::string LocalSocialNetwork::accessToken() const {
    const auto name = _names.load ? _names.load() : std::nullopt;
    if (!name || !_keptSecret) {
        return {};
    }
    return *name + ":" + _keptSecret(kSecretKey);
}

std::optional<SocialProfile> LocalSocialNetwork::ownProfile() const {
    const auto name = _names.load ? _names.load() : std::nullopt;
    if (!name) {
        return std::nullopt;
    }
    return SocialProfile{*name, *name, {}, {}};
}

void LocalSocialNetwork::tell(Event event, const std::string& message) {
    if (_listener) {
        _listener(event, message);
    }
}

void LocalSocialNetwork::logIn() {
    if (isLoggedIn()) {
        tell(Event::LoggedIn, {});
        return;
    }
    if (!_askConsent) {
        tell(Event::LoginFailed, "No way to ask for consent.");
        return;
    }
    std::weak_ptr<LocalSocialNetwork> self = weak_from_this();
    _askConsent([self](std::optional<std::string> typed) {
        const auto alive = self.lock();
        if (!alive) {
            return;
        }
        if (!typed) {
            alive->tell(Event::LoginCancelled, {});
            return;
        }
        const auto name = cleanName(*typed);
        if (!name) {
            alive->tell(Event::LoginFailed, "That name cannot be used: letters, digits, blanks, '-', '_' and '.', "
                                            "up to 24 of them.");
            return;
        }
        alive->_names.save(*name);
        alive->tell(Event::LoggedIn, {});
    });
}

} // namespace brazemire::device
