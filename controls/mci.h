// The media player control: plays one sound or music file through the media
// command interface and tells its container when the file has finished by
// raising MediaEnded. It has no user interface: a fixed 32 x 32 icon, hidden
// in its window unless the container shows it.
//
// The device name (the file's path in double quotes, a quote in it doubled)
// is the only handle of the open media. End detection runs on Tmr_Event, once a second while playing:
// the second counter climbs to the duration taken at opening, then the
// position is checked every tick until it reaches that duration.
//
//   Idle --PlayFile()/Play()--> Playing --Tmr_Event() finds the end--> Idle (MediaEnded)
//   Playing --StopPlay()--> Idle (device closed, no MediaEnded)
//   Playing --Pause()--> Paused (device open) --Play()--> Playing (resumed, not reopened)
//   Paused --StopPlay()--> Idle
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/clock/timer.h"
#include "platform/media/command_interface.h"

namespace qv {

class MCI : public QWidget {
  Q_OBJECT
 public:
  explicit MCI(QWidget* parent = nullptr, clock::Clock& clock = clock::systemClock(),
               media::CommandInterface& media = media::systemMedia());
  ~MCI() override;

  // Stops what plays and takes path as the media to play ("" when no file
  // exists there).
  void FileNamePath(const QString& path);
  void PlayFile(const QString& path);
  // Opens the media and plays it from its start; after Pause, resumes it.
  void Play();
  void StopPlay();
  void Pause();
  bool EndOfSong();
  // Whole seconds.
  int Position();
  // Moves to TheSecond seconds; TheSecond becomes the time in milliseconds.
  void ChangePosition(int& TheSecond);
  // Whole seconds of the open media, 0 when it cannot tell.
  int Duration();
  bool IsPlaying() const;
  // The short form of an existing path, "" when there is none. Any length
  // and any character is addressable: the device name quotes it.
  QString GetShortName(const QString& FileName) const;

  static constexpr int kSizePx = 32;  // 480 twips

 signals:
  void MediaEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Tmr_Event();
  void send(const std::string& command);

  media::CommandInterface& media_;
  std::unique_ptr<clock::Timer> tmrEvent_;
  std::string deviceName_;
  int duration_ = 0;
  int secondCounter_ = 0;
  bool paused_ = false;
  std::string positionBuffer_;
};

}  // namespace qv
