/*
 * Turns requests and answers into JSON text and back. Encoding a request writes its id and
 * session, then std::visit picks the BodyWriter overload for its body; decoding checks size, id
 * and session before readBody() picks a branch by the "kind" text and gathers the fields through
 * BodyReader. Writer and reader must agree on each key and its place, so a field added to one
 * needs its counterpart in the other. JSON nested in a message is held as text in the structs,
 * parsed on the way out and dumped to text again on the way in.
 */
#include "backend/protocol/Codec.h"

#include "backend/protocol/Limits.h"
#include "backend/protocol/internal/JsonAccess.h"

#include <fmt/format.h>

namespace brazemire::backend {

namespace {

using json::Value;

// The kind names are part of the wire format, shared by BodyWriter and readBody(); a peer that
// does not know a name refuses the request as an unknown kind.
constexpr std::string_view kAuthentication = "authentication";
constexpr std::string_view kRegistration = "registration";
constexpr std::string_view kSocialConnect = "socialConnect";
constexpr std::string_view kLogEvent = "logEvent";
constexpr std::string_view kLeaderboardData = "leaderboardData";
constexpr std::string_view kAroundMeLeaderboard = "aroundMeLeaderboard";
constexpr std::string_view kListGameFriends = "listGameFriends";
constexpr std::string_view kTableDownload = "tableDownload";

// Sends empty text as JSON null, which scriptText() reads back as empty, so the value survives the
// round trip.
Value nullOr(const std::string& text) {
    return text.empty() ? Value() : Value(text);
}

// The body of each request kind, as the fields that sit beside "kind".
struct BodyWriter {
    // The caller's object, already holding the id and perhaps the session. Being a reference, it
    // can be written through although the operators are const.
    Value& out;

    void operator()(const AuthenticationRequest& r) const {
        out["kind"] = kAuthentication;
        out["userName"] = r.userName;
        out["password"] = r.password;
        out["scriptData"] = {{"oldUserId", nullOr(r.oldUserId)}, {"platform", r.platform}};
    }
    void operator()(const RegistrationRequest& r) const {
        out["kind"] = kRegistration;
        out["userName"] = r.userName;
        out["password"] = r.password;
        out["displayName"] = r.displayName;
        out["scriptData"] = {{"platform", r.platform}};
    }
    void operator()(const SocialConnectRequest& r) const {
        out["kind"] = kSocialConnect;
        out["accessToken"] = r.accessToken;
        out["doNotLinkToCurrentPlayer"] = r.doNotLinkToCurrentPlayer;
        out["errorOnSwitch"] = r.errorOnSwitch;
        out["syncDisplayName"] = r.syncDisplayName;
        out["scriptData"] = {{"isConvertedFromDeviceAccount", r.isConvertedFromDeviceAccount},
                             {"oldUserId", nullOr(r.oldUserId)},
                             {"platform", r.platform}};
    }
    void operator()(const LogEventRequest& r) const {
        out["kind"] = kLogEvent;
        out["eventKey"] = r.eventKey;
        // The attributes are parsed so that they nest as an object instead of travelling as a
        // quoted string. Text that does not parse, or is another JSON value such as "[1]", is sent
        // as {}.
        auto attributes = json::parse(r.attributes, limits::kMaxMessageBytes);
        out["attributes"] = attributes && attributes->is_object() ? *attributes : Value::object();
    }
    void operator()(const LeaderboardRequest& r) const {
        // The `aroundMe` flag has no field of its own: it travels as the choice of kind, and
        // readBody() restores it from there.
        out["kind"] = r.aroundMe ? kAroundMeLeaderboard : kLeaderboardData;
        out["leaderboardShortCode"] = r.shortCode;
        out["entryCount"] = r.entryCount;
        out["social"] = r.social;
    }
    void operator()(const ListGameFriendsRequest&) const { out["kind"] = kListGameFriends; }
    void operator()(const TableDownloadRequest& r) const {
        out["kind"] = kTableDownload;
        out["table"] = r.tableName;
    }
};

// Reads the fields of one request kind, failing with the first field that is missing or of the wrong type.
class BodyReader {
public:
    explicit BodyReader(const Value& in) : _in(in) {}

    // Empty as long as every read has succeeded. A failed read returns a harmless default and
    // notes its reason here, so readBody() can read a kind's fields straight through and check
    // once at the end.
    std::string error;

    std::string text(std::string_view key, std::size_t maxLength) {
        auto value = json::stringMember(_in, key);
        if (!value) {
            fail(fmt::format("\"{}\" must be text", key));
            return {};
        }
        // The limit counts bytes, not characters: a name in accented UTF-8 letters reaches it
        // sooner than one in plain ASCII.
        if (value->size() > maxLength) {
            fail(fmt::format("\"{}\" is longer than {} bytes", key, maxLength));
            return {};
        }
        return *value;
    }

    // Absent and null read as false, but another type, such as 1 or "true", is an error. The
    // object is a parameter so that flags inside the script data follow the same rule as those
    // beside "kind".
    bool flag(const Value& object, std::string_view key) {
        const Value* value = json::member(object, key);
        if (value == nullptr || value->is_null()) {
            return false;
        }
        if (!value->is_boolean()) {
            fail(fmt::format("\"{}\" must be true or false", key));
            return false;
        }
        return value->get<bool>();
    }
    bool flag(std::string_view key) { return flag(_in, key); }

    /// Optional text inside the script data: absent and null both read as empty.
    std::string scriptText(std::string_view key, std::size_t maxLength) {
        const Value* value = json::member(scriptData(), key);
        if (value == nullptr || value->is_null()) {
            return {};
        }
        // The type is tested before the size because get_ref() throws when the value is not a
        // string.
        if (!value->is_string() || value->get_ref<const std::string&>().size() > maxLength) {
            fail(fmt::format("script data \"{}\" must be text of at most {} bytes", key, maxLength));
            return {};
        }
        return value->get<std::string>();
    }

    // Script data that is missing or not an object reads as an empty object, so its fields then
    // count as absent. The fallback is static because a reference to it is returned and must
    // outlive the call.
    const Value& scriptData() {
        const Value* value = json::member(_in, "scriptData");
        static const Value kEmpty = Value::object();
        return value != nullptr && value->is_object() ? *value : kEmpty;
    }

    int count(std::string_view key) {
        auto value = json::integerMember(_in, key);
        // The range is checked before the narrowing to int below, so a huge number is refused
        // instead of being cut to some other value.
        if (!value || *value < 0 || *value > limits::kMaxLeaderboardEntries) {
            fail(fmt::format("\"{}\" must be a whole number from 0 to {}", key, limits::kMaxLeaderboardEntries));
            return 0;
        }
        return static_cast<int>(*value);
    }

private:
    void fail(std::string why) {
        // The first failure wins: with "userName" missing and "password" too long, the error names
        // "userName", which is read first.
        if (error.empty()) {
            error = std::move(why);
        }
    }
    // Not owned: the parsed message must outlive the reader.
    const Value& _in;
};

constexpr std::size_t kMaxPlatformLength = 32;
// Bounds the old user id; twice this, 128 bytes, bounds the session token in decodeRequest().
constexpr std::size_t kMaxIdLength = 64;
constexpr std::size_t kMaxTableNameLength = 64;
constexpr std::size_t kMaxShortCodeLength = 64;

// Builds the body that fits the "kind" text. Field errors collect in the reader and are looked at
// after the branches, while a missing or unknown kind and malformed attributes return at once.
Decoded<RequestBody> readBody(const Value& in) {
    auto kind = json::stringMember(in, "kind");
    if (!kind) {
        return Decoded<RequestBody>::failure("the request names no \"kind\"");
    }
    BodyReader read(in);
    RequestBody body;
    if (*kind == kAuthentication) {
        AuthenticationRequest r;
        r.userName = read.text("userName", limits::kMaxUserNameLength);
        r.password = read.text("password", limits::kMaxPasswordLength);
        r.oldUserId = read.scriptText("oldUserId", kMaxIdLength);
        r.platform = read.scriptText("platform", kMaxPlatformLength);
        body = std::move(r);
    } else if (*kind == kRegistration) {
        RegistrationRequest r;
        r.userName = read.text("userName", limits::kMaxUserNameLength);
        r.password = read.text("password", limits::kMaxPasswordLength);
        r.displayName = read.text("displayName", limits::kMaxUserNameLength);
        r.platform = read.scriptText("platform", kMaxPlatformLength);
        body = std::move(r);
    } else if (*kind == kSocialConnect) {
        SocialConnectRequest r;
        r.accessToken = read.text("accessToken", limits::kMaxAccessTokenLength);
        r.doNotLinkToCurrentPlayer = read.flag("doNotLinkToCurrentPlayer");
        r.errorOnSwitch = read.flag("errorOnSwitch");
        r.syncDisplayName = read.flag("syncDisplayName");
        r.isConvertedFromDeviceAccount = read.flag(read.scriptData(), "isConvertedFromDeviceAccount");
        r.oldUserId = read.scriptText("oldUserId", kMaxIdLength);
        r.platform = read.scriptText("platform", kMaxPlatformLength);
        body = std::move(r);
    } else if (*kind == kLogEvent) {
        LogEventRequest r;
        r.eventKey = read.text("eventKey", limits::kMaxEventKeyLength);
        const Value* attributes = json::member(in, "attributes");
        // Absent and null attributes are accepted and become "{}" below; an array or a number is
        // refused. This return comes before the reader's own error is looked at, so if "eventKey"
        // is bad too, the failure names the attributes.
        if (attributes != nullptr && !attributes->is_null() && !attributes->is_object()) {
            return Decoded<RequestBody>::failure("\"attributes\" must be an object");
        }
        r.attributes = attributes != nullptr && attributes->is_object() ? json::dump(*attributes) : "{}";
        body = std::move(r);
    } else if (*kind == kLeaderboardData || *kind == kAroundMeLeaderboard) {
        LeaderboardRequest r;
        r.shortCode = read.text("leaderboardShortCode", kMaxShortCodeLength);
        r.entryCount = read.count("entryCount");
        r.social = read.flag("social");
        r.aroundMe = *kind == kAroundMeLeaderboard;
        body = std::move(r);
    } else if (*kind == kListGameFriends) {
        body = ListGameFriendsRequest{};
    } else if (*kind == kTableDownload) {
        body = TableDownloadRequest{read.text("table", kMaxTableNameLength)};
    } else {
        return Decoded<RequestBody>::failure(fmt::format("unknown request kind \"{}\"", *kind));
    }
    // Without this check a body holding defaults would pass as valid, for instance one with an
    // empty password where the member was missing.
    if (!read.error.empty()) {
        return Decoded<RequestBody>::failure(read.error);
    }
    return Decoded<RequestBody>::success(std::move(body));
}

// An answer's JSON members must be objects (error, script data) or any value (data); other forms are refused.
bool readJsonMember(const Value& in, std::string_view key, bool mustBeObject, JsonText& out) {
    // Absent and null count as success and leave `out` as it was, which is empty for a fresh
    // Answer. An object without members is dumped as "{}", which is not empty, so an "error" of {}
    // still makes Answer::failed() true.
    const Value* value = json::member(in, key);
    if (value == nullptr || value->is_null()) {
        return true;
    }
    if (mustBeObject && !value->is_object()) {
        return false;
    }
    out = json::dump(*value);
    return true;
}

} // namespace

bool isValidRequestId(std::string_view id) {
    if (id.empty() || id.size() > limits::kMaxRequestIdLength) {
        return false;
    }
    // The ranges are spelled out, so the result does not depend on the locale and bytes outside
    // ASCII are refused.
    for (char c : id) {
        bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string encodeRequest(const Request& request) {
    Value out = Value::object();
    out["requestId"] = request.requestId;
    // Before a login there is no token, and the member is left out; decodeRequest() then leaves
    // the token empty.
    if (!request.sessionToken.empty()) {
        out["session"] = request.sessionToken;
    }
    // The visit compiles only if BodyWriter can take each type that RequestBody can hold, so a new
    // request type needs an overload there. A new branch in readBody() is not enforced that way.
    std::visit(BodyWriter{out}, request.body);
    return json::dump(out);
}

Decoded<Request> decodeRequest(std::string_view text) {
    auto in = json::parse(text, limits::kMaxMessageBytes);
    if (!in || !in->is_object()) {
        return Decoded<Request>::failure("the request is not a JSON object of an allowed size");
    }
    Request request;
    auto requestId = json::stringMember(*in, "requestId");
    if (!requestId || !isValidRequestId(*requestId)) {
        return Decoded<Request>::failure("the request has no valid \"requestId\"");
    }
    request.requestId = *requestId;
    if (const Value* session = json::member(*in, "session"); session != nullptr && !session->is_null()) {
        // As in scriptText(), the type test must come before get_ref().
        if (!session->is_string() || session->get_ref<const std::string&>().size() > kMaxIdLength * 2) {
            return Decoded<Request>::failure("\"session\" must be text");
        }
        request.sessionToken = session->get<std::string>();
    }
    auto body = readBody(*in);
    if (!body) {
        return Decoded<Request>::failure(body.error);
    }
    request.body = std::move(*body.value);
    return Decoded<Request>::success(std::move(request));
}

std::string encodeAnswer(const Answer& answer) {
    Value out = Value::object();
    out["requestId"] = answer.requestId;
    // Parses the stored text so that it nests as JSON; assigning the text itself would send a
    // quoted string, which decodeAnswer() refuses for "error" and "scriptData". Empty text means
    // there is no such member.
    auto putJson = [&out](std::string_view key, const JsonText& text) {
        if (text.empty()) {
            return;
        }
        auto value = json::parse(text, limits::kMaxMessageBytes);
        if (value) {
            out[std::string(key)] = std::move(*value);
        }
    };
    putJson("error", answer.error);
    putJson("scriptData", answer.scriptData);
    if (!answer.authToken.empty()) {
        out["authToken"] = answer.authToken;
    }
    // The display name travels only along with a user id; without an id it is not written, even if
    // it is set.
    if (!answer.userId.empty()) {
        out["userId"] = answer.userId;
        out["displayName"] = answer.displayName;
    }
    if (answer.newPlayer) {
        out["newPlayer"] = true;
    }
    putJson("data", answer.data);
    return json::dump(out);
}

Decoded<Answer> decodeAnswer(std::string_view text) {
    auto in = json::parse(text, limits::kMaxMessageBytes);
    if (!in || !in->is_object()) {
        return Decoded<Answer>::failure("the answer is not a JSON object of an allowed size");
    }
    Answer answer;
    // A missing member is no failure here: the text fields fall back to empty and `newPlayer` to
    // false, matching what encodeAnswer() leaves out. An answer without an id therefore decodes
    // with an empty one.
    answer.requestId = json::stringMember(*in, "requestId").value_or("");
    answer.authToken = json::stringMember(*in, "authToken").value_or("");
    answer.userId = json::stringMember(*in, "userId").value_or("");
    answer.displayName = json::stringMember(*in, "displayName").value_or("");
    answer.newPlayer = json::boolMember(*in, "newPlayer").value_or(false);
    // "data" may be any JSON value, so its read cannot fail, and the message below names just the
    // other two.
    if (!readJsonMember(*in, "error", true, answer.error) ||
        !readJsonMember(*in, "scriptData", true, answer.scriptData) ||
        !readJsonMember(*in, "data", false, answer.data)) {
        return Decoded<Answer>::failure("the answer's \"error\" and \"scriptData\" must be objects");
    }
    return Decoded<Answer>::success(std::move(answer));
}

// The field becomes the key and the code its value: "error" and "timeout" give
// {"error":"timeout"}. Since the error text is then never empty, Answer::failed() is true for the
// result.
Answer errorAnswer(std::string requestId, std::string_view field, std::string_view code) {
    Answer answer;
    answer.requestId = std::move(requestId);
    json::Value error = json::Value::object();
    error[std::string(field)] = code;
    answer.error = json::dump(error);
    return answer;
}

} // namespace brazemire::backend
