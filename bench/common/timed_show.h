// The transition control with a clock on its paints, for the benchmarks that
// drive it on a real display: the time of each painted frame while
// recording, and the X server's drawing reports read as the frames go.
#pragma once

#include <QElapsedTimer>
#include <vector>

#include "bench/common/x_server.h"
#include "platform/xshow/widget/xshow.h"

namespace qv::bench {

class TimedShow : public xshow::XShow {
 public:
  QElapsedTimer clock;
  std::vector<double> paints;  // ms, while recording
  bool recording = false;
  PresentedArea* presented = nullptr;  // read as the frames go, so its reports never pile up

 protected:
  void paintEvent(QPaintEvent* event) override {
    XShow::paintEvent(event);
    if (presented) presented->drain();
    if (recording) paints.push_back(double(clock.nsecsElapsed()) * 1e-6);
  }
};

}  // namespace qv::bench
