// The selection menu's captions, designed and translated.
#include "manager/language/selection_menu_texts.h"

#include "manager/language/language_text.h"

namespace qv::manager {

QString DesignedSelectionCaption(int item) {
  static const QString designed[] = {QStringLiteral("Seleccionar Todos"), QStringLiteral("Deseleccionar todos"),
                                     QStringLiteral("Invertir Selección")};
  return designed[item];
}

QStringList SelectionMenuCaptions(const ProgramState& state) {
  QStringList captions;
  for (int i = 0; i < 3; ++i)
    captions << CaptionText(state, QStringLiteral("Mnu_ImgBrowser.cap[%1]").arg(i), DesignedSelectionCaption(i));
  return captions;
}

}  // namespace qv::manager
