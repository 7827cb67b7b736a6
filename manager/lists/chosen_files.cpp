// Checking a browser's choice against its folder before it is handed on.
#include "manager/lists/chosen_files.h"

#include <QSet>

#include "controls/frm_messages.h"
#include "manager/language/language_text.h"
#include "platform/system/path_text.h"

namespace qv::manager {

QStringList ChosenFilesStillThere(ManagerContext& context, const FileList& list, const QStringList& names) {
  const QStringList vanished = list.Vanished(names);
  const QSet<QString> gone(vanished.begin(), vanished.end());
  QStringList kept, goneShown;
  for (const QString& name : names) {
    if (gone.contains(name))
      goneShown << sys::pathShown(list.FullPath(name));
    else
      kept << list.FullPath(name);
  }
  if (!goneShown.isEmpty())
    controls::Mensaje(context.dialogs, LanguageText(context.state, "MsgBrowser_NoExisten"), context.state.programTitle,
                      {{"[N2]", QLatin1Char('\n') + goneShown.join(QLatin1Char('\n'))},
                       {"[N1]", QString::number(goneShown.size())}});
  return kept;
}

}  // namespace qv::manager
