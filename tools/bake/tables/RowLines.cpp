/*
 * Finds line numbers in raw JSON text without building a document. RowLines::scan() lets a Scanner
 * fill its key map and element list in one pass, and ofKey() and ofIndex() then answer from those.
 * repeatedKeys() makes a separate pass with a stack of open objects and arrays. Neither validates
 * the JSON, and both count lines from 1, which leaves 0 free to mean "not found".
 */
#include "tables/RowLines.h"

namespace brazemire::bake::tables {

namespace {

// Walks the JSON text one byte at a time, keeping the nesting depth and the line, and notes the rows of the
// value under the top-level key "data". Bytes inside strings never change the depth.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    void run(std::map<std::string, int>& keys, std::vector<int>& elements) {
        _keys = &keys;
        _elements = &elements;
        while (_at < _text.size()) {
            char c = _text[_at];
            if (c == '"') {
                int line = _line;
                std::string word = readString();
                afterString(word, line);
                // readString() has already moved past the closing quote, so the shared ++_at below
                // must be skipped or a byte would be lost.
                continue;
            }
            if (c == '\n') {
                ++_line;
            } else if (c == '{' || c == '[') {
                // Tested before the depth grows: at depth 2 an opening bracket starts an element,
                // while deeper ones belong to its contents. The bracket of the "data" array itself
                // arrives at depth 1 and is not counted.
                if (_insideData && _depth == 2 && _dataIsArray) {
                    _elements->push_back(_line);
                }
                ++_depth;
                // In {"data": {"a": 1}} the outer brace gives depth 1, the key sets _dataNext, and
                // the inner brace gives depth 2 and opens the data; "a" is then noted as a row.
                if (_depth == 2 && _dataNext) {
                    _insideData = true;
                    _dataIsArray = c == '[';
                }
                _dataNext = false;
            } else if (c == '}' || c == ']') {
                --_depth;
                if (_depth == 1) {
                    _insideData = false;
                }
            } else if (_insideData && _depth == 2 && _dataIsArray && c != ',' && c != ' ' && c != '\t' && c != '\r') {
                // A number, true, false or null as an element. Skipping the rest of it keeps 123
                // from counting as three elements.
                _elements->push_back(_line);
                skipScalar();
                continue;
            }
            ++_at;
        }
    }

private:
    std::string readString() {
        std::string word;
        ++_at;
        while (_at < _text.size() && _text[_at] != '"') {
            // Takes the byte after a backslash as it is, so an escaped quote does not end the
            // string.
            if (_text[_at] == '\\' && _at + 1 < _text.size()) {
                word += _text[_at + 1];
                _at += 2;
                continue;
            }
            if (_text[_at] == '\n') {
                ++_line;
            }
            word += _text[_at++];
        }
        ++_at;
        return word;
    }

    void skipScalar() {
        // Stops on the delimiter without consuming it, so run() still counts the newline and
        // closes the bracket.
        while (_at < _text.size() && _text[_at] != ',' && _text[_at] != ']' && _text[_at] != '\n') {
            ++_at;
        }
    }

    bool followedByColon() const {
        // Looks ahead with a copy of _at; the newlines passed over here are still to be counted by
        // run().
        std::size_t at = _at;
        while (at < _text.size() && (_text[at] == ' ' || _text[at] == '\t' || _text[at] == '\r' || _text[at] == '\n')) {
            ++at;
        }
        return at < _text.size() && _text[at] == ':';
    }

    void afterString(const std::string& word, int line) {
        bool isKey = followedByColon();
        if (_depth == 1 && isKey) {
            _dataNext = word == "data";
        } else if (_insideData && _depth == 2 && !_dataIsArray && isKey) {
            // emplace keeps the first line when a key repeats.
            _keys->emplace(word, line);
        } else if (_insideData && _depth == 2 && _dataIsArray) {
            _elements->push_back(line);
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
    int _line = 1;
    int _depth = 0;
    bool _dataNext = false;
    bool _insideData = false;
    bool _dataIsArray = false;
    std::map<std::string, int>* _keys = nullptr;
    std::vector<int>* _elements = nullptr;
};

} // namespace

RowLines RowLines::scan(std::string_view text) {
    RowLines lines;
    Scanner(text).run(lines._keys, lines._elements);
    return lines;
}

int RowLines::ofKey(const std::string& key) const {
    auto found = _keys.find(key);
    return found == _keys.end() ? 0 : found->second;
}

int RowLines::ofIndex(std::size_t index) const {
    return index < _elements.size() ? _elements[index] : 0;
}

std::vector<RepeatedKey> repeatedKeys(std::string_view text) {
    struct Frame {
        bool isObject = false;
        std::map<std::string, int> keys;
    };
    std::vector<RepeatedKey> repeats;
    std::vector<Frame> open;
    int line = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            // Arrays get a frame too, so that each closing bracket pops its own opener.
            open.push_back({c == '{', {}});
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back();
        } else if (c == '"') {
            int startLine = line;
            std::string word;
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                if (text[at] == '\\' && at + 1 < text.size()) {
                    word += text[++at];
                    continue;
                }
                line += text[at] == '\n' ? 1 : 0;
                word += text[at];
            }
            std::size_t next = text.find_first_not_of(" \t\r\n", at + 1);
            bool isKey = next != std::string_view::npos && text[next] == ':';
            if (isKey && !open.empty() && open.back().isObject) {
                // Keys are compared within the innermost object only: in {"a":1,"b":{"a":2},"a":3}
                // just the last "a" is a repeat. A third copy is again paired with the first one's
                // line.
                auto [first, fresh] = open.back().keys.emplace(word, startLine);
                if (!fresh) {
                    repeats.push_back({word, startLine, first->second});
                }
            }
        }
    }
    return repeats;
}

} // namespace brazemire::bake::tables
