// The invisible window that plays one sound.
#include "soundplayer/playing.h"

namespace qv::soundplayer {

Playing::Playing() : MCI1(new MCI(this)) {
  setWindowTitle("Playing");
  resize(113, 90);
  connect(MCI1, &MCI::MediaEnded, this, &Playing::unload);
}

void Playing::Playit(const QString& path) { MCI1->PlayFile(path); }

void Playing::unload() { deleteLater(); }

}  // namespace qv::soundplayer
