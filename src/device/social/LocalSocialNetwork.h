#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::device {

/// The player's profile on the social network.
struct SocialProfile {
    std::string id;
    std::string name;
    std::string gender;
    std::string email;
};

/// The social network of this desktop build: no outside network. With the player's consent it makes an
/// identity from a name they choose and a random secret kept on this device, so that nobody can log in as
/// another player by typing that player's name. The access token is "NAME:SECRET"; the game's backend checks
/// it and links the players who have one, who are each other's friends.
class LocalSocialNetwork : public std::enable_shared_from_this<LocalSocialNetwork> {
public:
    /// Asks the player for consent and a name; `answer` gets the name, or none when they decline.
    using AskConsent = std::function<void(std::function<void(std::optional<std::string> name)> answer)>;
    /// The secret of this install under a key: made at random once, then the same; kept off the plain store.
    using KeptSecret = std::function<std::string(const std::string& key)>;
    /// Keeps small plain values of the identity (the chosen name) across runs.
    struct NameStore {
        std::function<std::optional<std::string>()> load;
        std::function<void(const std::string&)> save;
    };

    enum class Event { LoggedIn, LoginCancelled, LoginFailed };
    using Listener = std::function<void(Event event, const std::string& message)>;

    static constexpr const char* kSecretKey = "socialSecret";
    static constexpr std::size_t kMaxNameLength = 24;

    LocalSocialNetwork(AskConsent askConsent, KeptSecret keptSecret, NameStore names)
        : _askConsent(std::move(askConsent)), _keptSecret(std::move(keptSecret)), _names(std::move(names)) {}

    static bool isSupported() { return true; }
    void setListener(Listener listener) { _listener = std::move(listener); }
    bool isLoggedIn() const { return _names.load && _names.load().has_value(); }
    /// "NAME:SECRET" once logged in; empty before.
    std::string accessToken() const;
    /// Asks for consent and a name, unless already logged in; the outcome reaches the listener.
    void logIn();
    /// The player's own profile; none before a login. The stand-in knows no e-mail address.
    std::optional<SocialProfile> ownProfile() const;

    /// A name fit for the identity: trimmed, 1 to 24 characters of letters, digits, blanks, '-', '_' or '.'.
    static std::optional<std::string> cleanName(const std::string& typed);

private:
    void tell(Event event, const std::string& message);

    AskConsent _askConsent;
    KeptSecret _keptSecret;
    NameStore _names;
    Listener _listener;
};

} // namespace brazemire::device
