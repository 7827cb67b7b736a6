// The style the programs' windows are drawn in: the desktop's own (Fusion
// where there is no desktop), except for the keyboard focus, which it marks
// with a dotted rectangle in black or white, whichever stands out, as the
// QVButton buttons mark theirs. The style's own mark (a pale outline) was
// hard to see on lists, tabs, check boxes and options. As with the style's
// own, the mark shows once the keyboard has moved the focus in a window.
// A list marks its current entry, or its frame while it has none (an empty
// list).
#pragma once

#include <QProxyStyle>

namespace qv::controls {

class FocusMarkStyle : public QProxyStyle {
 public:
  FocusMarkStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  // A tab's label: the base style draws its focus without asking this one.
  // A list without a current entry marks its frame instead of an entry.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace qv::controls
