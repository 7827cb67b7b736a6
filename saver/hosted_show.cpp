// The show inside a screen-saver daemon's window or on the root window.
#include "saver/hosted_show.h"

#include <QApplication>

#include <cstdio>

#include "saver/end_signals.h"
#include "saver/try_step.h"

namespace qv::saver {

HostedShow::HostedShow(const SaverProcess& process, clock::Clock& clock, media::CommandInterface& media)
    : process_(process), clock_(clock), media_(media), pendingTheme_(process, clock) {
  // Input passes through to the host (or, on the root window, to whatever
  // lies below), which owns it; the window never takes the focus.
  surface_.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput);
  surface_.setWindowTitle(process.title);
  surface_.setAutoFillBackground(true);
  QPalette pal = surface_.palette();
  pal.setColor(QPalette::Window, Qt::black);
  surface_.setPalette(pal);
}

// The show and its controls go before the window they live in.
HostedShow::~HostedShow() {
  watch_.reset();
  show_.reset();
  sounds_.reset();
}

bool HostedShow::Open(const HostedTarget& target) {
  if (!Embed(target)) return false;
  pendingTheme_.Start([this, target](ThemeSettings theme) {
    if (!ending_) Open(target, std::move(theme));
  });
  return true;
}

bool HostedShow::Open(const HostedTarget& target, ThemeSettings theme) {
  if (!host_ && !Embed(target)) return false;
  theme_ = std::move(theme);
  sounds_ = std::make_unique<SaverSounds>(theme_, &soundHolder_, process_.installFolder, clock_, media_);
  ShowSteps sounds;
  sounds.playStartSound = [this] { sounds_->PlayStartSound(); };
  sounds.playPictureSound = [this] { sounds_->PlayPictureSound(); };
  sounds.startMusic = [this] { sounds_->StartMusic(); };
  show_ = std::make_unique<Show>(surface_, process_.installFolder, theme_, surface_.size(), OwnerRequests{},
                                 std::move(sounds), clock_);
  show_->Open();
  return true;
}

// The window's first frame (black) is up before the theme is read.
bool HostedShow::Embed(const HostedTarget& target) {
  if (target.kind == HostedTarget::Kind::NoWindow) return false;
  const bool onRoot = target.kind == HostedTarget::Kind::Root;
  if (onRoot) {
    // A window of ours over the whole root, below every other one, that the
    // window manager leaves alone: what is drawn there is the desktop.
    surface_.setWindowFlags(surface_.windowFlags() | Qt::X11BypassWindowManagerHint);
    const std::optional<uint64_t> root = RootWindowOf(uint64_t(surface_.winId()));
    if (!root) return false;
    host_ = *root;
  } else {
    surface_.winId();
    host_ = target.window;
  }
  const std::optional<QSize> size = ForeignWindowSize(host_);
  if (!size) {
    host_ = 0;
    return false;
  }
  if (!onRoot) {
    hostWindow_.reset(QWindow::fromWinId(WId(host_)));
    if (!hostWindow_) {
      host_ = 0;
      return false;
    }
    surface_.windowHandle()->setParent(hostWindow_.get());
  }
  surface_.setGeometry(0, 0, size->width(), size->height());
  surface_.show();
  if (onRoot) surface_.lower();
  surface_.repaint();
  watch_ = std::make_unique<ForeignWindowWatch>(
      host_, [this](QSize resized) { Resize(resized); }, [this] { End(); });
  return true;
}

void HostedShow::Resize(QSize size) {
  if (ending_ || size.isEmpty()) return;
  surface_.setGeometry(0, 0, size.width(), size.height());
  if (show_) show_->Resize(size);
}

void HostedShow::End() {
  if (ending_) return;
  ending_ = true;
  pendingTheme_.Stop();
  if (sounds_) TryStep([this] { sounds_->StopMusic(); });
  if (show_) TryStep([this] { show_->DisablePictureTimer(); });
  QCoreApplication::exit(0);
}

int RunHosted(const SaverProcess& process, const HostedTarget& target) {
  HostedShow hosted(process);
  EndSignals endSignals([&hosted] { hosted.End(); });
  if (!hosted.Open(target)) {
    if (target.kind == HostedTarget::Kind::Window)
      std::fprintf(stderr, "quorvane.scr: there is no window 0x%llx to draw in\n",
                   static_cast<unsigned long long>(target.window));
    else
      std::fprintf(stderr, "quorvane.scr: no window to draw in\n");
    return 1;
  }
  // A signal that came while the show was being set up ends it now.
  if (hosted.ending()) return 0;
  return QApplication::exec();
}

}  // namespace qv::saver
