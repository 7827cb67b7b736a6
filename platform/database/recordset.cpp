// Dynaset over SQLite: the query's rows are read into memory with their
// rowids; edits go to the table by rowid, so every value stays a bound
// parameter.
#include "platform/database/recordset.h"

#include "platform/database/connection.h"
#include "platform/database/statement.h"

#include <algorithm>
#include <unordered_set>

namespace qv::db {

// No query runs here: the set is empty (Eof) until Requery. The weak_ptr never keeps the
// connection open.
Recordset::Recordset(std::weak_ptr<Connection> conn, Query query)
    : conn_(std::move(conn)), query_(std::move(query)) {}

// A pending AddNew holds an open transaction or savepoint, and this rolls it back.
Recordset::~Recordset() { CancelUpdate(); }

Recordset::Recordset(Recordset&& o) noexcept
    : conn_(std::move(o.conn_)),
      query_(std::move(o.query_)),
      names_(std::move(o.names_)),
      tableColumns_(std::move(o.tableColumns_)),
      rows_(std::move(o.rows_)),
      pos_(o.pos_),
      mode_(o.mode_),
      nestedAdd_(o.nestedAdd_),
      buffer_(std::move(o.buffer_)),
      dirty_(std::move(o.dirty_)),
      busy_(o.busy_) {
  o.mode_ = Mode::Idle;  // the moved-from set must not roll back our insertion
}

Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    // This set's own pending insertion is rolled back while it still holds its connection, before
    // `o` replaces it.
    CancelUpdate();
    conn_ = std::move(o.conn_);
    query_ = std::move(o.query_);
    names_ = std::move(o.names_);
    tableColumns_ = std::move(o.tableColumns_);
    rows_ = std::move(o.rows_);
    pos_ = o.pos_;
    mode_ = o.mode_;
    nestedAdd_ = o.nestedAdd_;
    buffer_ = std::move(o.buffer_);
    dirty_ = std::move(o.dirty_);
    busy_ = o.busy_;
    o.mode_ = Mode::Idle;
  }
  return *this;
}

QString Recordset::selectSql() const {
  // The rowid is always result column 0, and the query's columns start at 1. With columns
  // "NomLista, ID" the SQL selects "_rowid_, NomLista, ID", names_ becomes [NomLista, ID], and
  // Field(0) reads result column 1.
  return "SELECT _rowid_, " + query_.columns + " FROM " + quoted(query_.table);
}

bool Recordset::Requery() {
  CancelUpdate();
  auto conn = conn_.lock();
  if (!conn) return false;
  QString sql = selectSql();
  if (!query_.where.isEmpty()) sql += " WHERE " + query_.where;
  if (!query_.orderBy.isEmpty()) sql += " ORDER BY " + query_.orderBy;
  // A limit of 0 gives no rows at all, which is useful for a set opened only to add rows.
  if (query_.limit >= 0) sql += " LIMIT " + QString::number(query_.limit);
  Statement s(conn->handle, sql, query_.params);
  // Set before the ok() check, so Busy() also covers a prepare that failed on a locked file.
  busy_ = s.busy();
  if (!s.ok()) return false;
  QStringList names;
  for (int i = 1; i < s.columnCount(); ++i) names << s.columnName(i);
  std::vector<Row> rows;
  while (s.step()) {
    Row r{*s.column(0).toInt(), {}, false};
    for (int i = 1; i <= names.size(); ++i) r.values.push_back(s.column(i));
    rows.push_back(std::move(r));
  }
  busy_ = s.busy();
  // On an early stop the new rows are discarded, and the previous rows, names and position stay as
  // they were.
  if (!s.done()) return false;

  QStringList tableColumns;
  // tableColumns_ lets SetField and FindFirst accept only real columns of the table, named in the
  // table's own spelling.
  Statement info(conn->handle, "SELECT name FROM pragma_table_info(?)", {query_.table});
  while (info.step()) tableColumns << *info.column(0).toText();

  names_ = std::move(names);
  tableColumns_ = std::move(tableColumns);
  rows_ = std::move(rows);
  pos_ = 0;
  skipDeleted();
  return true;
}

// Deleted rows stay in rows_ with a flag, so indexes stay stable, and every move passes over them.
void Recordset::skipDeleted() {
  while (pos_ < rows_.size() && rows_[pos_].deleted) ++pos_;
}

void Recordset::MoveFirst() {
  CancelUpdate();
  pos_ = 0;
  skipDeleted();
}

void Recordset::MoveNext() {
  CancelUpdate();
  // The guard keeps pos_ at most rows_.size(), which is what Eof tests.
  if (pos_ < rows_.size()) ++pos_;
  skipDeleted();
}

bool Recordset::Eof() const { return pos_ >= rows_.size(); }

int Recordset::RecordCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return !r.deleted; }));
}

int Recordset::fieldIndex(const QString& name) const {
  // The first name that matches regardless of case wins. The -1 for an unknown name fails Field's
  // range check, giving nullopt.
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

std::optional<QString> Recordset::tableColumn(const QString& name) const {
  for (const QString& c : tableColumns_)
    if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
  return std::nullopt;
}

std::optional<Value> Recordset::Field(int index) const {
  if (index < 0 || index >= names_.size()) return std::nullopt;
  // While adding or editing, the buffer is read even at Eof, for example the new row's ID.
  if (mode_ != Mode::Idle) return buffer_.values[size_t(index)];
  if (Eof() || rows_[pos_].deleted) return std::nullopt;
  return rows_[pos_].values[size_t(index)];
}

std::optional<Value> Recordset::Field(const QString& name) const { return Field(fieldIndex(name)); }

bool Recordset::SetField(int index, const Value& value) {
  if (mode_ == Mode::Idle || index < 0 || index >= names_.size()) return false;
  // A result column that is not in the table, such as an expression, cannot be written.
  if (!tableColumn(names_[index])) return false;
  buffer_.values[size_t(index)] = value;
  // dirty_ keeps the order of first writes with no repeats, so each column appears once in the
  // UPDATE.
  if (std::find(dirty_.begin(), dirty_.end(), index) == dirty_.end()) dirty_.push_back(index);
  return true;
}

bool Recordset::SetField(const QString& name, const Value& value) {
  return SetField(fieldIndex(name), value);
}

std::optional<Recordset::Row> Recordset::fetchRow(qint64 rowid) const {
  auto conn = conn_.lock();
  if (!conn) return std::nullopt;
  // The row is fetched by rowid alone, without the query's condition, so it is read back even when
  // it no longer matches.
  Statement s(conn->handle, selectSql() + " WHERE _rowid_=?", {rowid});
  if (!s.step()) return std::nullopt;
  Row r{rowid, {}, false};
  for (int i = 1; i <= names_.size(); ++i) r.values.push_back(s.column(i));
  return r;
}

bool Recordset::AddNew() {
  CancelUpdate();
  auto conn = conn_.lock();
  if (!conn) return false;
  // Inside a caller's transaction the new row is a savepoint of it, so the
  // caller's commit or rollback decides for every row at once.
  nestedAdd_ = !sqlite3_get_autocommit(conn->handle);
  // BEGIN IMMEDIATE takes the write lock before inserting, so a busy file fails here with nothing
  // written.
  if (!execute(conn->handle, nestedAdd_ ? "SAVEPOINT add_row" : "BEGIN IMMEDIATE")) return false;
  std::optional<Row> row;
  if (execute(conn->handle, "INSERT INTO " + quoted(query_.table) + " DEFAULT VALUES"))
    row = fetchRow(sqlite3_last_insert_rowid(conn->handle));
  if (!row) {
    rollBackAdd(conn->handle);
    return false;
  }
  buffer_ = std::move(*row);
  dirty_.clear();
  mode_ = Mode::Adding;
  return true;
}

bool Recordset::Edit() {
  CancelUpdate();
  if (Eof() || rows_[pos_].deleted || conn_.expired()) return false;
  buffer_ = rows_[pos_];
  dirty_.clear();
  mode_ = Mode::Editing;
  return true;
}

// Writes the dirty fields of buffer_ to the table row `rowid`.
bool Recordset::storeEdits(qint64 rowid) {
  // With no field written nothing runs, and Update still succeeds.
  if (dirty_.empty()) return true;
  auto conn = conn_.lock();
  if (!conn) return false;
  QStringList sets;
  std::vector<Value> params;
  for (int i : dirty_) {
    // tableColumn cannot fail here because SetField checked it. SetField("nomlista") writes
    // "NomLista"=?.
    sets << quoted(*tableColumn(names_[i])) + "=?";
    params.push_back(buffer_.values[size_t(i)]);
  }
  // The rowid binds to the final ? in WHERE.
  params.push_back(rowid);
  return execute(conn->handle,
                 "UPDATE " + quoted(query_.table) + " SET " + sets.join(", ") + " WHERE _rowid_=?",
                 params);
}

bool Recordset::Update() {
  if (mode_ == Mode::Idle) return false;
  // Both are copied because CancelUpdate and the reset below clear the state they come from.
  const Mode mode = mode_;
  const qint64 rowid = buffer_.rowid;
  bool ok = storeEdits(rowid);
  auto conn = conn_.lock();
  if (mode == Mode::Adding) {
    // On failure mode_ is still Adding, so CancelUpdate rolls the insertion back.
    ok = ok && conn && execute(conn->handle, nestedAdd_ ? "RELEASE add_row" : "COMMIT");
    if (!ok) {
      CancelUpdate();
      return false;
    }
  }
  mode_ = Mode::Idle;
  dirty_.clear();
  if (!ok) return false;
  // Read the row back as stored (column affinities applied).
  std::optional<Row> stored = fetchRow(rowid);
  if (mode == Mode::Adding) {
    // An added row goes to the end of rows_ whatever the query's order, and the position does not
    // move.
    if (stored) rows_.push_back(std::move(*stored));
  } else if (stored && pos_ < rows_.size()) {
    rows_[pos_] = std::move(*stored);
  }
  return true;
}

void Recordset::rollBackAdd(sqlite3* handle) {
  if (nestedAdd_) {
    // ROLLBACK TO undoes the insertion but keeps the savepoint open, so RELEASE removes it. The
    // caller's transaction stays open.
    execute(handle, "ROLLBACK TO add_row");
    execute(handle, "RELEASE add_row");
  } else {
    execute(handle, "ROLLBACK");
  }
}

void Recordset::CancelUpdate() {
  if (mode_ == Mode::Adding) {
    // Once the connection is gone there is nothing to roll back, but the mode is reset all the
    // same.
    if (auto conn = conn_.lock()) rollBackAdd(conn->handle);
  }
  mode_ = Mode::Idle;
  dirty_.clear();
}

bool Recordset::Delete() {
  CancelUpdate();
  auto conn = conn_.lock();
  if (!conn || Eof() || rows_[pos_].deleted) return false;
  if (!execute(conn->handle, "DELETE FROM " + quoted(query_.table) + " WHERE _rowid_=?",
               {rows_[pos_].rowid}))
    return false;
  // The row stays in rows_ flagged, so pos_ still points at it and MoveNext goes on to the row
  // after it.
  rows_[pos_].deleted = true;
  return true;
}

// The table is searched as a whole, then the first undeleted loaded row whose rowid matched is
// chosen, in the set's order. Empty criteria match every row, and a name that is not a column
// fails.
bool Recordset::FindFirst(const Criteria& criteria) {
  CancelUpdate();
  auto conn = conn_.lock();
  if (!conn) return false;
  QStringList conditions;
  std::vector<Value> params;
  for (const auto& [name, value] : criteria) {
    const std::optional<QString> column = tableColumn(name);
    if (!column) return false;
    conditions << quoted(*column) + "=?";
    params.push_back(value);
  }
  QString sql = "SELECT _rowid_ FROM " + quoted(query_.table);
  if (!conditions.isEmpty()) sql += " WHERE " + conditions.join(" AND ");
  Statement s(conn->handle, sql, params);
  std::unordered_set<qint64> matches;
  while (s.step()) matches.insert(*s.column(0).toInt());
  if (!s.done()) return false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].deleted && matches.count(rows_[i].rowid)) {
      pos_ = i;
      return true;
    }
  }
  return false;
}

void Recordset::Close() {
  CancelUpdate();
  // Every later operation finds the connection gone and fails.
  conn_.reset();
  rows_.clear();
  names_.clear();
  pos_ = 0;
}

}  // namespace qv::db
