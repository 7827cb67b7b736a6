// ListData: loading, adding, removing, ticking and the pop-up menu.
#include "manager/lists/list_data.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>

#include <algorithm>

#include "controls/designed_font.h"
#include "controls/frm_messages.h"
#include "controls/input_codes.h"
#include "controls/loading_scope.h"
#include "manager/language/language_text.h"
#include "manager/lists/path_rows.h"
#include "platform/system/folder_snapshots.h"

namespace qv::manager {

// The list view is a child widget. Each count that FolderCounts reports for a folder is written
// straight into the model, together with that folder's first picture, so folder rows fill in after
// a reload without reloading again.
ListData::ListData(ManagerContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      sql_(DefaultPathSelection()),
      ls_(new QListView(this)),
      menu_(context.state, this, SelectionMenu::Anchor::TopRight),
      counts_([this](const QString& folder, int pictures, const QString& first) {
        model_.setFolderCount(folder, pictures, first);
      }) {
  ls_->setFont(controls::DesignedFont({.bold = true}));
  ls_->setModel(&model_);
  ls_->setUniformItemSizes(true);
  ls_->setSelectionMode(QAbstractItemView::SingleSelection);
  ls_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Key releases arrive at the view and mouse releases at its viewport, so both get the filter;
  // eventFilter tells them apart by the watched object.
  ls_->installEventFilter(this);
  ls_->viewport()->installEventFilter(this);
  // A mouse click reports itself on release (clicked); a change of the
  // current entry by keys or by the program reports itself at once.
  connect(ls_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // While a button is held, the release's clicked signal raises the Click instead; without this
    // check a mouse choice would raise Click twice.
    if (QApplication::mouseButtons() == Qt::NoButton) raiseClick();
  });
  // A click on an entry's tick box makes that entry current too.
  connect(ls_, &QListView::clicked, this, [this](const QModelIndex& index) {
    // A row that is already current fires no currentChanged, and setCurrentQuietly suppresses the
    // one it causes, so the raiseClick below is the only Click either way.
    if (index.row() != ListIndex()) setCurrentQuietly(index.row());
    raiseClick();
  });
  connect(ls_, &QListView::doubleClicked, this, &ListData::raiseDblClick);
}

// Each setter reloads, but ReloadPaths returns at once while IDs is 0 or no database is set, so
// setting properties first only stores them.
void ListData::setKeyName(const QString& keyName) {
  keyName_ = keyName;
  ReloadPaths();
}

void ListData::setIDs(qint64 id) {
  ids_ = id;
  ReloadPaths();
}

void ListData::setSQL(const db::Query& base) {
  sql_ = base;
  ReloadPaths();
}

void ListData::setEnlistar(int enlistar) {
  enlistar_ = enlistar;
  ReloadPaths();
}

int ListData::ListIndex() const {
  const QModelIndex current = ls_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QString ListData::Text() const {
  const PathEntry* e = model_.entry(ListIndex());
  return e ? e->text : QString();
}

void ListData::setListIndex(int index) {
  // An index out of range clears the current entry quietly, so no Click is raised. A valid index
  // that is already current fires no currentChanged and raises no Click either.
  if (index < 0 || index >= RecordCount()) return setCurrentQuietly(-1);
  ls_->setCurrentIndex(model_.index(index));
}

bool ListData::Selected(int index) const {
  const PathEntry* e = model_.entry(index);
  return e && e->ticked;
}

void ListData::setSelected(int index, bool ticked) { model_.setTicked(index, ticked); }

void ListData::setCurrentQuietly(int row) {
  // Both the clear and setCurrentIndex fire currentChanged; with busy_ held, raiseClick drops that
  // Click.
  const controls::LoadingScope quiet(busy_);
  if (row < 0)
    ls_->selectionModel()->clear();
  else
    ls_->setCurrentIndex(model_.index(row));
}

void ListData::CargarPaths(qint64 id, const QString& keyName) {
  ids_ = id;
  keyName_ = keyName;
  ReloadPaths();
}

// A folder entry vanishes when its folder is gone, as a file's entry does
// when its file is.
void ListData::ReloadPaths() {
  // If the read fails, the entries already shown stay untouched.
  if (ids_ == 0 || !db_) return;
  const std::optional<std::vector<PathRow>> rows = ReadPathRows(*db_, sql_, ids_, ShownKeyNames(keyName_));
  if (!rows) return;
  const controls::LoadingScope quiet(busy_);
  sys::FolderSnapshots folders;
  std::vector<PathEntry> entries;
  entries.reserve(rows->size());
  QHash<qint64, QString> vanished;
  QStringList vanishedPaths, counted;
  for (const PathRow& row : *rows) {
    const bool folder = row.keyName == kKeyFolder;
    const auto kind = folder ? sys::FolderSnapshots::Kind::Folder : sys::FolderSnapshots::Kind::File;
    // The file or folder check is chosen by the row's key name. A missing row is kept by imgId
    // with its key name, so the delete below can remove exactly those rows.
    if (folders.presence(row.fullPath, kind) == sys::FolderSnapshots::Presence::Missing) {
      vanished.insert(row.imgId, row.keyName);
      vanishedPaths << row.fullPath;
      continue;
    }
    // With Enlistar 1 the entry shows the full path, otherwise only the file name; every reload
    // clears all ticks.
    entries.push_back({enlistar_ == 1 ? row.fullPath : row.fileName, row.fullPath, row.imgId, false, folder});
    if (folder) counted << row.fullPath;
  }
  // The model is replaced before counting starts, so setFolderCount finds the folder rows.
  model_.replaceAll(std::move(entries));
  counts_.Count(counted);
  if (!vanished.isEmpty()) {
    // The vanished rows are already left out of the list, whether or not the delete succeeds; only
    // the message differs.
    if (DeletePathRows(*db_, sql_, ids_, vanished))
      reportVanished(vanishedPaths);
    else
      reportNotSaved();
  }
}

bool ListData::AddPaths(const QStringList& vec, qint64 id) {
  if (id > 0) ids_ = id;
  if (vec.isEmpty() || ids_ == 0 || !db_) return false;
  if (!AddPathRows(*db_, sql_, ids_, keyName_, vec)) {
    reportNotSaved();
    return false;
  }
  ReloadPaths();
  // The last entry becomes current; if it was not current already, setListIndex raises Click for
  // it.
  setListIndex(RecordCount() - 1);
  return true;
}

bool ListData::AddFolder(const QString& folder, qint64 id) {
  if (id > 0) ids_ = id;
  if (folder.isEmpty() || ids_ == 0 || !db_) return false;
  // The duplicate check compares full paths exactly against the folder entries held, so the same
  // folder spelled differently is stored again.
  const auto& held = model_.entries();
  const auto same = std::find_if(held.begin(), held.end(),
                                 [&](const PathEntry& e) { return e.folder && e.fullPath == folder; });
  if (same != held.end()) {
    setListIndex(int(same - held.begin()));
    return true;
  }
  if (!AddPathRows(*db_, sql_, ids_, kKeyFolder, {folder})) {
    reportNotSaved();
    return false;
  }
  ReloadPaths();
  setListIndex(RecordCount() - 1);
  return true;
}

QHash<qint64, QString> ListData::rowsFor(Entries cuales) const {
  QHash<qint64, QString> rows;
  // Rows are keyed by imgId, so one id appears only once; a folder entry is deleted under the
  // folder key, any other entry under the list's key name.
  const auto keyOf = [this](const PathEntry& e) { return e.folder ? kKeyFolder : keyName_; };
  if (cuales == Entries::Current) {
    const PathEntry* e = model_.entry(ListIndex());
    rows.insert(e->imgId, keyOf(*e));
    return rows;
  }
  for (const PathEntry& e : model_.entries())
    if (cuales == Entries::All || e.ticked) rows.insert(e.imgId, keyOf(e));
  return rows;
}

bool ListData::RemovePaths(Entries cuales) {
  // This guard is what lets rowsFor use the current entry without checking it.
  if (ids_ == 0 || !db_ || (cuales == Entries::Current && ListIndex() < 0)) return false;
  const bool deleted = removeRows(cuales);
  // removeRows restores the current entry quietly, so the Click for whatever is current is raised
  // here. Example: ticked rows 1 and 3 of 5 are removed while row 2 is current; that entry moves
  // to row 1 and gets one Click.
  if (ListIndex() >= 0) raiseClick();
  return deleted;
}

// Deletes the rows and entries while busy; the current entry stays current
// when it is kept.
bool ListData::removeRows(Entries cuales) {
  const controls::LoadingScope quiet(busy_);
  const QHash<qint64, QString> doomed = rowsFor(cuales);
  const PathEntry* current = model_.entry(ListIndex());
  // The id is taken before removal because the rows shift afterwards.
  const qint64 currentId = current ? current->imgId : 0;
  const bool deleted = DeletePathRows(*db_, sql_, ids_, doomed);
  // A successful delete of nothing (Ticked with no ticks) changes nothing and still returns true.
  if (deleted && !doomed.isEmpty()) {
    model_.removeImgIds(QSet<qint64>(doomed.keyBegin(), doomed.keyEnd()));
    const auto& left = model_.entries();
    const auto kept = std::find_if(left.begin(), left.end(), [&](const PathEntry& e) {
      // The entry is found again only when the current entry existed and was not deleted;
      // otherwise kept is end and the list is left with no current entry.
      return current && !doomed.contains(currentId) && e.imgId == currentId;
    });
    setCurrentQuietly(kept == left.end() ? -1 : int(kept - left.begin()));
  } else if (!deleted) {
    reportNotSaved();
  }
  return deleted;
}

void ListData::SelectFirst() {
  if (RecordCount() > 0) setListIndex(0);
}

void ListData::showMenu(const QPoint& globalPos) {
  // Retick changes ticks and may move the current row; busy_ keeps that from raising Click.
  const controls::LoadingScope quiet(busy_);
  menu_.Retick(model_, globalPos);
}

void ListData::raiseClick() {
  const PathEntry* e = model_.entry(ListIndex());
  if (e && !busy_) emit Click(e->text, e->fullPath, e->imgId);
}

void ListData::raiseDblClick() {
  const PathEntry* e = model_.entry(ListIndex());
  if (e && !busy_) emit DblClick(e->text, e->fullPath, e->imgId);
}

void ListData::reportNotSaved() {
  controls::Mensaje(context_.dialogs, LanguageText(context_.state, "MsgListNotSaved"), context_.state.programTitle);
}

void ListData::reportVanished(const QStringList& paths) {
  // The leading newline puts every path, the first one included, on its own line under the message
  // text.
  const QString list = QLatin1Char('\n') + paths.join(QLatin1Char('\n'));
  controls::Mensaje(context_.dialogs, LanguageText(context_.state, "MsgConfig_NoExisten"),
                    context_.state.programTitle,
                    {{"[N2]", list}, {"[N1]", QString::number(paths.size())}});
}

bool ListData::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ls_ && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat releases are skipped, so a key held down reports a single KeyUp.
    if (!key->isAutoRepeat()) emit KeyUp(controls::VirtualKeyCode(key->key()), controls::ShiftCode(key->modifiers()));
  } else if (watched == ls_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A right or middle release opens the menu and is consumed so the view does not act on it; a
    // left release goes on to the view, which emits clicked.
    if (mouse->button() != Qt::LeftButton) {
      showMenu(mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The list fills the control; the control then takes the list's height
// rounded down to whole rows, as a list box keeps it.
void ListData::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int frame = 2 * ls_->frameWidth();
  // With no entries the font height stands in for a row's height; the max keeps the divisor at
  // least 1.
  const int row = std::max(1, RecordCount() > 0 ? ls_->sizeHintForRow(0) : ls_->fontMetrics().height());
  // Example: a 1-pixel frame (2 in all), 17-pixel rows and a height of 100 give (100 - 2) / 17 = 5
  // rows and a rounded height of 87. At least one row is kept, so a control too small for one row
  // grows.
  const int rows = std::max(1, (height() - frame) / row);
  const int rounded = frame + rows * row;
  ls_->setGeometry(0, 0, width(), rounded);
  // The resize runs this handler again: 87 gives 5 rows and 87 again, so the rounding settles
  // after one more pass.
  if (rounded != height()) resize(width(), rounded);
}

}  // namespace qv::manager
