// Reading and writing the mark of a running show.
#include "saver/screen_save_active.h"

#include "controls/registro.h"

namespace qv::saver {
namespace {
const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
const QString kValueName = QStringLiteral("ScreenSaveActive");
}  // namespace

QString ReadScreenSaveActive() { return GetRegValue(reg::Root::CurrentUser, kDesktopKey, kValueName); }

void WriteScreenSaveActive(const QString& value) {
  SetRegValue(reg::Root::CurrentUser, kDesktopKey, kValueName, reg::Kind::String, value);
}

}  // namespace qv::saver
