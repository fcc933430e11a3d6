#pragma once

#include "bake/Diagnostic.h"
#include "tables/GameTables.h"

namespace brazemire::bake::tables {

/// The rules that the game's code takes for granted of its tables, each family a pure function from the parsed
/// tables to the faults it finds. The world step checks the competitions, places and markets as it writes them;
/// these checks cover what it cannot see: the hand-written tables, and how all the tables fit together.
namespace TableChecks {

/// Every family below.
Diagnostics all(const GameTables& tables);

/// Every id that a row names (ingredients, recipes, characters, traits, places, competitions, NPCs, news
/// triggers, music tracks) is a row of the table it names.
void references(const GameTables& tables, Diagnostics& out);
/// The opening story can be played to its end.
void tutorial(const GameTables& tables, Diagnostics& out);
/// Each gem good has one price wherever a table sells it, since a purchase sends no price to the server.
void prices(const GameTables& tables, Diagnostics& out);
/// Chefs, judges, trainings, awards, skins, the black market, the announcer, news and tips have the rows and
/// values their screens rely on.
void cast(const GameTables& tables, Diagnostics& out);
/// Places, markets, geographies, competitions and world events keep the world's rules, and the tavern's tips
/// about a place's market and chefs are true.
void world(const GameTables& tables, Diagnostics& out);
/// Every recipe can be invented from ingredients that some market sells, and its pot names it alone.
void invention(const GameTables& tables, Diagnostics& out);
/// Chefs, enemies and judges are characters of the catalogue, and the store's skins are outfits it lists.
void characters(const GameTables& tables, Diagnostics& out);
/// Rows that the game's code asks for by id (the heroine, the awards of the story, the goods of the store).
void requiredRows(const GameTables& tables, Diagnostics& out);
/// Fields the game matches against its enumerations (genders, rarities, icon and resource kinds) hold one of
/// their names.
void enumerations(const GameTables& tables, Diagnostics& out);
/// Fields the game reads as numbers hold one, and the few with a range the rules need (a dish's power, a
/// chance) keep to it.
void numbers(const GameTables& tables, Diagnostics& out);

} // namespace TableChecks

} // namespace brazemire::bake::tables
