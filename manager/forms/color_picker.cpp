// The colour picker: swatches, the current-colour box and the "more" button.
#include "manager/forms/color_picker.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace qv::manager {
namespace {

using controls::packRgb;

// kGridHeight is two swatch rows plus the gap between them: 2*16+2 = 34. This lets the
// current-colour box match the grid's height.
constexpr int kSwatchSize = 16;
constexpr int kSwatchGap = 2;
constexpr int kGridHeight = 2 * kSwatchSize + kSwatchGap;

// A filled square with a thin border; a checked swatch gets a second,
// contrasting border so the current colour stands out.
class ColourSquare : public QAbstractButton {
 public:
  ColourSquare(const QColor& colour, QWidget* parent) : QAbstractButton(parent), colour_(colour) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
  }
  void setColour(const QColor& colour) {
    colour_ = colour;
    update();
  }
  const QColor& colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The rectangle is shrunk by one pixel so drawRect's outline stays inside the widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, colour_);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box);
    if (isChecked() || hasFocus()) {
      // The inner border is black on light fills (lightness above 128) and white on dark ones, so
      // it contrasts with the square it marks. A focused swatch gets it too.
      painter.setPen(colour_.lightness() > 128 ? Qt::black : Qt::white);
      painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
  }

 private:
  QColor colour_;
};

}  // namespace

const std::array<ColorPicker::Color, ColorPicker::kSwatchCount>& ColorPicker::Swatches() {
  // The function-local static builds the table once, on the first call. Entries 0 to 7 form the
  // first row and 8 to 15 the second.
  static const std::array<Color, kSwatchCount> colours = {
      packRgb(0, 0, 0),       packRgb(64, 64, 64),   packRgb(128, 128, 128), packRgb(192, 192, 192),
      packRgb(255, 255, 255), packRgb(128, 0, 0),    packRgb(255, 0, 0),     packRgb(255, 128, 0),
      packRgb(255, 255, 0),   packRgb(0, 128, 0),    packRgb(0, 255, 0),     packRgb(0, 128, 128),
      packRgb(0, 0, 128),     packRgb(0, 0, 255),    packRgb(128, 0, 128),   packRgb(255, 0, 255),
  };
  return colours;
}

ColorPicker::ColorPicker(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);

  // The current-colour box reuses the square but is not checkable or focusable and uses the plain
  // cursor, so it only displays.
  auto* current = new ColourSquare(Qt::black, this);
  current->setCheckable(false);
  current->setFocusPolicy(Qt::NoFocus);
  current->setCursor(Qt::ArrowCursor);
  current->setFixedSize(kGridHeight, kGridHeight);
  current->setObjectName("current");
  current_ = current;
  row->addWidget(current);

  auto* grid = new QGridLayout;
  grid->setSpacing(kSwatchGap);
  for (int i = 0; i < kSwatchCount; ++i) {
    auto* square = new ColourSquare(controls::toQColor(Swatches()[i]), this);
    square->setFixedSize(kSwatchSize, kSwatchSize);
    square->setObjectName(QStringLiteral("swatch%1").arg(i));
    // The lambda keeps the swatch's index and rereads Swatches(), so a click chooses the stored
    // colour value rather than the QColor the square paints.
    connect(square, &QAbstractButton::clicked, this, [this, i] { choose(Swatches()[i]); });
    // A swatch's index maps to a cell through the column count. With 8 columns, swatch 10 goes to
    // row 1, column 2.
    grid->addWidget(square, i / kSwatchColumns, i % kSwatchColumns);
    swatches_[i] = square;
  }
  row->addLayout(grid);

  more_ = new QPushButton(this);
  more_->setObjectName("more");
  more_->setMinimumWidth(48);
  more_->setMaximumWidth(90);
  connect(more_, &QPushButton::clicked, this, &ColorPicker::chooseMore);
  row->addWidget(more_);
  row->addStretch(1);

  // The default chooser is the colour dialog. An invalid colour from getColor, which is what a
  // cancel gives, becomes nullopt.
  chooser_ = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, this);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  // showValue runs last, so the box and swatches show the initial value 0 once all squares exist.
  showValue();
}

void ColorPicker::setValue(Color value) {
  value_ = value;
  showValue();
}

QString ColorPicker::Caption() const { return more_->text(); }
void ColorPicker::setCaption(const QString& caption) { more_->setText(caption); }

QAbstractButton* ColorPicker::swatch(int index) const {
  return index >= 0 && index < kSwatchCount ? swatches_[index] : nullptr;
}

// The cast holds because current_ is the ColourSquare made in the constructor.
QColor ColorPicker::shownColor() const { return static_cast<ColourSquare*>(current_)->colour(); }

// choose is the only place that emits Changed; setValue alone never does.
void ColorPicker::choose(Color value) {
  setValue(value);
  emit Changed(value_);
}

void ColorPicker::chooseMore() {
  if (!chooser_) return;
  // The dialog starts from the shown colour, so a desktop colour value opens at the colour it
  // resolves to.
  const std::optional<QColor> chosen = chooser_(shownColor());
  // Neither a cancelled chooser nor an invalid answer changes the value or emits.
  if (chosen && chosen->isValid()) choose(controls::fromQColor(*chosen));
}

// The box shows the value as the desktop resolves it; the swatch of that
// colour, if any, is marked.
void ColorPicker::showValue() {
  const QColor shown = controls::toQColor(value_);
  static_cast<ColourSquare*>(current_)->setColour(shown);
  // Swatches are compared by resolved RGB, so any value that resolves to a swatch's colour checks
  // that swatch. A colour matching none leaves every swatch unchecked.
  const QRgb rgb = shown.rgb();
  for (QAbstractButton* square : swatches_)
    square->setChecked(static_cast<ColourSquare*>(square)->colour().rgb() == rgb);
}

}  // namespace qv::manager
