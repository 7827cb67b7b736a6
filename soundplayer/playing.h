// The player's window "Playing": never shown, it holds the media player
// control MCI1 and goes away once the sound has ended.
//
//   loaded --Playit()--> playing --MCI1 raises MediaEnded (unload)--> destroyed
#pragma once

#include <QString>
#include <QWidget>

#include "controls/mci.h"

namespace qv::soundplayer {

class Playing : public QWidget {
  Q_OBJECT
 public:
  Playing();
  void Playit(const QString& path);

 private:
  void unload();

  MCI* MCI1;
};

}  // namespace qv::soundplayer
