/*
 * Runs the check families one after another over the same read-only tables, with one Diagnostics
 * collecting the faults; no family's findings stop the next.
 */
#include "tables/TableChecks.h"

namespace brazemire::bake::tables {

Diagnostics TableChecks::all(const GameTables& tables) {
    Diagnostics out;
    references(tables, out);
    tutorial(tables, out);
    prices(tables, out);
    cast(tables, out);
    world(tables, out);
    invention(tables, out);
    enumerations(tables, out);
    numbers(tables, out);
    requiredRows(tables, out);
    characters(tables, out);
    return out;
}

} // namespace brazemire::bake::tables
