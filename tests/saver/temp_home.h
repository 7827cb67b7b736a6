// A fresh QUORVANE_HOME for one test: created before, removed after.
#pragma once

#include <QTemporaryDir>

#include <cstdlib>

namespace qv::saver::testing {

class TempHome {
 public:
  TempHome() { ::setenv("QUORVANE_HOME", dir_.path().toLocal8Bit().constData(), 1); }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace qv::saver::testing
