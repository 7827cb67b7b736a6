// The registry value ScreenSaveActive under Control Panel\Desktop: "1" while
// a show runs, the only mark two saver processes share.
#pragma once

#include <QString>

namespace qv::saver {

QString ReadScreenSaveActive();
void WriteScreenSaveActive(const QString& value);

}  // namespace qv::saver
