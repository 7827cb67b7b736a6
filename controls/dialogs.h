// The four ways the programs talk to the user in a dialog: the message
// window, a yes/no question, an input box and an information box. Windows
// reach them through this one service, so a widget test can answer them
// from a script (a modal dialog would block an offscreen test) and a run
// without a display can print them.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace qv::controls {

enum class MessageIcon { Question, Information };

// How a yes/no question is asked. A question whose Yes deletes or discards
// is destructive: No is its default answer, so Enter keeps the data.
struct QuestionLook {
  MessageIcon icon = MessageIcon::Question;
  bool destructive = false;
};

// The question before a list is emptied: the information icon, No by default.
inline constexpr QuestionLook kAskBeforeEmptying{.icon = MessageIcon::Information, .destructive = true};

// Every text handed to a dialog is shown as it stands, never as markup.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The message window with its final text ("\n" already turned into line
  // breaks); an empty title keeps the window's own caption. Returns when the
  // user has closed it.
  virtual void Message(const QString& text, const QString& title) = 0;
  // Yes/No with the look's icon and default answer; true for Yes.
  virtual bool Question(const QString& text, const QString& title, QuestionLook look) = 0;
  // A line of text of at most maxLength characters (0: any length);
  // std::nullopt when cancelled.
  virtual std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                          const QString& initial, int maxLength) = 0;
  // A plain information box with an OK button.
  virtual void Information(const QString& text, const QString& title) = 0;
};

// The programs' dialogs: the message window, the message box and Qt's input
// box, modal, over the active window.
class WindowDialogs : public Dialogs {
 public:
  void Message(const QString& text, const QString& title) override;
  bool Question(const QString& text, const QString& title, QuestionLook look) override;
  std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                  const QString& initial, int maxLength) override;
  void Information(const QString& text, const QString& title) override;
};

// Without a display: messages go to standard error, questions are answered
// No and input boxes are cancelled, so nothing waits for a user who cannot
// see a window.
class ConsoleDialogs : public Dialogs {
 public:
  void Message(const QString& text, const QString& title) override;
  bool Question(const QString& text, const QString& title, QuestionLook look) override;
  std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                  const QString& initial, int maxLength) override;
  void Information(const QString& text, const QString& title) override;
};

// The dialogs for the platform the program runs on: the console's without
// a display (the offscreen platform), else the windows'.
std::unique_ptr<Dialogs> DialogsForPlatform();

}  // namespace qv::controls
