// The application's filter that shows widgets' tool tips as plain text.
#include "controls/plain_tooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace qv::controls {
namespace {

// Takes the tool tip request of a widget that has a tip of its own and shows
// the tip itself; a widget without one is left to Qt (its parent's tip, an
// item view's entry).
class PlainToolTipFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString tip = widget->toolTip();
    if (tip.isEmpty()) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainToolTip(tip), widget, QRect(),
                       widget->toolTipDuration());
    return true;
  }
};

}  // namespace

QString PlainToolTip(const QString& text) {
  return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void ShowToolTipsAsPlainText() {
  static QPointer<PlainToolTipFilter> filter;
  if (filter || !qApp) return;
  filter = new PlainToolTipFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace qv::controls
