// quorvane.scr: the screen saver module. Windows handed it one command line;
// here the arguments are joined back into that line, unless a screen-saver
// daemon runs the show in a window of its own. Every mode needs the X
// display; without one it says so and ends.
#include <QApplication>
#include <QStringList>

#include "platform/system/display_check.h"
#include "saver/frame_memory.h"
#include "saver/mod_screen_saver.h"

int main(int argc, char** argv) {
  if (!qv::sys::prepareDisplay("quorvane.scr", qv::sys::WithoutDisplay::Refuse)) return 1;
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qv::saver::KeepFrameMemory();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return qv::saver::Main(args);
}
