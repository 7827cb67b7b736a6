// A fixed selection from one table, with its values kept apart as bound
// parameters. The SQL text is always written by the program; owner names,
// theme names, key names and paths only ever travel in `params`.
#pragma once

#include "platform/database/value.h"

#include <QString>
#include <utility>
#include <vector>

namespace qv::db {

struct Query {
  QString table;                   // the one table the rows come from; edits go there
  QString columns = "*";           // fixed column list
  QString where;                   // fixed condition with ? placeholders, or empty
  QString orderBy;                 // fixed ordering, or empty
  std::vector<Value> params;       // one value per ? in `where`
  int limit = -1;                  // at most this many rows when >= 0
};

// A search condition: every column equals its value (a conjunction).
using Criteria = std::vector<std::pair<QString, Value>>;

}  // namespace qv::db
