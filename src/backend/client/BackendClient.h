#pragma once

#include "backend/client/QueueStore.h"
#include "backend/client/Transport.h"
#include "backend/protocol/Answer.h"
#include "backend/protocol/Request.h"
#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::backend {

/// The game's one connection to its backend, embedded or shared.
///
/// Every request is answered exactly once, on the game's thread, inside update() and never inside send():
/// with the backend's answer, or, for a request that is not durable, with the error {"error":"timeout"} when
/// none came within its time-out. Durable requests never time out: they are kept, across runs too, for the
/// player who made them, and sent again while that player is logged in, at most every 10 s, until the backend
/// answers. Availability is reported on every change and after every successful connect; a lost connection is
/// tried again 5 s later, with the login kept, until disconnect().
class BackendClient {
public:
    using AnswerCallback = std::function<void(const Answer&)>;
    using AvailabilityCallback = std::function<void(bool available)>;

    struct SendOptions {
        bool durable = false;
        double timeoutSeconds = kDefaultTimeoutSeconds;
    };

    BackendClient(std::unique_ptr<Transport> transport, QueueStore& queueStore, const platform::Clock& clock);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    void setAvailabilityCallback(AvailabilityCallback callback) { _onAvailability = std::move(callback); }
    /// Starts a connection attempt, also while connected; the outcome is reported through the callback.
    void connect();
    /// Stops for good until the next connect(): no reconnection, nothing sent.
    void disconnect();
    bool isAvailable() const { return _available; }
    bool isLoggedIn() const { return !_sessionToken.empty(); }
    /// The backend's id of the logged-in player; empty before the first login.
    const std::string& playerId() const { return _playerId; }

    /// Queues a request and gives its id. `callback` may be empty; a durable request restored from an earlier
    /// run has none.
    std::string send(RequestBody body, SendOptions options, AnswerCallback callback);

    /// Sends, re-sends, times out, reconnects and calls back; called once a frame.
    void update();

    /// How many requests wait for an answer.
    std::size_t pendingCount() const { return _pending.size(); }

    static constexpr double kDefaultTimeoutSeconds = 5;
    static constexpr double kDurableResendSeconds = 10;
    static constexpr double kReconnectSeconds = 5;

private:
    struct Pending {
        Request request;
        bool durable = false;
        std::string owner;
        double deadline = 0;
        double lastSent = -1e300;
        bool inFlight = false;
        std::uint64_t attempt = 0;
        AnswerCallback callback;
    };
    struct Arrival {
        std::string requestId;
        std::uint64_t attempt = 0;
        Transport::Outcome outcome;
    };

    std::string nextRequestId();
    void startProbe();
    void sendNow(Pending& pending, double now);
    void takeArrivals(std::vector<std::function<void()>>& calls);
    void takeTimeOuts(std::vector<std::function<void()>>& calls, double now);
    void sendWaiting(double now);
    void noteLogin(const Answer& answer);
    void markLost();
    void report(bool available);
    void restoreQueue(const std::string& owner);
    void persistQueue(const std::string& owner);
    std::list<Pending>::iterator find(const std::string& requestId);

    std::unique_ptr<Transport> _transport;
    QueueStore& _queueStore;
    const platform::Clock& _clock;
    AvailabilityCallback _onAvailability;

    std::list<Pending> _pending;
    std::shared_ptr<std::vector<Arrival>> _arrivals = std::make_shared<std::vector<Arrival>>();
    std::shared_ptr<std::vector<std::pair<std::uint64_t, bool>>> _probes =
        std::make_shared<std::vector<std::pair<std::uint64_t, bool>>>();
    std::vector<bool> _reports;

    bool _available = false;
    bool _stopped = true;
    bool _probing = false;
    bool _connectAsked = false;
    double _reconnectAt = -1;
    std::uint64_t _connectAttempt = 0;
    std::uint64_t _sendAttempt = 0;
    std::string _sessionToken;
    std::string _playerId;
    std::string _idPrefix;
    std::uint64_t _idCounter = 0;
};

} // namespace brazemire::backend
