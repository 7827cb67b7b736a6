// The path line: the tree's folder shown, a typed folder opened.
#include "manager/lists/folder_tree_path_line.h"

#include <QDir>
#include <QLineEdit>

#include "controls/frm_messages.h"
#include "manager/language/language_text.h"
#include "manager/lists/folder_tree.h"
#include "platform/system/path_text.h"
#include "platform/system/user_folders.h"

namespace qv::manager {

QString TypedFolder(const QString& typed, const QString& current) {
  // The typed text goes through path text, so names that are not UTF-8 compare the same way the
  // tree's paths do.
  QString path = sys::pathText(typed.toUtf8().toStdString());
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) path = sys::homeFolder() + path.mid(1);
  // A relative path joins the current folder; cleanPath then resolves "..", so "../b" from
  // "/home/ann/a" gives "/home/ann/b".
  if (!path.startsWith(u'/')) path = current + u'/' + path;
  return QDir::cleanPath(path);
}

void LinkPathLine(QLineEdit* line, FolderTree* tree, ManagerContext& context) {
  QObject::connect(tree, &FolderTree::FolderChanged, line,
                   [line](const QString& folder) { line->setText(sys::pathShown(folder)); });
  QObject::connect(line, &QLineEdit::returnPressed, line, [line, tree, &context] {
    const QString typed = line->text();
    // Entering the shown path of the open folder again reads it anew instead of selecting it.
    if (typed == sys::pathShown(tree->SelectedFolder())) {
      tree->Refresh();
    } else if (!tree->setSelectedFolder(TypedFolder(typed, tree->SelectedFolder()))) {
      controls::Mensaje(context.dialogs, LanguageText(context.state, "MsgBrowser_NoFolder"),
                        context.state.programTitle, {{"[N]", typed}});
    }
    // In every branch, the line ends showing the tree's folder, so a rejected path is replaced.
    line->setText(sys::pathShown(tree->SelectedFolder()));
  });
}

}  // namespace qv::manager
