// Test stand-in for the dialog service: records every dialog a window asks
// for and answers questions and input boxes from a script, so widget tests
// never block on a modal window.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

#include "controls/dialogs.h"

namespace qv::test {

class ScriptedDialogs : public controls::Dialogs {
 public:
  struct Shown {
    QString kind;  // "message", "question", "input", "information"
    QString text;
    QString title;
    controls::QuestionLook look{};  // a question's icon and default answer
    int maxLength = 0;  // of an input box's field
  };

  void Message(const QString& text, const QString& title) override { shown.push_back({"message", text, title}); }
  bool Question(const QString& text, const QString& title, controls::QuestionLook look) override {
    shown.push_back({"question", text, title, look});
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString&,
                                  int maxLength) override {
    shown.push_back({"input", prompt, title, {}, maxLength});
    if (inputs.empty()) return std::nullopt;
    const std::optional<QString> text = inputs.front();
    inputs.pop_front();
    return text;
  }
  void Information(const QString& text, const QString& title) override {
    shown.push_back({"information", text, title});
  }

  int count(const QString& kind) const {
    int n = 0;
    for (const Shown& s : shown) n += s.kind == kind;
    return n;
  }

  std::deque<bool> answers;                   // Yes/No, in order; No when empty
  std::deque<std::optional<QString>> inputs;  // input boxes, in order; cancelled when empty
  std::vector<Shown> shown;
};

}  // namespace qv::test
