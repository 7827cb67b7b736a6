// The message of a handle that cannot be taken.
#include "controls/control_handles.h"

#include <QMetaObject>

namespace qv::controls {

// Delegates to the QString form with the dynamic class name, so a message names the most derived
// window class.
ControlHandles::ControlHandles(const ControlList& controls, const QObject& window)
    : ControlHandles(controls, QString::fromLatin1(window.metaObject()->className())) {}

ControlHandles::ControlHandles(const ControlList& controls, QString window)
    : controls_(controls), window_(std::move(window)) {}

void ControlHandles::reject(const QString& name, int index, const char* wanted, const QObject* found) const {
  // A control outside an array shows as its bare name; index 2 of "Opt" shows as "Opt(2)".
  const QString control = index == kNoIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
  const QString what = found ? QStringLiteral("is a %1").arg(QString::fromLatin1(found->metaObject()->className()))
                             : QStringLiteral("is not in its table");
  // For example "Win: control Opt(2) is a QLabel, not a QCheckBox", or "… is not in its table, …"
  // when the lookup found nothing.
  throw ControlTableError(QStringLiteral("%1: control %2 %3, not a %4")
                              .arg(window_, control, what, QString::fromLatin1(wanted))
                              .toStdString());
}

}  // namespace qv::controls
