#include "tables/TableProblems.h"

namespace brazemire::bake::tables {

void TableProblems::row(const GameTable& table, const TableRow& row, const std::string& reason) {
    _out.push_back({table.file.string(), table.lineOf(row), "the row \"" + row.id + "\" " + reason});
}

void TableProblems::table(const GameTable& table, const std::string& reason) {
    _out.push_back({table.file.string(), 0, reason});
}

} // namespace brazemire::bake::tables
