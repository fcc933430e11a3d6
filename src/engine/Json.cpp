/*
 * Wraps nlohmann's ordered JSON in cheap handles that read leniently and copy on write. A handle
 * points to a node, and the node pairs a shared document with the address of one value in it. An
 * empty node pointer means absent. Lookups return new handles into the same document, while set,
 * erase and push first call makeOwn, so a change never shows through another handle. Reads check
 * the type before touching the value, so a mismatch ends in an absent value, an empty list or a
 * fallback.
 */
#include "engine/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace brazemire::engine {

using Value = nlohmann::ordered_json;

/// A value inside a shared document: reading shares, writing copies first (see makeOwn).
struct Json::Node {
    // Keeps the whole tree alive, so a handle to one small member holds the entire document in
    // memory. `value` points at the root or at something nested in it, and stays valid because a
    // document is changed only while a single handle uses it.
    std::shared_ptr<Value> document;
    Value* value;
};

namespace {

/// What a node holds, as a value of its own.
Value copied(const std::shared_ptr<Json::Node>& node) {
    return node ? *node->value : Value();
}

/// What a node holds, moved out when nothing else shares its document.
Value taken(const std::shared_ptr<Json::Node>& node) {
    if (!node) {
        return Value();
    }
    // All three tests matter: no other handle on this node, no other node on this document, and
    // the value being the root. If any fails, moving would empty a value that someone else still
    // reads, so it is copied instead. After a move the source handle holds null, not absent.
    if (node.use_count() == 1 && node->document.use_count() == 1 && node->value == node->document.get()) {
        return std::move(*node->value);
    }
    return *node->value;
}

/// Sets a member of an object, or of null made an object first; any other value stays as it is.
void placeMember(Value& target, std::string_view key, Value&& member) {
    if (!target.is_object()) {
        if (!target.is_null()) {
            return;
        }
        target = Value::object();
    }
    // A key that is already there keeps its place and gets the new value; a new key goes to the
    // end.
    target[std::string(key)] = std::move(member);
}

/// Appends to an array, or to null made an array first; any other value stays as it is.
void placeElement(Value& target, Value&& element) {
    if (!target.is_array()) {
        if (!target.is_null()) {
            return;
        }
        target = Value::array();
    }
    target.push_back(std::move(element));
}

std::optional<double> numberFromText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars accepts a leading minus but no plus, so the plus is dropped by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double number = 0;
    // from_chars reads the C locale's form whatever the process's locale is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "8.99" gives 8.99, but "12px" stops at the p and gives none.
    // The finite test turns away "inf" and "nan", which from_chars would accept.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

Json::Json() = default;
Json::Json(std::shared_ptr<Node> node) : _node(std::move(node)) {}
Json::~Json() = default;
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json& Json::operator=(const Json& other) = default;
Json& Json::operator=(Json&& other) noexcept = default;

// Builds a real node holding null, which is what keeps null apart from the absent value of the
// default constructor.
Json::Json(std::nullptr_t) {
    auto document = std::make_shared<Value>(nullptr);
    _node = std::make_shared<Node>(Node{document, document.get()});
}

namespace {

std::shared_ptr<Json::Node> nodeOf(Value value) {
    auto document = std::make_shared<Value>(std::move(value));
    // The address is taken before the pointer is moved into the node; braces evaluate left to
    // right, so calling get() inside them would come after the move and yield null.
    Value* at = document.get();
    return std::make_shared<Json::Node>(Json::Node{std::move(document), at});
}

} // namespace

Json::Json(bool value) : _node(nodeOf(Value(value))) {}
Json::Json(int value) : _node(nodeOf(Value(static_cast<std::int64_t>(value)))) {}
Json::Json(std::int64_t value) : _node(nodeOf(Value(value))) {}
Json::Json(double value) {
    // Whole reals are kept as integers so they print as "2", not "2.0".
    constexpr double kLimit = 9007199254740992.0; // 2^53: beyond it not every integer is a double
    // 2.0 is stored as the integer 2, while 2.5 stays real. The finite and range tests come with
    // the cast because NaN or 1e300 has no 64-bit integer form.
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) <= kLimit) {
        _node = nodeOf(Value(static_cast<std::int64_t>(value)));
    } else {
        _node = nodeOf(Value(value));
    }
}
Json::Json(const char* value) : _node(nodeOf(Value(std::string(value ? value : "")))) {}
Json::Json(std::string value) : _node(nodeOf(Value(std::move(value)))) {}
Json::Json(std::string_view value) : _node(nodeOf(Value(std::string(value)))) {}

Json Json::object() {
    return Json(nodeOf(Value::object()));
}
Json Json::array() {
    return Json(nodeOf(Value::array()));
}

platform::Result<Json> Json::parse(std::string_view text, std::string_view sourceName) {
    try {
        return Json(nodeOf(Value::parse(text.begin(), text.end())));
    } catch (const Value::exception& error) {
        // nlohmann reports bad syntax by throwing; the exception stops here and becomes a failure
        // such as "save.json: " followed by the library's message.
        return platform::Failure{std::string(sourceName) + ": " + error.what()};
    }
}

Json::Type Json::type() const {
    if (!_node) {
        return Type::Absent;
    }
    const Value& value = *_node->value;
    switch (value.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
        return Type::Null;
    case Value::value_t::boolean:
        return Type::Boolean;
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
        return Type::Number;
    case Value::value_t::string:
        return Type::String;
    case Value::value_t::array:
        return Type::Array;
    case Value::value_t::object:
        return Type::Object;
    case Value::value_t::binary:
        return Type::Null;
    }
    return Type::Null;
}

Json Json::operator[](std::string_view key) const {
    if (!isObject()) {
        return {};
    }
    auto found = _node->value->find(key);
    if (found == _node->value->end()) {
        return {};
    }
    // The new node shares the document instead of copying the member. That raises the document's
    // use count, so a later write through either handle detaches first.
    return Json(std::make_shared<Node>(Node{_node->document, &*found}));
}

Json Json::operator[](std::size_t index) const {
    if (!isArray() || index >= _node->value->size()) {
        return {};
    }
    return Json(std::make_shared<Node>(Node{_node->document, &(*_node->value)[index]}));
}

bool Json::contains(std::string_view key) const {
    return isObject() && _node->value->contains(key);
}

std::size_t Json::size() const {
    return (isObject() || isArray()) ? _node->value->size() : 0;
}

std::vector<std::string> Json::keys() const {
    std::vector<std::string> result;
    if (isObject()) {
        for (const auto& item : _node->value->items()) {
            result.push_back(item.key());
        }
    }
    return result;
}

std::vector<std::pair<std::string, Json>> Json::members() const {
    std::vector<std::pair<std::string, Json>> result;
    if (isObject()) {
        for (auto& item : _node->value->items()) {
            result.emplace_back(item.key(), Json(std::make_shared<Node>(Node{_node->document, &item.value()})));
        }
    }
    return result;
}

std::vector<Json> Json::elements() const {
    std::vector<Json> result;
    if (isArray()) {
        for (auto& element : *_node->value) {
            result.push_back(Json(std::make_shared<Node>(Node{_node->document, &element})));
        }
    }
    return result;
}

std::optional<double> Json::asNumber() const {
    if (!_node) {
        return std::nullopt;
    }
    const Value& value = *_node->value;
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return numberFromText(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::int64_t Json::integer(std::int64_t fallback) const {
    // Stored integers skip the detour through double, which would round values beyond 2^53.
    if (_node && _node->value->is_number_integer()) {
        return _node->value->get<std::int64_t>();
    }
    const auto number = asNumber();
    constexpr double kLimit = 9.2e18;
    // The limit lies just under 2^63, about 9.223e18, so a large number gives the fallback rather
    // than an overflowing cast. The text "-3.7" passes and becomes -3.
    if (!number || std::abs(*number) >= kLimit) {
        return fallback;
    }
    return static_cast<std::int64_t>(std::trunc(*number));
}

std::optional<std::string> Json::asText() const {
    if (!isString()) {
        return std::nullopt;
    }
    return _node->value->get<std::string>();
}

std::optional<bool> Json::asBoolean() const {
    if (isBoolean()) {
        return _node->value->get<bool>();
    }
    if (isString()) {
        const auto& text = _node->value->get_ref<const std::string&>();
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
    }
    return std::nullopt;
}

// Makes this handle the sole owner of a document whose root is its value, copying the value out
// unless that already holds. With b = a["x"], b.set("k", 1) copies only x's subtree, and a still
// shows the old x. An absent value becomes null here, so callers may dereference `_node`
// afterwards.
void Json::makeOwn() {
    if (_node && _node.use_count() == 1 && _node->document.use_count() == 1 && _node->value == _node->document.get()) {
        return;
    }
    _node = nodeOf(_node ? *_node->value : Value());
}

Json& Json::set(std::string_view key, const Json& value) {
    // Copied first: `value` may be this very document, which the next line may detach.
    Value copy = copied(value._node);
    makeOwn();
    placeMember(*_node->value, key, std::move(copy));
    return *this;
}

Json& Json::set(std::string_view key, Json&& value) {
    // Taken before makeOwn for the same reason as in the copying overload. A temporary built just
    // for this call is moved in without a deep copy; a handle whose document is shared is copied
    // and keeps its value.
    Value moved = taken(value._node);
    makeOwn();
    placeMember(*_node->value, key, std::move(moved));
    return *this;
}

Json& Json::erase(std::string_view key) {
    // Tested before makeOwn, so erasing from something that is not an object neither copies it nor
    // turns absent into null.
    if (!isObject()) {
        return *this;
    }
    makeOwn();
    _node->value->erase(std::string(key));
    return *this;
}

Json& Json::push(const Json& value) {
    Value copy = copied(value._node);
    makeOwn();
    placeElement(*_node->value, std::move(copy));
    return *this;
}

Json& Json::push(Json&& value) {
    Value moved = taken(value._node);
    makeOwn();
    placeElement(*_node->value, std::move(moved));
    return *this;
}

std::string Json::dump(int indent) const {
    if (!_node) {
        return "null";
    }
    return _node->value->dump(indent, ' ', false, Value::error_handler_t::replace);
}

bool operator==(const Json& left, const Json& right) {
    // Absent equals only absent, so it differs from a stored null. Two present values compare by
    // content, and objects with the same members in another order are unequal, since the ordered
    // type compares them in sequence.
    if (!left._node || !right._node) {
        return !left._node && !right._node;
    }
    return *left._node->value == *right._node->value;
}

} // namespace brazemire::engine
