// Balloon tooltip attached to one window: a drawn popup with a pointer, a bold
// title line with its icon and the tip text, shown while the mouse rests on
// the owner's client rectangle as it was when the tip was created.
//
// Tooltip states:
//   no window --Create() [owner set]--> window --Create()--> new window
//   window --~Tooltip() / owner destroyed--> no window
// Balloon states:
//   hidden --mouse rests on the tool rectangle (restTimer_ fires: popUp())--> shown
//   shown --mouse leaves the rectangle, a button goes down (eventFilter: dismiss())--> hidden
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "controls/system_colors.h"
#include "platform/clock/timer.h"

namespace qv::controls {

// The popup window of one tool. Its setters are the messages a tip window
// takes; each one changes the look at once.
class Balloon : public QWidget {
  Q_OBJECT
 public:
  // Icons beside the title.
  enum Icon { kNoIcon = 0, kInfo = 1, kWarning = 2, kError = 3 };

  Balloon(QWidget* owner, bool balloonShape, bool centered, clock::Clock& clock);
  ~Balloon() override;

  void addTool(const QRect& toolRect, const QString& text);
  void updateTipText(const QString& text);
  void setTitle(int icon, const QString& title);
  void setTextColor(const QColor& c);
  void setBackColor(const QColor& c);

  QRect toolRect() const { return toolRect_; }
  QString title() const { return title_; }
  int icon() const { return icon_; }
  QStringList lines() const { return lines_; }
  QColor textColor() const { return textColor_; }
  QColor backColor() const { return backColor_; }

  // The delay from the mouse coming to rest to the tip showing.
  static constexpr int kInitialDelayMs = 500;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void popUp();
  void dismiss();
  void relayout();
  QPoint anchor() const;
  QPainterPath outline(qreal inset) const;

  QWidget* owner_;
  bool balloonShape_;
  bool centered_;
  std::unique_ptr<clock::Timer> restTimer_;
  QRect toolRect_;
  QPainterPath shape_;
  QPoint lastCursor_;
  QStringList lines_;
  QString title_;
  int icon_ = kNoIcon;
  QColor textColor_;
  QColor backColor_;
  bool pointerUp_ = true;  // the pointer sits on the top edge (tip below the anchor)
};

class Tooltip {
 public:
  explicit Tooltip(clock::Clock& clock = clock::systemClock());
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  // (Re)creates the tip window from the current properties; answers 0.
  int Create();

  int Style() const { return style_; }
  void setStyle(int style) { style_ = style; }
  bool Centered() const { return centered_; }
  void setCentered(bool centered) { centered_ = centered; }
  QWidget* ParentControl() const { return parent_; }
  void setParentControl(QWidget* parent) { parent_ = parent; }
  int Icon() const { return icon_; }
  void setIcon(int icon);
  Color ForeColor() const { return foreColor_; }
  void setForeColor(Color c);
  Color BackColor() const { return backColor_; }
  void setBackColor(Color c);
  QString Title() const { return title_; }
  void setTitle(const QString& title);
  // "\n" (backslash, n) in the text becomes a line break (CR LF).
  QString TipText() const { return tipText_; }
  void setTipText(const QString& text);

  // The tip window, null while none exists.
  Balloon* window() const { return window_; }

 private:
  void sendTitle();
  void sendColors();

  clock::Clock& clock_;
  QPointer<Balloon> window_;
  int style_ = 1;
  bool centered_ = false;
  QPointer<QWidget> parent_;
  int icon_ = Balloon::kInfo;
  Color foreColor_ = 0x5A0000;
  Color backColor_ = 0xFFFFFF;
  QString title_ = QStringLiteral("Quorvane Screen Saver");
  QString tipText_;
};

}  // namespace qv::controls
