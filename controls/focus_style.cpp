// The focus mark of the programs' style.
#include "controls/focus_style.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>

namespace qv::controls {

// A null base makes the proxy wrap the default style.
FocusMarkStyle::FocusMarkStyle() : QProxyStyle(nullptr) {}

namespace {

// In pixels, on every side.
constexpr int kTabInset = 3;  // of a tab's mark from the tab's edge

// A focused list with no current entry: nothing else would show its focus.
bool isEntrylessList(const QWidget* widget) {
  const auto* view = qobject_cast<const QAbstractItemView*>(widget);
  // For example, an empty list, or one whose current index is unset.
  return view && view->hasFocus() && !view->currentIndex().isValid();
}

}  // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  // Other primitives are drawn by the base style unchanged.
  if (element != PE_FrameFocusRect) return QProxyStyle::drawPrimitive(element, option, painter, widget);
  // The mark appears only once focus has moved by keyboard; focus given by mouse draws nothing.
  if (!(option->state & State_KeyboardFocusChange)) return;
  // The focus option's own background colour, when valid, overrides the palette's Window colour.
  QColor behind = option->palette.color(QPalette::Window);
  if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option); focus && focus->backgroundColor.isValid())
    behind = focus->backgroundColor;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  // A dark background gets white dots and a light one black; navy (0,0,128) has a gray of 20, so
  // its mark is white.
  painter->setPen(QPen(qGray(behind.rgb()) < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
  painter->setBrush(Qt::NoBrush);
  // Shrinking by one keeps the one-pixel pen inside the rectangle.
  painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (element == CE_ShapedFrame) {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!isEntrylessList(widget)) return;
    // On the frame's line: the list's viewport covers everything inside it.
    QStyleOptionFocusRect mark;
    // Copies the base part (rect, state, palette) into the focus option; the state must carry
    // State_KeyboardFocusChange, or drawPrimitive draws nothing.
    mark.QStyleOption::operator=(*option);
    return drawPrimitive(PE_FrameFocusRect, &mark, painter, widget);
  }
  // Other elements, and tabs without focus, are drawn by the base style.
  if (element != CE_TabBarTabLabel || !(option->state & State_HasFocus))
    return QProxyStyle::drawControl(element, option, painter, widget);
  const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
  if (!tab) return QProxyStyle::drawControl(element, option, painter, widget);
  QStyleOptionTab label(*tab);
  // With HasFocus cleared, the base style draws the label without its own focus mark; the dotted
  // mark is then drawn inset 3 pixels.
  label.state &= ~State_HasFocus;
  QProxyStyle::drawControl(element, &label, painter, widget);
  QStyleOptionFocusRect mark;
  mark.QStyleOption::operator=(*option);
  mark.rect = option->rect.adjusted(kTabInset, kTabInset, -kTabInset, -kTabInset);
  drawPrimitive(PE_FrameFocusRect, &mark, painter, widget);
}

}  // namespace qv::controls
