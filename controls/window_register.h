// The windows of a program that exist at most once (the configuration
// window, the launcher, the about box, the menu holder), kept by name.
// Showing a window loads its one instance; unloading runs the window's
// unload steps at once, hides it and deletes it later, never inside its own
// handler. The program ends when the last loaded window has unloaded (a
// message box shown before the first window does not count).
//
//   declared --Load()/Show()--> loaded --Unload()/window closed--> unloaded
//   (the last loaded window unloaded: lastUnloaded())
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

namespace qv::controls {

// A single-instance window of the register.
class Form : public QWidget {
  Q_OBJECT
 public:
  explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::FramelessWindowHint);
  // The window's own unload steps (close the database, stop timers...).
  virtual void Form_Unload() {}

 signals:
  // Closing through the window manager asks the register to unload.
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// Places `window` centred on `owner`, or on the primary screen without one.
void CentreOn(QWidget* window, const QWidget* owner);

class WindowRegister : public QObject {
  Q_OBJECT
 public:
  using Factory = std::function<Form*()>;

  // Tells the register how to make the window `name`.
  void Declare(const QString& name, Factory make);

  bool Declared(const QString& name) const { return factories_.count(name) > 0; }
  // The loaded instance, made when needed; null for an undeclared name.
  Form* Load(const QString& name);
  // Load() and show it.
  Form* Show(const QString& name);
  // The loaded instance or null.
  Form* Find(const QString& name) const;
  bool AnyLoaded() const;

  void Unload(const QString& name);
  void Unload(Form* form);
  // Unloads every loaded window, one after the other.
  void UnloadAll();

 signals:
  void lastUnloaded();

 private:
  std::map<QString, Factory> factories_;
  std::map<QString, QPointer<Form>> loaded_;
};

}  // namespace qv::controls
