// The translation walk over a window's controls. The language file is read
// once per window.
#include "manager/language/apply_language.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "controls/registro.h"
#include "controls/varios.h"
#include "manager/language/language_text.h"

namespace qv::manager {
namespace {

using controls::ControlEntry;

QString indexPart(const ControlEntry& control) {
  return control.index == controls::kNoIndex ? QString() : QStringLiteral("[%1]").arg(control.index);
}

// The entries a ".lst" text holds replace the texts of the first entries;
// the number of entries and the selection never change, so no entry a
// theme refers to is lost and no selection handler runs.
void translateEntries(QComboBox* combo, const QString& list) {
  if (!combo || list.isEmpty()) return;
  const QStringList parts = list.split(QLatin1Char('|'));
  const QSignalBlocker quiet(combo);
  for (int i = 0; i < combo->count() && i < parts.size(); ++i) combo->setItemText(i, parts[i]);
}

}  // namespace

void ApplyLanguage(ProgramState& state, const controls::ControlList& controls, const QString& prefix) {
  if (state.languageName.isEmpty()) state.languageName = QStringLiteral("ENGLISH");
  const QString keyPrefix = prefix.isEmpty() ? QString() : prefix + QLatin1Char('.');
  // A language the file has no section for has no texts to give: the
  // designed ones stay rather than every caption going blank.
  if (!FileExists(LanguagesFile(state)) || !LanguageHasTexts(state)) return;
  const ProfileSnapshot texts(LanguagesFile(state));
  const auto text = [&](const QString& key) { return texts.Read(state.languageName, key); };

  int marker = 0;
  for (const ControlEntry& control : controls.entries()) {
    if (control.marker) marker = *control.marker;
    if (!control.object || controls::IsNeverTranslated(control.kind) || marker < 0 || marker >= 3) continue;
    const QString key = keyPrefix + control.name;
    const QString index = indexPart(control);
    if (marker == 0 || marker == 2) controls::SetToolTip(control, text(key + ".ttt" + index));
    if (marker == 0 || marker == 1) {
      controls::SetCaption(control, text(key + ".cap" + index));
      translateEntries(controls::ComboBoxOf(control), text(key + ".lst"));
    }
  }
}

}  // namespace qv::manager
