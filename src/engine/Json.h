#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brazemire::engine {

/// A JSON value read leniently: the one reader of tables, saves, layouts and answers.
///
/// Key order is kept. Numbers may come as text ("15", "  8.99 ") and are read without regard to the locale.
/// A missing key or index gives an absent value, which differs from null, from "" and from 0; asking any
/// value for a type it does not hold gives the fallback and never throws. Copies share what they read and are
/// cheap; changing a copy leaves the others as they were.
class Json {
public:
    enum class Type { Absent, Null, Boolean, Number, String, Array, Object };

    /// An absent value.
    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);
    Json(std::string_view value);
    ~Json();
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;

    static Json object();
    static Json array();
    /// Reads a document; the failure says where it went wrong, naming `sourceName`.
    static platform::Result<Json> parse(std::string_view text, std::string_view sourceName = "text");

    Type type() const;
    bool isAbsent() const { return type() == Type::Absent; }
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    /// Absent or null.
    bool isMissing() const { return isAbsent() || isNull(); }

    /// The member of an object, or absent.
    Json operator[](std::string_view key) const;
    Json operator[](std::size_t index) const;
    Json operator[](int index) const { return index < 0 ? Json() : (*this)[static_cast<std::size_t>(index)]; }
    bool contains(std::string_view key) const;
    /// Members of an object or elements of an array; 0 for anything else.
    std::size_t size() const;
    /// The keys of an object, in order.
    std::vector<std::string> keys() const;
    /// The members of an object, in order.
    std::vector<std::pair<std::string, Json>> members() const;
    /// The elements of an array, in order.
    std::vector<Json> elements() const;

    /// A number, or a text that holds one whole (surrounding blanks allowed); else none.
    std::optional<double> asNumber() const;
    double number(double fallback = 0) const { return asNumber().value_or(fallback); }
    /// A number truncated towards zero, when it fits 64 bits; else the fallback.
    std::int64_t integer(std::int64_t fallback = 0) const;
    /// A text, or none for anything else.
    std::optional<std::string> asText() const;
    std::string text(std::string fallback = {}) const { return asText().value_or(std::move(fallback)); }
    /// A boolean, or the texts "true"/"false"; else none.
    std::optional<bool> asBoolean() const;
    bool boolean(bool fallback = false) const { return asBoolean().value_or(fallback); }

    /// Sets a member, making this an object first when it is absent or null.
    Json& set(std::string_view key, const Json& value);
    Json& set(std::string_view key, Json&& value);
    /// Removes a member; nothing happens without one.
    Json& erase(std::string_view key);
    /// Appends an element, making this an array first when it is absent or null.
    Json& push(const Json& value);
    Json& push(Json&& value);

    /// The document as text: compact, or indented by `indent` spaces. Whole reals print without a fraction
    /// and other reals in their shortest form; an absent value writes as null.
    std::string dump(int indent = -1) const;

    friend bool operator==(const Json& left, const Json& right);

    /// Where the value lives; opaque outside the reader.
    struct Node;
    explicit Json(std::shared_ptr<Node> node);

private:
    void makeOwn();

    std::shared_ptr<Node> _node;
};

} // namespace brazemire::engine
