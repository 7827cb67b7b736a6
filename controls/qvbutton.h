// QVButton: the gradient button and panel control every window is built of.
// It paints its background with the gradient engine into a cached surface
// (repainted only when a property or the size changes), draws one of seven
// edges, lays out an optional picture and a caption, reacts to hover and
// press, and shows its tool-tip text in a balloon 3 seconds after creation.
// A button (not a panel) takes the keyboard focus, shows it with a dotted
// mark inside its edge, and is pressed by Space and Enter.
//
// States:
//   creating --applyDefinition() / first resize (onResize())--> ready
//   ready --mouse move over the control (mouseMoveEvent: beginHover())--> hovering
//   hovering --50 ms poll finds the cursor elsewhere (pollHover: endHover())--> ready
#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

class QPainter;

#include "controls/gradient_surface.h"
#include "controls/qvbutton_definition.h"
#include "controls/tooltip.h"
#include "platform/clock/timer.h"

namespace qv::controls {

// Kinds of the control.
namespace tipo {
constexpr int kPushButton = 1, kToggleButton = 2, kPanel = 3, kFlatPanel = 4, kWindowPanel = 5;
}  // namespace tipo

class QVButton : public QWidget {
  Q_OBJECT
 public:
  explicit QVButton(QWidget* parent = nullptr, clock::Clock& clock = clock::systemClock());
  ~QVButton() override;

  // Sets every property from the definition, or to its value when absent,
  // then leaves the creating state and paints.
  void applyDefinition(const QVButtonDefinition& definition);

  Color BeginColor() const { return beginColor_; }
  void setBeginColor(Color c);
  Color EndColor() const { return endColor_; }
  void setEndColor(Color c);
  int GradDirection() const { return gradDirection_; }
  void setGradDirection(int direction);
  int ColorPrimerLinea() const { return colorPrimerLinea_; }
  void setColorPrimerLinea(int choice);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  int Tipo() const { return tipo_; }
  void setTipo(int kind);
  int CtrlEffect() const { return ctrlEffect_; }
  void setCtrlEffect(int style);
  int CtrlEffectHover() const { return ctrlEffectHover_; }
  void setCtrlEffectHover(int style);
  bool Value() const { return value_; }
  void setValue(bool value);
  bool ForceRedraw() const { return forceRedraw_; }
  void setForceRedraw(bool on) { forceRedraw_ = on; }
  Color Text_Color() const { return textColor_; }
  void setText_Color(Color c);
  Color Text_ColorHover() const { return textColorHover_; }
  void setText_ColorHover(Color c) { textColorHover_ = c; }
  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  QString FontName() const { return captionFont_.family(); }
  void setFontName(const QString& name);
  bool FontBold() const { return captionFont_.bold(); }
  void setFontBold(bool bold);
  float FontSize() const { return static_cast<float>(captionFont_.pointSizeF()); }
  void setFontSize(float points);
  int MousePointer() const { return mousePointer_; }
  void setMousePointer(int pointer);
  QPixmap MouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const QPixmap& icon);
  QString ToolTipText() const { return toolTipText_; }
  void setToolTipText(const QString& text);

  // Lets the user drag `window` by this control; call it while the left
  // button is down. The window moves once the mouse does (see
  // DragWindowFromPress). False only without a window.
  bool MoverForma(QWidget* window);
  // What a click does: a toggle button flips its Value, then Click. Space
  // and Enter on the focused button, and a window's Enter and Escape keys
  // (its Default and Cancel buttons), press it too. Nothing when disabled.
  void Press();
  // Sets BeginColor, EndColor and GradDirection in that order.
  void DegradarRGB(Color color1, Color color2, int direccion);
  // Swaps the look: the lightened end when the colours are alike, else the colours.
  void InterCambiar();
  void GradObj(Color color1, Color color2, int direccion, int inicio, int largo);
  bool SaveGradient(const QString& gradPath);

  // What the control shows, for its hosts and tests.
  const QImage& surfaceImage();
  bool pictureVisible() const { return pictureShown_; }
  QRect pictureRect() const { return pictureRect_; }
  QRect captionRect() const { return captionRect_; }
  Color captionColor() const { return captionColor_; }
  bool isHovering() const { return hovering_; }
  bool isCreating() const { return creating_; }
  const Tooltip& balloon() const { return tooltip_; }

  static constexpr int kMinimumSize = 8;
  static constexpr int kFocusInset = 3;  // the focus mark's distance from the edge
  static constexpr int kHoverPollMs = 50;
  static constexpr int kTooltipDelayMs = 3000;

 signals:
  void Click();
  void MouseEnter();
  void MouseExit();
  void KeyPress(qint16& keyAscii);
  void MouseMove(qint16 button, qint16 shift, float x, float y);
  void DblClick();
  void MouseDown(qint16 button, qint16 shift, float x, float y);
  void MouseUp(qint16 button, qint16 shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void takeFocusByKind();
  void paintFocusMark(QPainter& p) const;
  bool isPushKind() const { return tipo_ >= 0 && tipo_ <= tipo::kToggleButton; }
  void onResize();
  void syncSize();
  void finishCreating();
  void colorsChanged();
  void repaintAll();
  void repaintBackground();
  void paintEdge();
  void layoutPicture();
  void layoutCaption();
  QSize captionSize() const;
  void setCaptionColor(Color c);
  void applyCursor();
  void beginHover(QMouseEvent* event);
  void pollHover();
  void endHover();
  void createBalloon();

  GradientSurface surface_;
  std::unique_ptr<clock::Timer> hoverTimer_;    // tmrMouseEnter
  std::unique_ptr<clock::Timer> tooltipTimer_;  // Timer1
  Tooltip tooltip_;

  bool creating_ = true;
  bool alike_ = false;
  bool hovering_ = false;
  int savedEffect_ = 0;
  bool releaseEndsDoubleClick_ = false;

  Color beginColor_;
  Color endColor_;
  int gradDirection_ = direction::kVertical;
  int colorPrimerLinea_ = 1;
  QString caption_;
  int tipo_ = tipo::kPushButton;
  int ctrlEffect_ = 6;
  int ctrlEffectHover_ = 1;
  bool value_ = false;
  bool forceRedraw_ = false;
  Color textColor_;
  Color textColorHover_;
  QPixmap picture_;
  QFont captionFont_;
  int mousePointer_ = 1;
  QPixmap mouseIcon_;
  QString toolTipText_;

  bool pictureShown_ = false;
  QRect pictureRect_;
  QRect captionRect_;
  Color captionColor_;
};

}  // namespace qv::controls
