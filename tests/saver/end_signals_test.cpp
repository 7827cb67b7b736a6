// SIGTERM and SIGINT, raised at the process, reach the handler on the UI
// thread once, the next time events are processed, instead of ending it.
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "saver/end_signals.h"
#include "tests/qt_application.h"

namespace qv::saver {
namespace {

TEST(EndSignals, TermOrIntCallsTheHandlerOnceOnTheEventLoop) {
  int ended = 0;
  EndSignals signals_([&] { ++ended; });
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(EndSignals::Received());
  EXPECT_EQ(ended, 0);  // nothing runs inside the signal handler
  QElapsedTimer waited;
  waited.start();
  while (ended == 0 && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(raise(SIGINT), 0);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace qv::saver
