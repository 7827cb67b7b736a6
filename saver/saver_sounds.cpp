// The show's event sounds, its music list and the hand-over of the end sound
// to the event sound player.
#include "saver/saver_process.h"
#include "saver/saver_sounds.h"

#include <string>
#include <vector>

#include "platform/system/launch.h"
#include "platform/system/layout_names.h"
#include "platform/system/path_text.h"
#include "platform/system/short_path.h"

namespace qv::saver {

SaverSounds::SaverSounds(ThemeSettings& record, QWidget* window, const QString& installFolder,
                         clock::Clock& clock, media::CommandInterface& media)
    : record_(record),
      installFolder_(installFolder),
      MCI_Wav_(new MCI(window, clock, media)),
      MCI1_(new MCI(window, clock, media)) {
  MCI_Wav_->setObjectName("MCI_Wav");
  MCI1_->setObjectName("MCI1");
  QObject::connect(MCI1_, &MCI::MediaEnded, MCI1_, [this] { musicStep(); });
}

SaverSounds::~SaverSounds() {
  delete MCI_Wav_.data();
  delete MCI1_.data();
}

void SaverSounds::PlayStartSound() { MCI_Wav_->PlayFile(record_.wav1); }

void SaverSounds::PlayPictureSound() { MCI_Wav_->PlayFile(record_.wav2); }

// An empty list plays nothing and leaves the index where it is.
void SaverSounds::StartMusic() {
  if (!record_.musicList.empty()) musicStep();
}

void SaverSounds::StopMusic() { MCI1_->StopPlay(); }

// Index -1 marks a list played to its end without repeat: that step plays
// nothing, so no further end comes and the music stays silent.
void SaverSounds::musicStep() {
  const int count = static_cast<int>(record_.musicList.size());
  int& index = record_.musicIndex;
  if (index >= 0 && index < count) MCI1_->PlayFile(record_.musicList[index]);
  if (index + 1 >= count)
    index = record_.Repetir_Midi ? 0 : -1;
  else
    ++index;
}

// The path travels as one argument of its own, in the bytes of its file's
// name, so blanks in it need no care; a wav3 that names no file gives the
// player an empty command line, and it ends by itself about a second later.
void SaverSounds::StartEndSound() {
  const std::string sound = sys::shortPath(sys::pathBytes(record_.wav3));
  std::vector<std::string> args;
  if (!sound.empty()) args.push_back(sound);
  const QString player = InstallFile(installFolder_, QLatin1String(names::kSoundPlayerProgram));
  if (!player.isEmpty()) sys::startProgram(player.toStdString(), args, sys::WindowState::Minimized);
}

}  // namespace qv::saver
