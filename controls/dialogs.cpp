// The window and console forms of the dialog service.
#include "controls/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <cstdio>

#include "controls/frm_messages.h"

namespace qv::controls {
namespace {

void printLine(const QString& title, const QString& text) {
  const QString line = title.isEmpty() ? text : title + QStringLiteral(": ") + text;
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

void WindowDialogs::Message(const QString& text, const QString& title) {
  frmMessages window;
  window.ShowModal(text, title);
}

bool WindowDialogs::Question(const QString& text, const QString& title) {
  return QMessageBox::question(QApplication::activeWindow(), title, text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The field itself takes no more than maxLength characters, so nothing
// typed is cut off unseen.
std::optional<QString> WindowDialogs::InputBox(const QString& prompt, const QString& title,
                                               const QString& initial, int maxLength) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(initial);
  if (auto* field = box.findChild<QLineEdit*>(); field && maxLength > 0) field->setMaxLength(maxLength);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

void WindowDialogs::Information(const QString& text, const QString& title) {
  QMessageBox::information(QApplication::activeWindow(), title, text);
}

void ConsoleDialogs::Message(const QString& text, const QString& title) { printLine(title, text); }

bool ConsoleDialogs::Question(const QString& text, const QString& title) {
  printLine(title, text + QStringLiteral(" [No]"));
  return false;
}

std::optional<QString> ConsoleDialogs::InputBox(const QString& prompt, const QString& title,
                                                const QString&, int) {
  printLine(title, prompt);
  return std::nullopt;
}

void ConsoleDialogs::Information(const QString& text, const QString& title) { printLine(title, text); }

std::unique_ptr<Dialogs> DialogsForPlatform() {
  if (QApplication::platformName() == QLatin1String("offscreen")) return std::make_unique<ConsoleDialogs>();
  return std::make_unique<WindowDialogs>();
}

}  // namespace qv::controls
