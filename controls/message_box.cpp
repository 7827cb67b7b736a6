// The message box's layout, its size within the screen and its answer.
#include "controls/message_box.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv::controls {
namespace {

// Width limits of the text in pixels; the upper one also caps the half-screen width.
constexpr int kMinTextWidth = 240;
constexpr int kMaxTextWidth = 500;
// Room kept for the window's title bar and frame, which the box cannot measure.
constexpr int kWindowFrameAllowance = 64;

// Any icon other than Information shows the question icon.
QStyle::StandardPixmap standardPixmap(MessageIcon icon) {
  return icon == MessageIcon::Information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxQuestion;
}

// The screen of the box's parent, or the primary screen without one; with no screen at all a 1024
// x 768 area is assumed.
QRect availableArea(const QWidget* box) {
  const QScreen* screen = box->parentWidget() ? box->parentWidget()->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

MessageBox::MessageBox(MessageIcon icon, const QString& text, const QString& title,
                       QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton,
                       QWidget* parent)
    : QDialog(parent), text_(new QTextEdit(this)), buttons_(new QDialogButtonBox(buttons, this)) {
  setWindowTitle(title);
  setModal(true);

  auto* iconLabel = new QLabel(this);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  iconLabel->setPixmap(style()->standardIcon(standardPixmap(icon), nullptr, this).pixmap(iconSize, iconSize));
  iconLabel->setAlignment(Qt::AlignTop);

  // Plain, read-only and unfocusable, so markup in the text shows as written and the keyboard
  // stays on the buttons.
  text_->setReadOnly(true);
  text_->setAcceptRichText(false);
  text_->setPlainText(text);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setFocusPolicy(Qt::NoFocus);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A word wider than the text is broken anywhere rather than widening the box.
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->viewport()->setAutoFillBackground(false);
  // A transparent background makes the text look like part of the window, as a label would.
  text_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));

  auto* row = new QHBoxLayout;
  row->addWidget(iconLabel, 0, Qt::AlignTop);
  row->addWidget(text_, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row);
  column->addWidget(buttons_);
  // The window takes the layout's size, so the fixed text size set in fitTextToScreen decides the
  // window's size.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
    // The button's role becomes the answer; accept then ends the loop in Ask.
    pressed_ = buttons_->standardButton(button);
    accept();
  });
  // A default button not among the shown buttons leaves no default set.
  if (QPushButton* safe = buttons_->button(defaultButton)) {
    safe->setDefault(true);
    safe->setFocus();
  }
  // Needs the finished layout, as it reads its margins and spacing and the buttons' height.
  fitTextToScreen();
}

// The text takes the width of its longest line, between a readable minimum
// and half the screen, and the height it then needs, up to what leaves the
// buttons on the screen; beyond that it scrolls.
void MessageBox::fitTextToScreen() {
  const QRect area = availableArea(this);
  // Measured on a copy, so text_'s own document keeps its layout; a width of -1 stops wrapping,
  // making idealWidth the longest line.
  const std::unique_ptr<QTextDocument> probe(text_->document()->clone());
  probe->setTextWidth(-1);
  // On a 1920-pixel screen half is 960, capped at 500; on a 400-pixel screen half is 200, raised
  // to 240.
  const int widest = std::max(kMinTextWidth, std::min(kMaxTextWidth, area.width() / 2));
  const int width = std::clamp(static_cast<int>(std::ceil(probe->idealWidth() + 2 * probe->documentMargin())),
                               kMinTextWidth, widest);
  probe->setTextWidth(width);
  const int needed = static_cast<int>(std::ceil(probe->size().height()));

  const QMargins margins = layout()->contentsMargins();
  const int reserved = buttons_->sizeHint().height() + layout()->spacing() + margins.top() + margins.bottom() +
                       kWindowFrameAllowance;
  // At least one line of text is always shown, even on a very small screen.
  const int room = std::max(area.height() - reserved, QFontMetrics(text_->font()).lineSpacing());
  const bool scrolls = needed > room;
  // The scroll bar's width is added, so the text keeps the width it was measured at.
  const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text_) : 0;
  text_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  text_->setFixedSize(width + scrollBar, std::min(needed, room));
}

QDialogButtonBox::StandardButton MessageBox::Ask() {
  // Closing the box without a button (Escape or the title bar) emits no clicked signal, so the
  // answer stays NoButton.
  pressed_ = QDialogButtonBox::NoButton;
  exec();
  return pressed_;
}

void SetUpInputBox(QInputDialog& box, const QString& prompt, const QString& title, const QString& initial) {
  box.setWindowTitle(title);
  box.setInputMode(QInputDialog::TextInput);
  box.setLabelText(prompt);
  box.setTextValue(initial);
  // The prompt is shown as plain text, so characters such as < or & appear as written.
  for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

}  // namespace qv::controls
