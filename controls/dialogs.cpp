// The window and console forms of the dialog service.
#include "controls/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include <cstdio>

#include "controls/frm_messages.h"
#include "controls/message_box.h"

namespace qv::controls {
namespace {

void printLine(const QString& title, const QString& text) {
  // Prints "Title: text", or the bare text when there is no title, in the local 8-bit encoding.
  const QString line = title.isEmpty() ? text : title + QStringLiteral(": ") + text;
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

void WindowDialogs::Message(const QString& text, const QString& title) {
  // The window lives on the stack; ShowModal returns once the user has closed it.
  frmMessages window;
  window.ShowModal(text, title);
}

bool WindowDialogs::Question(const QString& text, const QString& title, QuestionLook look) {
  // A destructive look makes No the default button, so Enter answers No.
  MessageBox box(look.icon, text, title, QDialogButtonBox::Yes | QDialogButtonBox::No,
                 look.destructive ? QDialogButtonBox::No : QDialogButtonBox::Yes, QApplication::activeWindow());
  // Any result other than Yes, such as closing the box, counts as No.
  return box.Ask() == QDialogButtonBox::Yes;
}

// The field itself takes no more than maxLength characters, so nothing
// typed is cut off unseen.
std::optional<QString> WindowDialogs::InputBox(const QString& prompt, const QString& title,
                                               const QString& initial, int maxLength) {
  QInputDialog box(QApplication::activeWindow());
  SetUpInputBox(box, prompt, title, initial);
  // The dialog's own line edit gets the limit; a maxLength of 0 or less, or no line edit found,
  // leaves the length unlimited.
  if (auto* field = box.findChild<QLineEdit*>(); field && maxLength > 0) field->setMaxLength(maxLength);
  // Cancel or closing the dialog gives nullopt.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

void WindowDialogs::Information(const QString& text, const QString& title) {
  MessageBox box(MessageIcon::Information, text, title, QDialogButtonBox::Ok, QDialogButtonBox::Ok,
                 QApplication::activeWindow());
  box.Ask();
}

void ConsoleDialogs::Message(const QString& text, const QString& title) { printLine(title, text); }

bool ConsoleDialogs::Question(const QString& text, const QString& title, QuestionLook) {
  // " [No]" shows in the output the answer that is assumed; the result is always false.
  printLine(title, text + QStringLiteral(" [No]"));
  return false;
}

std::optional<QString> ConsoleDialogs::InputBox(const QString& prompt, const QString& title,
                                                const QString&, int) {
  // Only the prompt is printed; the initial text and length limit are ignored and the box always
  // counts as cancelled.
  printLine(title, prompt);
  return std::nullopt;
}

void ConsoleDialogs::Information(const QString& text, const QString& title) { printLine(title, text); }

std::unique_ptr<Dialogs> DialogsForPlatform() {
  // Only the "offscreen" platform name selects the console; every other platform gets windows.
  if (QApplication::platformName() == QLatin1String("offscreen")) return std::make_unique<ConsoleDialogs>();
  return std::make_unique<WindowDialogs>();
}

}  // namespace qv::controls
