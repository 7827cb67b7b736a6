// The show's sounds: the start sound during the logo, a sound with every
// picture, the theme's music list in the background of the slide show, and
// the end-of-show sound, which the event sound player plays in its own
// process so that it outlives the saver.
//
// Two hidden media controls on the show window: MCI_Wav plays the event
// sounds (each new one cuts the one before), MCI1 plays the music list.
//
// The music, driven by the theme record's musicIndex:
//
//   silent --StartMusic()--> playing entry i --MediaEnded, musicStep()--> playing entry i+1
//   playing last entry --musicStep(), Repetir_Midi--> playing entry 0
//   playing last entry --musicStep(), no repeat--> index -1 --musicStep()--> silent (index 0)
//   any --StopMusic()--> silent (no MediaEnded follows)
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "controls/mci.h"
#include "platform/clock/timer.h"
#include "platform/media/command_interface.h"
#include "saver/theme_settings.h"

namespace qv::saver {

class SaverSounds {
 public:
  // window: parent of the two hidden media controls; installFolder ends with "/".
  SaverSounds(ThemeSettings& record, QWidget* window, const QString& installFolder,
              clock::Clock& clock = clock::systemClock(),
              media::CommandInterface& media = media::systemMedia());
  ~SaverSounds();
  SaverSounds(const SaverSounds&) = delete;
  SaverSounds& operator=(const SaverSounds&) = delete;

  // wav1 on MCI_Wav, at the opening of the show.
  void PlayStartSound();
  // wav2 on MCI_Wav, at every picture tick; cuts whatever MCI_Wav still plays.
  void PlayPictureSound();
  // The first music entry, on the first picture tick.
  void StartMusic();
  // Silences the music for good: a stopped control reports no end.
  void StopMusic();
  // Starts installFolder + "Tonecaster.exe" minimized with wav3 as its one
  // argument (none when wav3 names no file) and does not wait for it.
  void StartEndSound();

  MCI& mciWav() { return *MCI_Wav_; }
  MCI& mci1() { return *MCI1_; }

 private:
  // The handler of MCI1's MediaEnded: plays the entry at the music index and
  // moves the index on.
  void musicStep();

  ThemeSettings& record_;
  QString installFolder_;
  // Children of the window: whichever of the window and this object goes
  // first, the controls go with it exactly once.
  QPointer<MCI> MCI_Wav_;
  QPointer<MCI> MCI1_;
};

}  // namespace qv::saver
