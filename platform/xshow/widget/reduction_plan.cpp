// The reduction of a picture by its fit.
#include "platform/xshow/widget/reduction_plan.h"

#include <QPoint>

namespace qv::xshow {

Reduction PlanReduction(QSize own, QSize target, Fit fit) {
  if (target.isEmpty() || own.isEmpty()) return {};
  const QSize bounded = own.boundedTo(target);
  if (bounded == own) return {};  // no larger than the control: keep every pixel
  switch (fit) {
    case Fit::Stretch:
      return {bounded, {}};
    case Fit::Proportional:
      return {own.scaled(target, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)), {}};
    case Fit::Cover: {
      // Scaled down only: a picture that does not cover the control keeps its pixels.
      const QSize covering = own.scaled(target, Qt::KeepAspectRatioByExpanding);
      if (covering.width() >= own.width()) return {};
      return {covering, {}};
    }
    case Fit::OwnSize:
      return {{}, QRect(QPoint((own.width() - bounded.width()) / 2,
                               (own.height() - bounded.height()) / 2),
                        bounded)};
  }
  return {};
}

}  // namespace qv::xshow
