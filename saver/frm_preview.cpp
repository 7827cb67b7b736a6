// The preview window and its embedding into a window of another program.
#include "saver/saver_process.h"
#include "saver/frm_preview.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWindow>

#include "controls/product_info.h"
#include "platform/clock/timer.h"
#include "saver/x11_window.h"

namespace qv::saver {
namespace {

// The parent is asked twice a second whether it still exists.
constexpr int kParentPollMs = 500;

// The label spans the parent's width minus a margin of x on each side: with x = 8 on the 153-pixel
// preview it is 137 pixels wide and 16 high.
QLabel* MakeCaption(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  // Arial where it exists; a narrow sans where it does not, so the caption
  // fits the 153-pixel preview.
  QFont font;
  // The families are tried in the order listed.
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans Narrow"),
                    QStringLiteral("DejaVu Sans Condensed")});
  font.setPointSizeF(8.25);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 192); background: transparent;"));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(x, y, parent->width() - 2 * x, 16);
  return label;
}

}  // namespace

FrmPreview::FrmPreview(const QString& installFolder, const QString& saverTitle) {
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // This is only the starting size; RunPreview then stretches the window over the parent's client
  // area.
  resize(153, 113);
  setStyleSheet(QStringLiteral("background: black;"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  // Only the last blank-separated word of the title goes into the caption; a title with no blank
  // is used whole.
  MakeCaption(this, QStringLiteral("Quorvane Scr. Saver %1").arg(saverTitle.section(QLatin1Char(' '), -1)), 8, 2);
  auto* icono = new QLabel(this);
  icono->setGeometry(26, 18, 95, 77);
  icono->setToolTip(saverTitle);
  // The logo is scaled to fit 95 by 77 pixels with its aspect kept, and centred in its label.
  icono->setPixmap(QPixmap(InstallFile(installFolder, QLatin1String(kProductLogoFile)))
                       .scaled(95, 77, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  icono->setAlignment(Qt::AlignCenter);
  MakeCaption(this, QLatin1String(kProductWebAddress), 5, 96);
}

bool RunPreview(uint64_t parent, const QString& installFolder, const QString& saverTitle) {
  // No size means the parent cannot be read, so the mode ends before any window is made.
  const std::optional<QSize> client = ForeignWindowSize(parent);
  if (!client) return false;
  QWindow* host = QWindow::fromWinId(WId(parent));
  if (!host) return false;

  FrmPreview preview(installFolder, saverTitle);
  // winId creates the native window, so windowHandle is not null when the reparenting happens.
  preview.winId();
  preview.windowHandle()->setParent(host);
  preview.setGeometry(0, 0, client->width(), client->height());
  preview.show();

  auto watch = clock::systemClock().createTimer();
  // Once the parent is gone, the event loop is left with 0: exec returns, the preview and the
  // timer are destroyed, and the function answers true.
  watch->onTimeout([parent] {
    if (!ForeignWindowSize(parent)) QCoreApplication::exit(0);
  });
  watch->setInterval(kParentPollMs);
  watch->setEnabled(true);
  QApplication::exec();
  return true;
}

}  // namespace qv::saver
