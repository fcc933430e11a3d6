#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::bake::tables {

/// Where each row of a table file begins, so that a fault can name the line an author should open: the line of
/// each key of an object "data", or of each element of an array "data". Found by a scan of the text alone, since
/// the parsed rows no longer know where they stood.
class RowLines {
public:
    static RowLines scan(std::string_view text);

    /// The line of the row with this key, or 0 when the table has no such key.
    int ofKey(const std::string& key) const;
    /// The line of the element at this position (from 0), or 0 when there is none.
    int ofIndex(std::size_t index) const;

private:
    std::map<std::string, int> _keys;
    std::vector<int> _elements;
};

/// A key written twice in one object of a JSON text: the parser keeps one of the two values and drops the other
/// without a word, so a copied row that was never renamed would vanish.
struct RepeatedKey {
    std::string key;
    int line = 0;
    int firstLine = 0;
};

/// Every key that repeats within its object, at any depth, in the order of the text.
std::vector<RepeatedKey> repeatedKeys(std::string_view text);

} // namespace brazemire::bake::tables
