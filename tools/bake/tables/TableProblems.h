#pragma once

#include "bake/Diagnostic.h"
#include "tables/GameTables.h"

#include <string>

namespace brazemire::bake::tables {

/// Collects the faults of the checks, each naming the table file, the line of the row and, in the reason, the
/// row's id, so that an author reads "recipes.json:812: the row "coq_au_vin" ..." and goes straight there.
class TableProblems {
public:
    explicit TableProblems(Diagnostics& out) : _out(out) {}

    void row(const GameTable& table, const TableRow& row, const std::string& reason);
    /// A row that should be there and is not, or a fault of the table as a whole.
    void table(const GameTable& table, const std::string& reason);

private:
    Diagnostics& _out;
};

} // namespace brazemire::bake::tables
