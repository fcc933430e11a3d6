/*
 * Queues requests to the backend and moves them along in update, which takes in answers, expires
 * ordinary requests, sends waiting ones and runs callbacks at the end. Transport callbacks only
 * put results into shared lists, which the next update reads. An ordinary request is sent once and
 * fails on a lost exchange or at its deadline. A durable one is kept in the queue store under its
 * player and sent again until it gets an answer that is not a passing refusal.
 */
#include "backend/client/BackendClient.h"

#include "backend/protocol/Codec.h"
#include "backend/protocol/Limits.h"
#include "backend/protocol/internal/JsonAccess.h"

#include <fmt/format.h>
#include <random>

namespace brazemire::backend {

namespace {

// The owner's player id follows the prefix. Requests made before any login have an empty owner and
// so lie under the bare prefix.
constexpr std::string_view kQueueKeyPrefix = "backendDurableQueue-";
// A durable request may carry a whole cloud save; the wait for its answer is long accordingly.
constexpr int kDurableExchangeMilliseconds = 60'000;
constexpr std::size_t kMaxStoredQueueBytes = 64 * 1024 * 1024;

// Shapes a local failure like an answer from the backend, so a callback handles both in one way.
Answer timeoutAnswer(const std::string& requestId) {
    Answer answer;
    answer.requestId = requestId;
    answer.error = R"({"error":"timeout"})";
    return answer;
}

bool isLogin(const RequestBody& body) {
    return std::holds_alternative<AuthenticationRequest>(body) || std::holds_alternative<RegistrationRequest>(body) ||
           std::holds_alternative<SocialConnectRequest>(body);
}

// Answers that say the backend could not take the request now: a durable request waits and tries again.
bool isPassingRefusal(const Answer& answer) {
    // An error text that does not parse as JSON makes the answer final, and the request is not
    // tried again.
    auto error = json::parse(answer.error, limits::kMaxMessageBytes);
    if (!error) {
        return false;
    }
    auto code = json::stringMember(*error, "error");
    return json::stringMember(*error, "authentication") == std::optional<std::string>("NOTAUTHORIZED") ||
           (code && (*code == "UNAVAILABLE" || *code == "RATE_LIMITED"));
}

// Sixteen hex digits drawn afresh for each client, so that new ids do not clash with those of
// stored requests from earlier runs; restoreQueue tells requests apart by id alone.
std::string randomPrefix() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> draw;
    return fmt::format("{:016x}", draw(device));
}

} // namespace

// The client owns the transport but only refers to the store and the clock, which must outlive it.
BackendClient::BackendClient(std::unique_ptr<Transport> transport, QueueStore& queueStore, const platform::Clock& clock)
    : _transport(std::move(transport)), _queueStore(queueStore), _clock(clock), _idPrefix(randomPrefix()) {}

BackendClient::~BackendClient() = default;

std::string BackendClient::nextRequestId() {
    return fmt::format("{}-{}", _idPrefix, ++_idCounter);
}

void BackendClient::connect() {
    _connectAsked = true;
    startProbe();
}

void BackendClient::startProbe() {
    _stopped = false;
    _reconnectAt = -1;
    _probing = true;
    // Numbers the probe, so that update can ignore the result of one that a later connect or
    // disconnect has overtaken.
    std::uint64_t attempt = ++_connectAttempt;
    // The callback holds the shared list and not the client, so a result that comes after the
    // client is gone still has somewhere to go.
    auto probes = _probes;
    _transport->probe([probes, attempt](bool available) { probes->emplace_back(attempt, available); });
}

void BackendClient::disconnect() {
    _stopped = true;
    _probing = false;
    _available = false;
    _reconnectAt = -1;
    // Makes the result of a probe still under way stale. Pending requests are kept, and ordinary
    // ones still reach their deadlines in update.
    ++_connectAttempt;
}

// Sends nothing yet: the request waits for an update that finds the backend available. A durable
// one is written to the store before the id is returned. The deadline counts for ordinary requests
// only.
std::string BackendClient::send(RequestBody body, SendOptions options, AnswerCallback callback) {
    Pending pending;
    pending.request = {nextRequestId(), {}, std::move(body)};
    pending.durable = options.durable;
    pending.owner = _playerId;
    pending.deadline = _clock.monotonicSeconds() + options.timeoutSeconds;
    pending.callback = std::move(callback);
    std::string id = pending.request.requestId;
    _pending.push_back(std::move(pending));
    if (options.durable) {
        persistQueue(_playerId);
    }
    return id;
}

void BackendClient::update() {
    _transport->deliver();
    double now = _clock.monotonicSeconds();

    auto probes = std::move(*_probes);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    _probes->clear();
    for (auto [attempt, available] : probes) {
        if (attempt != _connectAttempt || _stopped) {
            continue;
        }
        _probing = false;
        // A reconnection that fails again is no change; a connect that was asked for always hears back.
        if (available || _available || _connectAsked) {
            report(available);
        }
        _available = available;
        _connectAsked = false;
        if (!available) {
            _reconnectAt = now + kReconnectSeconds;
        }
    }

    // Callbacks are collected here and not run on the spot, since they could change _pending while
    // it is being walked.
    std::vector<std::function<void()>> calls;
    takeArrivals(calls);
    takeTimeOuts(calls, now);
    // Runs after the time-outs, so a request already past its deadline is not sent.
    if (_available && !_stopped) {
        sendWaiting(now);
    }
    // A negative _reconnectAt means that no new attempt is planned.
    if (!_stopped && !_available && !_probing && _reconnectAt >= 0 && now >= _reconnectAt) {
        startProbe();
    }

    // Callbacks run last: they may send, connect or let go of their owner.
    auto reports = std::move(_reports);
    _reports.clear();
    if (_onAvailability) {
        // A copy, so that the function survives being replaced while it runs. From here on only
        // locals are used, which lets a callback destroy the client.
        auto onAvailability = _onAvailability;
        for (bool available : reports) {
            onAvailability(available);
        }
    }
    for (auto& call : calls) {
        call();
    }
}

void BackendClient::sendNow(Pending& pending, double now) {
    pending.inFlight = true;
    pending.lastSent = now;
    // A new number for this sending; an answer to an earlier sending of the same request no longer
    // matches and is dropped.
    pending.attempt = ++_sendAttempt;
    Request request = pending.request;
    // The token goes on the copy, so the pending request stays without one when it is written to
    // the store.
    request.sessionToken = _sessionToken;
    // An ordinary request gets the time left to its deadline: 2.5 seconds give 2500 milliseconds.
    // The floor of 1 covers a remainder that rounds down to zero.
    int timeout = pending.durable ? kDurableExchangeMilliseconds
                                  : std::max(1, static_cast<int>((pending.deadline - now) * 1000.0));
    auto arrivals = _arrivals;
    _transport->exchange(encodeRequest(request), timeout,
                         [arrivals, id = request.requestId, attempt = pending.attempt](Transport::Outcome outcome) {
                             arrivals->push_back({id, attempt, std::move(outcome)});
                         });
}

void BackendClient::sendWaiting(double now) {
    for (Pending& pending : _pending) {
        if (pending.inFlight) {
            continue;
        }
        if (!pending.durable) {
            // An attempt of 0 means not yet sent; ordinary requests are not repeated. Durable ones
            // go out only while their own player is logged in, spaced by kDurableResendSeconds.
            if (pending.attempt == 0) {
                sendNow(pending, now);
            }
        } else if (isLoggedIn() && pending.owner == _playerId && now - pending.lastSent >= kDurableResendSeconds) {
            sendNow(pending, now);
        }
    }
}

void BackendClient::takeArrivals(std::vector<std::function<void()>>& calls) {
    auto arrivals = std::move(*_arrivals);
    _arrivals->clear();
    for (Arrival& arrival : arrivals) {
        auto it = find(arrival.requestId);
        if (it == _pending.end() || it->attempt != arrival.attempt) {
            continue;
        }
        it->inFlight = false;
        // An exchange that failed and an answer that cannot be decoded are treated alike, as a
        // lost connection.
        Decoded<Answer> answer = arrival.outcome.delivered ? decodeAnswer(arrival.outcome.answerText)
                                                           : Decoded<Answer>::failure(arrival.outcome.failure);
        if (!answer) {
            markLost();
            // A durable request stays in the list, no longer in flight, and sendWaiting picks it
            // up again.
            if (!it->durable) {
                calls.push_back([callback = std::move(it->callback), id = it->request.requestId] {
                    if (callback) {
                        callback(timeoutAnswer(id));
                    }
                });
                _pending.erase(it);
            }
            continue;
        }
        if (it->durable && isPassingRefusal(*answer.value)) {
            continue;
        }
        if (isLogin(it->request.body)) {
            // This may append restored requests to _pending; as that is a list, the iterator stays
            // valid.
            noteLogin(*answer.value);
        }
        bool durable = it->durable;
        // Copied because the erase below destroys the request, and the queue is stored only after
        // that, so that an answered request does not return in a later run.
        std::string owner = it->owner;
        calls.push_back([callback = std::move(it->callback), answer = std::move(*answer.value)] {
            if (callback) {
                callback(answer);
            }
        });
        _pending.erase(it);
        if (durable) {
            persistQueue(owner);
        }
    }
}

void BackendClient::takeTimeOuts(std::vector<std::function<void()>>& calls, double now) {
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->durable || now < it->deadline) {
            ++it;
            continue;
        }
        calls.push_back([callback = std::move(it->callback), id = it->request.requestId] {
            if (callback) {
                callback(timeoutAnswer(id));
            }
        });
        // An exchange may still be under way; its answer will find no pending request and be
        // ignored.
        it = _pending.erase(it);
    }
}

void BackendClient::noteLogin(const Answer& answer) {
    if (answer.failed() || answer.authToken.empty() || answer.userId.empty()) {
        return;
    }
    // A new login of the same player only renews the token, as the queue is already in memory.
    _sessionToken = answer.authToken;
    if (_playerId == answer.userId) {
        return;
    }
    _playerId = answer.userId;
    // Durable requests made before any login belong to the first player who logs in.
    bool adopted = false;
    for (Pending& pending : _pending) {
        if (pending.durable && pending.owner.empty()) {
            pending.owner = _playerId;
            adopted = true;
        }
    }
    // Has to come before the queue is stored below: persistQueue replaces the whole entry, so
    // storing the adopted requests first would wipe out those the player had saved.
    restoreQueue(_playerId);
    if (adopted) {
        // Stores the now empty ownerless queue, so that the adopted requests are not kept under
        // two keys.
        persistQueue({});
        persistQueue(_playerId);
    }
}

// Reports only the change from available to lost, so several failed exchanges in a row give one
// report. Each still puts the next attempt off, unless a probe is already running.
void BackendClient::markLost() {
    if (_available) {
        _available = false;
        report(false);
    }
    if (!_stopped && !_probing) {
        _reconnectAt = _clock.monotonicSeconds() + kReconnectSeconds;
    }
}

void BackendClient::report(bool available) {
    _reports.push_back(available);
}

std::list<BackendClient::Pending>::iterator BackendClient::find(const std::string& requestId) {
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->request.requestId == requestId) {
            return it;
        }
    }
    return _pending.end();
}

// Rewrites the owner's whole entry from _pending, in list order; an owner with nothing left gets
// an empty array.
void BackendClient::persistQueue(const std::string& owner) {
    json::Value queue = json::Value::array();
    for (const Pending& pending : _pending) {
        if (pending.durable && pending.owner == owner) {
            // Stored without the session: the token of the day is attached when it is sent.
            auto request = json::parse(encodeRequest(pending.request), limits::kMaxMessageBytes);
            if (request) {
                queue.push_back(std::move(*request));
            }
        }
    }
    _queueStore.set(std::string(kQueueKeyPrefix) + owner, json::dump(queue));
}

void BackendClient::restoreQueue(const std::string& owner) {
    auto text = _queueStore.get(std::string(kQueueKeyPrefix) + owner);
    auto queue = text ? json::parse(*text, kMaxStoredQueueBytes) : std::nullopt;
    if (!queue || !queue->is_array()) {
        return;
    }
    for (const auto& item : *queue) {
        auto request = decodeRequest(json::dump(item));
        // Skips items that cannot be decoded and ids already in the list. When player A logs in,
        // then B, then A again, A's requests are still pending and must not be doubled.
        if (!request || find(request.value->requestId) != _pending.end()) {
            continue;
        }
        // A restored request has no callback, since the one given to send is not stored; its
        // answer just removes it from the queue.
        Pending pending;
        pending.request = std::move(*request.value);
        pending.durable = true;
        pending.owner = owner;
        _pending.push_back(std::move(pending));
    }
}

} // namespace brazemire::backend
