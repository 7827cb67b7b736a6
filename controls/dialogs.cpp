// The window and console forms of the dialog service.
#include "controls/dialogs.h"

#include <QApplication>
#include <QInputDialog>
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

std::optional<QString> WindowDialogs::InputBox(const QString& prompt, const QString& title,
                                               const QString& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                             QLineEdit::Normal, initial, &ok);
  return ok ? std::optional(text) : std::nullopt;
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
                                                const QString&) {
  printLine(title, prompt);
  return std::nullopt;
}

void ConsoleDialogs::Information(const QString& text, const QString& title) { printLine(title, text); }

std::unique_ptr<Dialogs> DialogsForPlatform() {
  if (QApplication::platformName() == QLatin1String("offscreen")) return std::make_unique<ConsoleDialogs>();
  return std::make_unique<WindowDialogs>();
}

}  // namespace qv::controls
