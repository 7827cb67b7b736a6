// The message window: a borderless gradient panel with a title band, a
// read-only text and an "Ok" button. `Mensaje` builds the text from a
// template and its replacements and shows it through the dialog service;
// frmMessages is the window itself, made anew for every message.
//
//   shown (ShowModal) --Ok click, Enter/Escape on Ok or the text,
//                       any key on the window (finish())--> closed
#pragma once

#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

#include "controls/control_list.h"
#include "controls/dialogs.h"

class QTextEdit;

namespace qv::controls {

class QVButton;

// Pairs of (text to find, its replacement), applied in order.
using Replacements = std::vector<std::pair<QString, QString>>;

// The shown text: every "\n" of the template (either case) becomes a line
// break, then every occurrence of each pair's first text becomes its second
// in one left-to-right pass. Replacement texts are never searched again, so
// a value holding "\n" or another placeholder arrives as it is; a value
// holding direction controls arrives set apart as a bidirectional isolate.
QString MessageText(const QString& texto, const Replacements& reemplazo);

// Shows the message and returns when the user has closed it.
void Mensaje(Dialogs& dialogs, const QString& texto, const QString& titulo,
             const Replacements& reemplazo = {});

class frmMessages : public QDialog {
  Q_OBJECT
 public:
  explicit frmMessages(QWidget* parent = nullptr);

  // Shows `text` modally; an empty title keeps "Quorvane Screen Saver".
  void ShowModal(const QString& text, const QString& title);
  // Fills the window without showing it (what ShowModal shows).
  void SetMessage(const QString& text, const QString& title);

  const ControlList& controls() const { return controls_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish() { accept(); }

  ControlList controls_;
  QVButton* forma_ = nullptr;
  QTextEdit* text_ = nullptr;
  QVButton* ok_ = nullptr;
};

}  // namespace qv::controls
