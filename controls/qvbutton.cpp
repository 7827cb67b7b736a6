// QVButton: painting, layout, hover, press and keyboard handling.
#include "controls/qvbutton.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <array>

#include "controls/designed_font.h"
#include "controls/input_codes.h"
#include "controls/qvbutton_edges.h"
#include "controls/window_drag.h"

namespace qv::controls {
namespace {

// The WindowPanel kind places its picture at (5,5), drawn 16x16 whatever the pixmap's own size,
// and starts its caption at x 25 on the same top line; other kinds centre both instead.
constexpr int kIconPlace = 5, kIconSize = 16, kTitleCaptionX = 25;

// MousePointer numbers 0-15 as cursor shapes (0: the container's cursor).
constexpr std::array<Qt::CursorShape, 16> kPointers{
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
// MousePointer 99 uses MouseIcon as the cursor. It falls through to unsetCursor in applyCursor,
// since 99 is past the table, when no icon is set.
constexpr int kCustomPointer = 99;

}  // namespace

QVButton::QVButton(QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      surface_(width(), height()),
      hoverTimer_(clock.createTimer()),
      tooltipTimer_(clock.createTimer()),
      tooltip_(clock),
      beginColor_(systemColor(sys::kScrollBar)),
      endColor_(systemColor(sys::kButtonFace)),
      textColor_(systemColor(sys::kButtonShadow)),
      textColorHover_(systemColor(sys::kButtonText)),
      captionColor_(textColor_) {
  setMinimumSize(kMinimumSize, kMinimumSize);
  setMouseTracking(true);
  // Runs with the default kind (push button), so the control takes focus until setTipo says
  // otherwise.
  takeFocusByKind();
  setAttribute(Qt::WA_OpaquePaintEvent);
  captionFont_ = DesignedFont({.bold = true});
  alike_ = ColorsAlike(beginColor_, endColor_);
  applyCursor();

  hoverTimer_->setInterval(kHoverPollMs);
  hoverTimer_->onTimeout([this] { pollHover(); });
  tooltipTimer_->setInterval(kTooltipDelayMs);
  tooltipTimer_->onTimeout([this] { createBalloon(); });
  // Started once here. createBalloon switches it off, so the balloon is tried a single time,
  // kTooltipDelayMs after construction, with whatever text is set by then.
  tooltipTimer_->setEnabled(true);
}

QVButton::~QVButton() = default;

// --- properties ---------------------------------------------------------

void QVButton::setBeginColor(Color c) {
  beginColor_ = c;
  // alike_ picks between two ways of swapping in InterCambiar and feeds painting, so it is
  // recomputed before the repaint.
  colorsChanged();
}

void QVButton::setEndColor(Color c) {
  endColor_ = c;
  colorsChanged();
}

void QVButton::colorsChanged() {
  alike_ = ColorsAlike(beginColor_, endColor_);
  repaintAll();
}

void QVButton::setGradDirection(int direction) {
  gradDirection_ = direction;
  repaintAll();
}

void QVButton::setColorPrimerLinea(int choice) {
  colorPrimerLinea_ = choice;
  repaintAll();
}

void QVButton::setCaption(const QString& caption) {
  caption_ = caption;
  layoutCaption();
}

// The picture is laid out before the caption because a caption under a picture takes its y from
// pictureRect_.
void QVButton::setTipo(int kind) {
  tipo_ = kind;
  takeFocusByKind();
  layoutPicture();
  layoutCaption();
  repaintAll();
}

// A new edge is drawn over the current image; the background is repainted
// first only when asked (ForceRedraw), for no edge, and for the flat kind.
void QVButton::setCtrlEffect(int style) {
  // Unknown styles are ignored and leave the current edge and image as they are.
  if (!edge::isValid(style)) return;
  ctrlEffect_ = style;
  if (forceRedraw_ || style == edge::kNone || tipo_ == tipo::kFlatPanel) repaintBackground();
  paintEdge();
}

void QVButton::setCtrlEffectHover(int style) {
  if (edge::isValid(style)) ctrlEffectHover_ = style;
}

void QVButton::setValue(bool value) {
  value_ = value;
  // On gives the etched edge, off the double edge; endHover restores the same pair for a toggle
  // button.
  setCtrlEffect(value ? edge::kEtched : edge::kDouble);
}

void QVButton::setText_Color(Color c) {
  textColor_ = c;
  setCaptionColor(c);
}

void QVButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  layoutPicture();
  layoutCaption();
}

void QVButton::setFontName(const QString& name) {
  captionFont_.setFamily(name);
  // Only the size changes; the caption keeps its top-left corner until the next layoutCaption
  // (caption, kind, picture or size change) centres it again.
  captionRect_.setSize(captionSize());
  update();
}

void QVButton::setFontBold(bool bold) {
  captionFont_.setBold(bold);
  captionRect_.setSize(captionSize());
  update();
}

void QVButton::setFontSize(float points) {
  // A size of zero or below is ignored, yet the caption rect is still remeasured.
  if (points > 0) captionFont_.setPointSizeF(points);
  captionRect_.setSize(captionSize());
  update();
}

void QVButton::setMousePointer(int pointer) {
  mousePointer_ = pointer;
  applyCursor();
}

void QVButton::setMouseIcon(const QPixmap& icon) {
  mouseIcon_ = icon;
  applyCursor();
}

void QVButton::applyCursor() {
  // Pointer 99 with an icon gives the custom cursor, 1 to 15 give table shapes, and 0, negatives,
  // 16 and up, or 99 without an icon, inherit the container's cursor.
  if (mousePointer_ == kCustomPointer && !mouseIcon_.isNull())
    setCursor(QCursor(mouseIcon_));
  else if (mousePointer_ > 0 && mousePointer_ < static_cast<int>(kPointers.size()))
    setCursor(kPointers[mousePointer_]);
  else
    unsetCursor();
}

void QVButton::setToolTipText(const QString& text) {
  toolTipText_ = text;
  tooltip_.setTipText(text);
}

void QVButton::createBalloon() {
  // Disabled first so the balloon is attempted only once; with empty text nothing is shown and no
  // later retry happens.
  tooltipTimer_->setEnabled(false);
  if (toolTipText_.isEmpty()) return;
  tooltip_.setParentControl(this);
  tooltip_.setTipText(toolTipText_);
  tooltip_.Create();
}

// --- methods ------------------------------------------------------------

bool QVButton::MoverForma(QWidget* window) {
  if (!window) return false;
  // A widget still holding the mouse grab lets go first, so the drag started next gets the mouse.
  // The drag moves the top-level window holding `window`.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  DragWindowFromPress(window->window());
  return true;
}

void QVButton::DegradarRGB(Color color1, Color color2, int direccion) {
  setBeginColor(color1);
  setEndColor(color2);
  setGradDirection(direccion);
}

void QVButton::InterCambiar() {
  // Ignored while creating. Alike colours swap ColorPrimerLinea instead (1 becomes 2, any other
  // value becomes 1); otherwise the two colours trade places, with each setter repainting.
  if (creating_) return;
  if (alike_) {
    setColorPrimerLinea(colorPrimerLinea_ == 1 ? 2 : 1);
    return;
  }
  const Color begin = beginColor_, end = endColor_;
  setBeginColor(end);
  setEndColor(begin);
}

void QVButton::GradObj(Color color1, Color color2, int direccion, int inicio, int largo) {
  // syncSize first, so the drawing lands on a surface the size of the control.
  syncSize();
  surface_.GradObj(color1, color2, direccion, inicio, largo);
  update();
}

bool QVButton::SaveGradient(const QString& gradPath) {
  syncSize();
  return surface_.SaveGradient(gradPath);
}

const QImage& QVButton::surfaceImage() {
  syncSize();
  return surface_.image();
}

// --- painting -----------------------------------------------------------

void QVButton::repaintBackground() {
  // While creating, painting is skipped; finishCreating or the first resize paints once with every
  // property in place.
  if (creating_) return;
  PaintBackground(surface_, tipo_, beginColor_, endColor_, gradDirection_, colorPrimerLinea_, alike_);
  update();
}

void QVButton::repaintAll() {
  repaintBackground();
  paintEdge();
}

void QVButton::paintEdge() {
  if (creating_) return;
  // The edge's colours derive from the current gradient ends, kind and ColorPrimerLinea, so a
  // colour change needs the edge redrawn too.
  drawEdge(surface_.image(), ctrlEffect_, gradientEnds(beginColor_, endColor_, tipo_, colorPrimerLinea_),
           colorPrimerLinea_);
  update();
}

void QVButton::paintEvent(QPaintEvent*) {
  // Painting never shows a surface of the wrong size, even when no resize event came first.
  syncSize();
  QPainter p(this);
  p.drawImage(0, 0, surface_.image());
  if (pictureShown_) p.drawPixmap(pictureRect_, picture_);
  if (!caption_.isEmpty()) {
    p.setFont(captionFont_);
    p.setPen(toQColor(captionColor_));
    p.drawText(captionRect_, Qt::AlignLeft | Qt::AlignTop, caption_);
  }
  if (hasFocus()) paintFocusMark(p);
}

// A dotted rectangle inside the edge, in the caption's colour.
void QVButton::paintFocusMark(QPainter& p) const {
  QPen dots(toQColor(captionColor_), 1, Qt::DotLine);
  p.setPen(dots);
  p.setBrush(Qt::NoBrush);
  // The extra -1 on right and bottom allows for a one-pixel pen, which strokes one pixel past a
  // QRect's right and bottom, so the mark sits 3 pixels in from every side.
  p.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
}

void QVButton::focusInEvent(QFocusEvent* event) {
  // Repaints so the focus mark appears; focusOutEvent likewise removes it.
  update();
  QWidget::focusInEvent(event);
}

void QVButton::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

// Buttons take the focus by Tab and by click; panels never.
void QVButton::takeFocusByKind() { setFocusPolicy(isPushKind() ? Qt::StrongFocus : Qt::NoFocus); }

// --- size and layout ----------------------------------------------------

void QVButton::resizeEvent(QResizeEvent*) { onResize(); }

// A size seen before the resize event arrives (a hidden control) is handled
// at once, so the surface always matches the control.
void QVButton::syncSize() {
  if (surface_.width() != width() || surface_.height() != height()) onResize();
}

void QVButton::onResize() {
  surface_.resize(width(), height());
  layoutPicture();
  layoutCaption();
  // The first resize also ends the creating state, so a control never given a definition still
  // paints.
  creating_ = false;
  repaintAll();
}

void QVButton::finishCreating() {
  creating_ = false;
  alike_ = ColorsAlike(beginColor_, endColor_);
  // Resizes the surface directly rather than through onResize, which would paint an extra time
  // before the final repaintAll.
  if (surface_.width() != width() || surface_.height() != height()) surface_.resize(width(), height());
  layoutPicture();
  layoutCaption();
  repaintAll();
}

void QVButton::layoutPicture() {
  pictureShown_ = !picture_.isNull();
  if (!pictureShown_) return;
  if (tipo_ == tipo::kWindowPanel) {
    pictureRect_ = QRect(kIconPlace, kIconPlace, kIconSize, kIconSize);
  } else {
    const QSize s = picture_.deviceIndependentSize().toSize();
    int y = (height() - s.height()) / 2;
    // The picture rises by half the caption's height so both sit centred together. Example: height
    // 60, picture 32, caption 14 gives picture y 7 and caption y 40.
    if (!caption_.isEmpty()) y -= captionSize().height() / 2;
    pictureRect_ = QRect(QPoint((width() - s.width()) / 2, y), s);
  }
  update();
}

void QVButton::layoutCaption() {
  // Repaints before the early return, so clearing the caption also removes its text from the
  // screen.
  update();
  if (caption_.isEmpty()) return;
  const QSize s = captionSize();
  if (tipo_ == tipo::kWindowPanel) {
    captionRect_ = QRect(QPoint(kTitleCaptionX, kIconPlace), s);
    // A window panel's title is always black, whatever Text_Color and hover say.
    captionColor_ = 0;  // black
    return;
  }
  const int y = pictureShown_ ? pictureRect_.y() + pictureRect_.height() + 1 : (height() - s.height()) / 2;
  captionRect_ = QRect(QPoint((width() - s.width()) / 2, y), s);
  captionColor_ = hovering_ ? textColorHover_ : textColor_;
}

// Flags 0 keep line breaks, so a caption with several lines measures taller.
QSize QVButton::captionSize() const { return QFontMetrics(captionFont_).size(0, caption_); }

void QVButton::setCaptionColor(Color c) {
  captionColor_ = c;
  update();
}

// --- mouse and keyboard -------------------------------------------------

void QVButton::mouseMoveEvent(QMouseEvent* event) {
  // Only the first move of a hover reaches beginHover, so MouseMove fires once per hover, not on
  // every move.
  if (!hovering_ && !creating_) beginHover(event);
}

void QVButton::beginHover(QMouseEvent* event) {
  // Handlers of MouseEnter and MouseMove may delete the button; `alive` turns null then, and
  // nothing more touches the object.
  QPointer<QVButton> alive(this);
  if (!hoverTimer_->enabled()) {
    // Every kind except Panel and WindowPanel shows the hover text colour; FlatPanel does too.
    if (tipo_ != tipo::kPanel && tipo_ != tipo::kWindowPanel) setCaptionColor(textColorHover_);
    emit MouseEnter();
    if (!alive) return;
    hoverTimer_->setEnabled(true);
  }
  const QPointF pos = event->position();
  emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                 static_cast<float>(qRound(pos.x())), static_cast<float>(qRound(pos.y())));
  if (!alive) return;
  hovering_ = true;
  if (isPushKind()) {
    // The background is repainted first so the hover edge is not drawn over the old one; the old
    // edge is kept for endHover.
    repaintBackground();
    savedEffect_ = ctrlEffect_;
    setCtrlEffect(ctrlEffectHover_);
  }
}

// The cursor counts as over the control only when no other widget (a child
// lying on it, another window) is between them.
void QVButton::pollHover() {
  // While creating, the hover is kept even when the cursor is elsewhere.
  if (creating_ || QApplication::widgetAt(QCursor::pos()) == this) return;
  endHover();
}

void QVButton::endHover() {
  hoverTimer_->setEnabled(false);
  if (tipo_ != tipo::kWindowPanel) setCaptionColor(textColor_);
  hovering_ = false;
  // A toggle button takes its edge from Value, which Press may have flipped; push buttons get back
  // the edge saved in beginHover.
  if (tipo_ == tipo::kToggleButton)
    setCtrlEffect(value_ ? edge::kEtched : edge::kDouble);
  else if (isPushKind())
    setCtrlEffect(savedEffect_);
  emit MouseExit();
}

void QVButton::mousePressEvent(QMouseEvent* event) {
  // Each press and release swaps the look. A double click gives press, release, double click and
  // release: four swaps, ending with the starting look.
  if (isPushKind()) InterCambiar();
  const QPointF pos = event->position();
  emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
                 static_cast<float>(qRound(pos.x())), static_cast<float>(qRound(pos.y())));
}

void QVButton::mouseReleaseEvent(QMouseEvent* event) {
  QPointer<QVButton> alive(this);
  if (isPushKind()) InterCambiar();
  const QPointF pos = event->position();
  emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()),
               static_cast<float>(qRound(pos.x())), static_cast<float>(qRound(pos.y())));
  if (!alive) return;
  const bool afterDoubleClick = releaseEndsDoubleClick_;
  releaseEndsDoubleClick_ = false;
  // Only a left release inside the control presses it. The release that ends a double click gives
  // DblClick alone, not a second Click.
  if (afterDoubleClick || event->button() != Qt::LeftButton || !rect().contains(pos.toPoint())) return;
  Press();
}

void QVButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // Other buttons' double clicks count as plain presses.
  if (event->button() != Qt::LeftButton) return mousePressEvent(event);
  if (isPushKind()) InterCambiar();
  releaseEndsDoubleClick_ = true;
  emit DblClick();
}

void QVButton::Press() {
  if (!isEnabled()) return;
  if (tipo_ == tipo::kToggleButton) value_ = !value_;  // the edge follows when the hover ends
  emit Click();
}

// Every character key is reported; then Space and Enter press a button,
// and Escape goes on to the window (its Cancel button). A handler that
// zeroes the key, or closes the window, has used it.
void QVButton::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // A panel never has the focus: keys its controls pass on go on up.
  if (!isPushKind() || text.isEmpty() || text.at(0).unicode() > 0x7FFF) return QWidget::keyPressEvent(event);
  QPointer<QVButton> alive(this);
  // Passed by reference: a KeyPress handler may change it or set it to 0 to consume the key.
  qint16 keyAscii = static_cast<qint16>(text.at(0).unicode());
  emit KeyPress(keyAscii);
  if (!alive || !isVisible() || keyAscii == 0) return;
  const int key = event->key();
  // Ignored, so the window's Escape handling (its Cancel button) gets it.
  if (key == Qt::Key_Escape) return event->ignore();
  const bool presses = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  // A held key presses once, not on each auto-repeat.
  if (presses && !event->isAutoRepeat()) Press();
}

}  // namespace qv::controls
