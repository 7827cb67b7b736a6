// The colour picker of the configuration window: a box showing the current
// colour, sixteen swatches in two rows and a button that offers every other
// colour through the colour dialog. The window reads and sets its value (a
// stored colour value; a desktop colour 0x80000000 + n is shown as the
// desktop's colour and kept as it is) and hears Changed once per choice the
// user makes. The program setting the value is never reported.
//
//   showing v --setValue(c)--> showing c                       (no signal)
//   showing v --swatch click (choose())--> showing the swatch  (Changed)
//   showing v --"more" button, chooser answers c (chooseMore())--> showing c (Changed)
//   showing v --"more" button, chooser cancelled--> showing v  (no signal)
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "controls/system_colors.h"

class QAbstractButton;
class QPushButton;

namespace qv::manager {

class ColorPicker : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

 public:
  using Color = controls::Color;
  // Answers the colour the user chose starting from the given one, or
  // nothing when the user cancelled.
  using Chooser = std::function<std::optional<QColor>(const QColor& initial)>;

  static constexpr int kSwatchCount = 16;
  static constexpr int kSwatchColumns = 8;
  // The swatches' colours, in order (row by row).
  static const std::array<Color, kSwatchCount>& Swatches();

  explicit ColorPicker(QWidget* parent = nullptr);

  Color Value() const { return value_; }
  void setValue(Color value);

  // The caption of the button that offers more colours.
  QString Caption() const;
  void setCaption(const QString& caption);

  // Replaces the colour dialog (tests answer without a modal window).
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

  QAbstractButton* swatch(int index) const;
  QPushButton* moreButton() const { return more_; }
  // The colour the current-colour box shows.
  QColor shownColor() const;

 signals:
  // The user chose a colour (a swatch or the dialog's OK).
  void Changed(qv::controls::Color value);

 private:
  void choose(Color value);
  void chooseMore();
  void showValue();

  Color value_ = 0;
  Chooser chooser_;
  QWidget* current_ = nullptr;
  std::array<QAbstractButton*, kSwatchCount> swatches_{};
  QPushButton* more_ = nullptr;
};

}  // namespace qv::manager
