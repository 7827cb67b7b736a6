// The fixed statements on the settings tables.
#include "platform/database/settings_queries.h"

namespace qv::db::settings {

namespace {

// An empty orderBy and a limit of -1 add no ORDER BY and no LIMIT.
Query select(const QString& table, const QString& columns, const QString& where,
             std::vector<Value> params, const QString& orderBy = {}, int limit = -1) {
  Query q;
  q.table = table;
  q.columns = columns;
  q.where = where;
  q.params = std::move(params);
  q.orderBy = orderBy;
  q.limit = limit;
  return q;
}

}  // namespace

Query themesOfOwner(const QString& owner) {
  return select(kThemes, "*", "Usuario=?", {owner});
}

Query themeNamesOfOwner(const QString& owner) {
  return select(kThemes, "NomLista, ID", "Usuario=?", {owner});
}

Query activeThemeName(const QString& owner) {
  // Every active theme of the owner matches, in no stated order.
  return select(kThemes, "NomLista", "actual<>0 AND Usuario=?", {owner});
}

Query lastThemeName(const QString& owner) {
  // Ordering by ID DESC with a limit of 1 gives the owner's highest ID, or no row when the owner
  // has none.
  return select(kThemes, "NomLista", "Usuario=?", {owner}, "ID DESC", 1);
}

Query activeThemeId(const QString& owner) {
  // Of several active themes, the one with the lowest ID is returned.
  return select(kThemes, "ID", "actual<>0 AND Usuario=?", {owner}, "ID", 1);
}

Query lastThemeId(const QString& owner) {
  return select(kThemes, "ID", "Usuario=?", {owner}, "ID DESC", 1);
}

Query themeIdByName(const QString& name, const QString& owner) {
  return select(kThemes, "ID", "NomLista=? AND Usuario=?", {name, owner});
}

Query activeThemeOfUser(const QString& user) {
  return select(kThemes, "*", "actual<>0 AND Usuario=?", {user}, "ID");
}

Criteria themeNamed(const QString& name, const QString& owner) {
  // These names are checked against the table's columns by FindFirst.
  return {{"NomLista", name}, {"Usuario", owner}};
}

Criteria themeWithId(qint64 id) { return {{"ID", id}}; }

Query pathsOfTheme(qint64 themeId, const QString& keyName) {
  // A theme's paths for one key come back in ImgID order, so in order of insertion when the IDs
  // grow.
  return select(kPaths, "*", "ID=? AND Keyname=?", {themeId, keyName}, "ImgID ASC");
}

Query pathWithImgId(qint64 imgId) { return select(kPaths, "*", "ImgID=?", {imgId}); }

// Opened only to add rows, so none are read.
Query allPaths() { return select(kPaths, "*", {}, {}, {}, 0); }

// The search runs through FindFirst on a set of the paths table.
Criteria pathImgId(qint64 imgId) { return {{"ImgID", imgId}}; }

}  // namespace qv::db::settings
