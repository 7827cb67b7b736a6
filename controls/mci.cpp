// The media player control: command strings for the media devices and the
// once-a-second end detection.
#include "controls/mci.h"

#include <QPainter>

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/media/command_parser.h"
#include "platform/system/files.h"
#include "platform/system/log_categories.h"
#include "platform/system/path_text.h"
#include "platform/system/short_path.h"

namespace qv {
namespace {

constexpr int kTickMs = 1000;

// The number a text starts with (blanks and a sign allowed before it), 0 when
// it starts with none; clamped to the 32-bit range.
int64_t leadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT_MAX);
  return negative ? -value : value;
}

int wholeSeconds(const std::string& millisecondsText) {
  return static_cast<int>(leadingNumber(millisecondsText) / 1000);
}

}  // namespace

MCI::MCI(QWidget* parent, clock::Clock& clock, media::CommandInterface& media)
    : QWidget(parent), media_(media), tmrEvent_(clock.createTimer()) {
  setFixedSize(kSizePx, kSizePx);
  hide();
  tmrEvent_->setInterval(kTickMs);
  tmrEvent_->setEnabled(false);
  tmrEvent_->onTimeout([this] { Tmr_Event(); });
}

// A control that goes away silences its media.
MCI::~MCI() { StopPlay(); }

// A command without a device (no file chosen) fails by design and says nothing.
void MCI::send(const std::string& command) {
  std::string unused;
  const media::MediaError error = media_.sendString(command, unused);
  if (error != media::MediaError::Ok && !deviceName_.empty())
    qCWarning(lcMedia, "media command failed with error %d: %s", int(error), command.c_str());
}

void MCI::FileNamePath(const QString& path) {
  StopPlay();
  deviceName_ = sys::fileExists(sys::pathBytes(path))
                    ? media::quoteDeviceName(sys::pathBytes(GetShortName(path)))
                    : std::string();
}

void MCI::PlayFile(const QString& path) {
  FileNamePath(path);
  Play();
}

void MCI::Play() {
  if (!paused_) {
    send("close " + deviceName_);
    send("open " + deviceName_);
    duration_ = Duration();
    secondCounter_ = 0;
  }
  send("play " + deviceName_);
  tmrEvent_->setEnabled(true);
}

// Closing the device also ends a pause: there is nothing left to resume.
void MCI::StopPlay() {
  send("close " + deviceName_);
  tmrEvent_->setEnabled(false);
  paused_ = false;
}

void MCI::Pause() {
  send("stop " + deviceName_);
  tmrEvent_->setEnabled(false);
  paused_ = true;
}

bool MCI::EndOfSong() {
  const int position = Position();
  return position >= Duration();
}

// A failed query leaves the buffer as it was, so the last answer stands.
int MCI::Position() {
  send("set " + deviceName_ + " time format milliseconds");
  media_.sendString("status " + deviceName_ + " position", positionBuffer_);
  return wholeSeconds(positionBuffer_);
}

void MCI::ChangePosition(int& TheSecond) {
  int milliseconds = 0;
  // Past the 32-bit range the variable keeps its value.
  if (!__builtin_mul_overflow(TheSecond, 1000, &milliseconds)) TheSecond = milliseconds;
  const std::string at = std::to_string(TheSecond);
  if (IsPlaying())
    send("play " + deviceName_ + " from " + at);
  else
    send("seek " + deviceName_ + " to " + at);
}

int MCI::Duration() {
  std::string buffer;
  media_.sendString("status " + deviceName_ + " length", buffer);
  return wholeSeconds(buffer);
}

bool MCI::IsPlaying() const { return tmrEvent_->enabled(); }

QString MCI::GetShortName(const QString& FileName) const {
  return sys::pathText(sys::shortPath(sys::pathBytes(FileName)));
}

// The control goes idle before it reports the end, so a handler of
// MediaEnded may start the next file on this same control.
void MCI::Tmr_Event() {
  if (secondCounter_ != duration_) {
    ++secondCounter_;
    return;
  }
  if (EndOfSong()) {
    paused_ = false;
    tmrEvent_->setEnabled(false);
    emit MediaEnded();
  }
}

// The control's icon: a loudspeaker with two sound waves.
void MCI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().window());
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::darkGray);
  const QPointF speaker[] = {{5, 12}, {10, 12}, {17, 6}, {17, 26}, {10, 20}, {5, 20}};
  p.drawPolygon(speaker, 6);
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
  p.drawArc(QRectF(14, 5, 14, 22), -60 * 16, 120 * 16);
}

}  // namespace qv
