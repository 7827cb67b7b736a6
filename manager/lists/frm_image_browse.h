// The image browser: a modal window in which the user picks picture files
// of a folder to add to a list. It returns the ticked files' full paths and
// the folder the user ended in; it touches no database. The folder tree
// begins with the user's places; the line above it shows the open folder
// and opens a folder typed into it. Ticked files deleted since the folder
// was listed are reported and left out.
//
//   Open(folder, pattern) --accept with ticks (Accept())--> closed, paths
//                         --"Add this folder" when offered (AcceptFolder())--> closed, the folder
//                         --Cancel() / closed any other way--> closed, nothing
//   (accept with nothing ticked, or with only files gone since, keeps it open)
//
// A clicked picture's size shows at once from its header; the picture is
// decoded on a worker thread and shown when ready (the last click wins):
//   shown --ClickFile() (preview())--> pending --decoded (pollPreview(): showPicture())--> shown
//
// ImageBrowser is the part that lives as long as the program: it remembers
// the folder of the last accepted choice and runs one window per use.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

#include "controls/control_list.h"
#include "manager/core/program_state.h"
#include "manager/lists/file_list.h"
#include "manager/lists/path_list_model.h"
#include "manager/lists/selection_menu.h"
#include "platform/clock/timer.h"

#include <memory>

class QCheckBox;
class QLabel;
class QListView;

namespace qv::xshow {
class XShow;
}

namespace qv::manager {

class FolderTree;

class FrmImageBrowse : public QDialog {
  Q_OBJECT
 public:
  // Every picture kind the browser offers by default.
  static const QString kPicturePattern;

  FrmImageBrowse(ManagerContext& context, QWidget* owner = nullptr, clock::Clock& clock = clock::systemClock());
  ~FrmImageBrowse() override;

  // Fills the window: the pattern ("" keeps the default) and the folder to
  // open ("" or a folder that is not there keeps the tree where it is).
  void Open(const QString& folder, const QString& pattern);

  // The user's commands.
  void ClickFile(int index);
  void ActionMenu(SelectionCommand command);  // the selection menu's command on the files' ticks
  void Accept();
  void AcceptFolder();  // "Add this folder": the folder the tree shows, with its subfolders
  void Cancel();
  // Shows or hides "Add this folder" (hidden unless offered).
  void OfferFolder(bool offered);
  QString ChosenFolder() const { return chosenFolder_; }

  const controls::ControlList& controls() const { return controls_; }
  const PathListModel& files() const { return files_; }
  void setTicked(int index, bool ticked) { files_.setTicked(index, ticked); }
  QString PreviewTag() const { return tag_; }
  bool PreviewPending() const { return !pending_.isEmpty(); }
  QStringList ResultPaths() const { return result_; }
  QString ResultFolder() const;
  // The selection menu a right-button release over the files pops up.
  SelectionMenu& selectionMenu() { return menu_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void folderChanged(const QString& folder);
  void fitColumns();
  void preview(const QString& path);
  void pollPreview();
  void showPicture(const QString& path);
  QString sizeText(const QString& path) const;
  void minimiseWithOwner();

  ManagerContext& context_;
  controls::ControlList controls_;
  FolderTree* tree_ = nullptr;
  QListView* list_ = nullptr;
  xshow::XShow* previewer_ = nullptr;
  QCheckBox* useTransitions_ = nullptr;
  QLabel* dimension_ = nullptr;
  FileList fileList_;
  PathListModel files_;
  QString tag_ = QStringLiteral("-");
  QString pending_;  // the picture being decoded for the preview
  std::unique_ptr<clock::Timer> poll_;
  QString dimensionText_;
  QStringList result_;
  QString chosenFolder_;
  QWidget* folderButton_ = nullptr;
  SelectionMenu menu_;
};

class ImageBrowser {
 public:
  explicit ImageBrowser(ManagerContext& context) : context_(context) {}
  // Shows the browser modally. The chosen paths, nullopt when cancelled.
  // `folder` in: where to open ("" for the last accepted folder; the user's
  // pictures folder when that is "" too or is gone); out: the folder of the
  // last accepted choice.
  // With chosenFolder, the window also offers "Add this folder": when the
  // user takes it, the list is empty and chosenFolder names the folder.
  std::optional<QStringList> ImportarImagenes(QString& folder, const QString& pattern, QWidget* owner,
                                              QString* chosenFolder = nullptr);

 private:
  ManagerContext& context_;
  QString resultFolder_;
};

}  // namespace qv::manager
