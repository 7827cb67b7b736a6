// The programs' message box: an icon, the text as it stands (never read as
// markup) and Yes/No or OK. However long the text, the box keeps within the
// screen: the text wraps, inside a word when the word is too long, and
// scrolls once it would push the buttons off the screen.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

#include "controls/dialogs.h"

class QInputDialog;
class QPushButton;
class QTextEdit;

namespace qv::controls {

class MessageBox : public QDialog {
  Q_OBJECT
 public:
  // `defaultButton` is the one Enter presses; it also holds the focus.
  MessageBox(MessageIcon icon, const QString& text, const QString& title,
             QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton,
             QWidget* parent = nullptr);

  // Shows the box modally; the button pressed, NoButton when the box was
  // closed another way (Escape).
  QDialogButtonBox::StandardButton Ask();
  // The answer so far: the button pressed, or NoButton.
  QDialogButtonBox::StandardButton Pressed() const { return pressed_; }

  const QTextEdit* TextView() const { return text_; }
  QPushButton* Button(QDialogButtonBox::StandardButton which) const { return buttons_->button(which); }

 private:
  void fitTextToScreen();

  QTextEdit* text_;
  QDialogButtonBox* buttons_;
  QDialogButtonBox::StandardButton pressed_ = QDialogButtonBox::NoButton;
};

// Fills Qt's input box; its prompt is shown as it stands, never as markup.
void SetUpInputBox(QInputDialog& box, const QString& prompt, const QString& title, const QString& initial);

}  // namespace qv::controls
