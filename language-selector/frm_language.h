// The language selector's one window: the languages a language file offers,
// and Ok to make the chosen one its default. Always on top, dragged by its
// panel or its explanation.
//
//   shown (Load()) --Ok with a language chosen and written (Ok())--> closed
//                  --Ok, the write failed or no language offered--> shown (the user is told)
//                  --Close() / "X"--> closed, nothing written
#pragma once

#include <QString>
#include <QWidget>

#include "controls/control_list.h"
#include "controls/dialogs.h"

class QListWidget;

namespace qv::controls {
class QVButton;
}

namespace qv::language {

// The file a command line names: the whole text as it stands; without one,
// languages.ini in the install folder the registry names; "" when the
// registry names none.
QString TargetFile(const QString& commandLine);

class FrmLanguage : public QWidget {
  Q_OBJECT
 public:
  FrmLanguage(const QString& target, controls::Dialogs& dialogs);

  void Ok();
  const controls::ControlList& controls() const { return controls_; }
  QListWidget* List() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();

  QString target_;
  controls::Dialogs& dialogs_;
  controls::ControlList controls_;
  QListWidget* list_ = nullptr;
  controls::QVButton* forma_ = nullptr;
};

}  // namespace qv::language
