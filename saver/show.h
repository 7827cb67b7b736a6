// The show inside frmSaver. For now the window itself is the show: the dark
// grey screen that any key or click ends.
#pragma once

#include "saver/frm_saver.h"

namespace qv::saver {

class Show {
 public:
  explicit Show(frmSaver& window) : window_(window) {}
  // Loads and opens the show full screen.
  void Open();

 private:
  frmSaver& window_;
};

}  // namespace qv::saver
