// frmSaver: the full-screen show window. It owns the window, its look
// (borderless, dark grey, on top, no task-bar entry) and the way a show ends:
// requestClose() runs the password check and, when it allows, the close
// sequence and the end of the process. What the window shows is put into it
// by the show, which also fills in the ShowControls.
//
//   hidden --PaintFirstFrame() / ShowFullScreen()--> showing --requestClose()--> closeEvent()
//                                   ^                          | password refused
//                                   +--------------------------+
//                                                              | allowed
//                                                              v
//                                       RunCloseSequence(), QCoreApplication::exit()
#pragma once

#include <QWidget>

#include "saver/saver_process.h"
#include "saver/show_controls.h"

namespace qv::saver {

class frmSaver : public QWidget {
  Q_OBJECT

 public:
  explicit frmSaver(SaverProcess& process);

  void ShowFullScreen();
  // Shows the window and has its first frame (dark grey) on the screen
  // before the show does any picture work; input waits meanwhile.
  void PaintFirstFrame();
  // Any end trigger of the show asks for this: key, click, mouse movement.
  void requestClose();
  ShowControls& controls() { return controls_; }
  const SaverProcess& process() const { return process_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SaverProcess& process_;
  ShowControls controls_;
};

}  // namespace qv::saver
