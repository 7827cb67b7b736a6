// XShow: settings, picture slots, the transition run by the clock, painting
// and input events.
#include "platform/xshow/widget/xshow.h"

#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/system/log_categories.h"
#include "platform/xshow/widget/frame_pacing.h"
#include "platform/xshow/widget/input_codes.h"
#include "platform/xshow/widget/windows_color.h"

namespace qv::xshow {
namespace {

constexpr double kDefaultFrameMs = 1000.0 / 60.0;
constexpr int kMinPace = 1;
constexpr int kMaxPace = 400;
// Rows of bands the changed rectangles are joined into, so the region Qt
// presents stays a short list.
constexpr int kPresentedBands = 16;

bool keep(auto& slot, const QString& path, std::optional<DecodedPicture>&& decoded) {
  if (!decoded) {
    qCWarning(lcPlatform, "cannot read the picture %s", qUtf8Printable(path));
    return false;
  }
  slot.path = path;
  slot.decoded = std::make_shared<const DecodedPicture>(std::move(*decoded));
  return true;
}

}  // namespace

XShow::XShow(QWidget* parent, clock::Clock& clock)
    : QWidget(parent), clock_(clock), timer_(clock.createTimer()) {
  timer_->onTimeout([this] { tick(); });
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

XShow::~XShow() = default;

void XShow::setBackColor(int32_t colour) { backColor_ = framePixel(colour); }

bool XShow::setBackgroundPlacement(int placement) {
  switch (placement) {
    case 0: placement_ = BackgroundPlacement::Centered; return true;
    case 2: placement_ = BackgroundPlacement::Stretched; return true;
    case 3: placement_ = BackgroundPlacement::Tiled; return true;
    default: return false;
  }
}

void XShow::setStretch(bool on) { stretch_ = on; }
void XShow::setKeepProportions(bool on) { keepProportions_ = on; }

bool XShow::setEffect(int effect) {
  if (effect < 0 || effect >= kEffectCount) return false;
  effect_ = effect;
  return true;
}

QString XShow::effectName() const {
  const std::string_view name = qv::xshow::effectName(effect_);
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void XShow::setPace(int pace) { pace_ = std::clamp(pace, kMinPace, kMaxPace); }

Fit XShow::fit() const {
  if (!stretch_) return Fit::OwnSize;
  return keepProportions_ ? Fit::Proportional : Fit::Stretch;
}

// A picture for pan and zoom covers the control a little larger than it,
// so that its drift never shows past its edges nor enlarges it.
DecodeTarget XShow::pictureTarget() const {
  if (!panZoom_) return {size(), fit()};
  const PanZoomSize larger = PanZoomPictureSize(width(), height());
  return {QSize(larger.width, larger.height), Fit::Cover};
}

DecodeTarget XShow::backgroundTarget() const {
  switch (placement_) {
    case BackgroundPlacement::Cover:
    case BackgroundPlacement::Stretched: return {size(), Fit::Stretch};
    case BackgroundPlacement::Centered: return {size(), Fit::OwnSize};
    case BackgroundPlacement::Tiled: break;  // every tile shows the whole picture
  }
  return {};
}

bool XShow::loadPicture(const QString& path) {
  const DecodeTarget target = pictureTarget();
  std::optional<DecodedPicture> decoded = preparer_.take(path, target);
  if (!decoded) decoded = decodeForShow(path, target, readPhotoDates_);
  return keep(picture_, path, std::move(decoded));
}

void XShow::preparePicture(const QString& path) { preparer_.prepare(path, pictureTarget(), readPhotoDates_); }

std::optional<QDate> XShow::pictureTaken() const {
  return picture_.decoded ? picture_.decoded->taken : std::nullopt;
}

bool XShow::loadBackgroundPicture(const QString& path) {
  return keep(background_, path, decodePicture(path, backgroundTarget()));
}

int XShow::pictureWidth() const { return picture_.decoded ? picture_.decoded->fileSize.width() : 0; }
int XShow::pictureHeight() const { return picture_.decoded ? picture_.decoded->fileSize.height() : 0; }

// A picture decoded for another size or fit is decoded again; when that
// fails the old pixels are scaled instead.
void XShow::refit(LoadedPicture& slot, const DecodeTarget& target) {
  if (!slot.decoded || slot.decoded->suits(target)) return;
  std::optional<DecodedPicture> decoded = decodePicture(slot.path, target);
  if (decoded) decoded->taken = slot.decoded->taken;
  keep(slot, slot.path, std::move(decoded));
}

void XShow::compose(const SceneParts& parts, bool withPicture, Image& out) const {
  Scene scene;
  scene.backgroundColor = parts.backColor;
  scene.backgroundPicture = parts.background ? &parts.background->frame : nullptr;
  scene.placement = parts.placement;
  scene.picture = withPicture && parts.picture ? &parts.picture->frame : nullptr;
  scene.fit = parts.fit;
  composeScene(scene, width(), height(), out);
}

// The frame of the scene on screen, without a transition: in pan and zoom
// the drift's frame at its present progress, else the composed scene.
void XShow::composeShown(Image& out) {
  if (drift_.off()) {
    compose(*onScreen_, true, out);
  } else {
    drift_.resize(width(), height());
    drift_.draw(out);
  }
}

void XShow::start() {
  update(captionRect());  // the caption on screen goes
  caption_.setText(nextCaption_);
  syncShown();  // a transition under way continues from what is on screen
  transition_.reset();
  painting_ = Painting::Still;
  timer_->setEnabled(false);
  refit(picture_, pictureTarget());
  refit(background_, backgroundTarget());
  onScreen_ = SceneParts{backColor_, placement_, fit(), panZoom_, picture_.decoded, background_.decoded};
  drift_.clear();
  if (width() <= 0 || height() <= 0) {
    shown_ = Image();
    update();
    return;
  }
  if (onScreen_->panZoom && onScreen_->picture)
    drift_.aim(onScreen_->picture, width(), height(), QRandomGenerator::global()->generate());
  composeShown(target_);
  // From the frame on screen, the first frame is the one shown already.
  const bool fromShown = fromScreen_ && shown_.width == width() && shown_.height == height();
  if (fromShown)
    std::swap(from_, shown_);
  else
    compose(*onScreen_, false, from_);
  if (effect_ == 0 || !fromShown) update();
  if (effect_ == 0) {
    std::swap(shown_, target_);
    runDrift();
    return;
  }
  transition_.emplace(effect_, QRandomGenerator::global()->generate());
  startMs_ = clock_.nowMs();
  // The first frame (progress 0, the old scene itself) is drawn where it is
  // shown when painted, saving a whole-frame copy here.
  shownProgress_ = 0.0;
  painting_ = Painting::Due;
  scheduleTick();
}

void XShow::stop() {
  if (!busy()) return;
  updateChanged(1.0);
  finishTransition();
}

bool XShow::busy() const { return painting_ != Painting::Still; }

bool XShow::shownBehind() const { return painting_ == Painting::Due || painting_ == Painting::InWindow; }

void XShow::tick() {
  if (!busy()) {
    drawDriftFrame();
    return;
  }
  const int64_t elapsed = clock_.nowMs() - startMs_;
  const int duration = transitionMs();
  if (elapsed >= duration) {
    updateChanged(1.0);
    finishTransition();
    return;
  }
  const double progress = double(elapsed) / duration;
  updateChanged(progress);
  // Drawn when painted, where it is shown.
  shownProgress_ = progress;
  if (painting_ == Painting::InShown) painting_ = Painting::Due;
  if (painting_ == Painting::InShownAndWindow) painting_ = Painting::InWindow;
  scheduleTick();
}

// Asks for a repaint of only the rectangles where the frame at `progress`
// differs from the due frame, as the effect bounds them; Qt then presents
// only those, so the display copies only them.
void XShow::updateChanged(double progress) {
  transition_->damage(width(), height(), shownProgress_, progress, damage_);
  damage_.fitBands(kPresentedBands);
  QRegion changed;
  for (const Rect& r : damage_.rects()) changed += QRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  update(changed);
}

// The next tick comes at the next display frame's deadline after the work
// just done, or exactly at the end.
void XShow::scheduleTick() {
  const int64_t now = clock_.nowMs();
  const int64_t delay = busy() ? NextFrameDelayMs(now - startMs_, frameIntervalMs(), transitionMs())
                               : drift_.nextFrameDelayMs(now, frameIntervalMs());
  timer_->setInterval(int(delay));
  timer_->setEnabled(true);
}

void XShow::finishTransition() {
  if (!busy()) return;
  transition_.reset();
  painting_ = Painting::Still;
  timer_->setEnabled(false);
  std::swap(shown_, target_);
  update(captionRect());  // the new picture's caption comes
  runDrift();
}

// The picture now on screen starts its drift, when it has one aimed.
void XShow::runDrift() {
  drift_.run(clock_.nowMs(), driftMs_);
  if (drift_.moving()) scheduleTick();
}

// The one place a frame of the drift is made: the frame due now, drawn into
// shown_; the whole control shows it.
void XShow::drawDriftFrame() {
  if (!drift_.moving()) return;
  drift_.advance(clock_.nowMs());
  drift_.draw(shown_);
  update();
  if (drift_.moving())
    scheduleTick();
  else
    timer_->setEnabled(false);
}

// The frame due on screen, drawn into shown_ when shown_ is behind.
void XShow::syncShown() {
  if (!shownBehind()) return;
  transition_->render(from_, target_, shownProgress_, shown_);
  painting_ = painting_ == Painting::InWindow ? Painting::InShownAndWindow : Painting::InShown;
}

const Image& XShow::currentFrame() {
  syncShown();
  return shown_;
}

// Draws the due frame straight into the window's back buffer, saving the
// copy from shown_: when the buffer is a 32-bit image at one device pixel
// per pixel and the control spans the window's width, so its rows lie
// packed in the buffer. False otherwise. The whole frame is drawn, whatever
// part is repainted: outside that part the buffer holds the frame before,
// which is the same there (the repainted part holds every change since),
// and effects that draw in place write only the pixels that change.
bool XShow::drawIntoWindow() {
  QBackingStore* store = backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!busy() || !device || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  const QPoint at = mapTo(window(), QPoint(0, 0));
  const bool fits = (image->format() == QImage::Format_RGB32 ||
                     image->format() == QImage::Format_ARGB32_Premultiplied) &&
                    image->devicePixelRatio() == 1.0 && at.x() == 0 && image->width() == width() &&
                    image->bytesPerLine() == qsizetype(width()) * 4 && at.y() >= 0 &&
                    at.y() + height() <= image->height();
  if (!fits) return false;
  auto* pixels = reinterpret_cast<uint32_t*>(image->bits() + qsizetype(at.y()) * image->bytesPerLine());
  // A translucent window's buffer is cleared before each paint, so it keeps nothing.
  const QWindow* handle = window()->windowHandle();
  const bool kept = painting_ == Painting::InWindow && handle && !handle->format().hasAlpha();
  transition_->renderInto(from_, target_, shownProgress_, pixels, kept);
  painting_ = Painting::InWindow;
  ++framesDrawnInPlace_;
  return true;
}

double XShow::frameIntervalMs() const {
  const QScreen* display = screen();
  const double hz = display ? display->refreshRate() : 0.0;
  if (!(hz >= 20.0 && hz <= 250.0)) return kDefaultFrameMs;
  return 1000.0 / hz;
}

void XShow::paintEvent(QPaintEvent* event) {
  const QRect dirty = event->rect();
  if (shownBehind() && drawIntoWindow()) return;
  // Painted over below: the window no longer holds what the transition drew there.
  if (painting_ == Painting::InWindow) painting_ = Painting::Due;
  if (painting_ == Painting::InShownAndWindow) painting_ = Painting::InShown;
  syncShown();
  QPainter painter(this);
  if (shown_.width != width() || shown_.height != height()) {
    painter.fillRect(dirty, Qt::black);
    return;
  }
  const QImage image(reinterpret_cast<const uchar*>(shown_.pixels.data()), shown_.width,
                     shown_.height, qsizetype(shown_.width) * 4, QImage::Format_RGB32);
  painter.drawImage(dirty, image, dirty);
  if (captionRect().intersects(dirty)) caption_.paint(painter, pictureOnScreen(), height());
}

QRect XShow::captionRect() {
  if (busy() || !onScreen_ || !onScreen_->picture || onScreen_->picture->frame.empty() ||
      shown_.width != width() || shown_.height != height())
    return {};
  return caption_.rect(pictureOnScreen(), height());
}

// The picture's rectangle in the frame on screen, as composeScene placed
// it; in pan and zoom the drifting picture fills the control, and its
// caption stays put while the view moves.
QRect XShow::pictureOnScreen() const {
  if (onScreen_->panZoom) return rect();
  const Image& frame = onScreen_->picture->frame;
  const PicturePlacement at = PlacePicture(frame.width, frame.height, onScreen_->fit, width(), height());
  return QRect(QPoint(at.x0, at.y0), QPoint(at.x1 - 1, at.y1 - 1)) & rect();
}

// The maps effects share per size are built now, off the UI thread, so no
// transition's first frame builds them.
void XShow::resizeEvent(QResizeEvent*) {
  if (width() > 0 && height() > 0)
    QThreadPool::globalInstance()->start([w = width(), h = height()] { PrepareTransitionMaps(w, h); });
  transition_.reset();
  painting_ = Painting::Still;
  if (!onScreen_) return;
  timer_->setEnabled(false);
  if (width() > 0 && height() > 0) {
    composeShown(shown_);
    runDrift();
  } else {
    shown_ = Image();
  }
  update();
}

void XShow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  emit keyPressed(virtualKeyCode(*event), shiftState(event->modifiers()));
}

void XShow::mousePressEvent(QMouseEvent* event) {
  leftPressed_ = event->button() == Qt::LeftButton;
  const QPoint at = event->position().toPoint();
  emit mouseButton(buttonCode(event->button()), shiftState(event->modifiers()), at.x(), at.y());
}

void XShow::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = leftPressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  leftPressed_ = false;
  if (click) emit clicked();
}

void XShow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit mouseMoved(buttonCode(event->buttons()), shiftState(event->modifiers()), at.x(), at.y());
}

void XShow::mouseDoubleClickEvent(QMouseEvent*) {
  leftPressed_ = false;
  emit doubleClicked();
}

}  // namespace qv::xshow
