// Loading, unloading and the end of the program.
#include "controls/window_register.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace qv::controls {

Form::Form(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

// Ignoring the close keeps Qt from hiding or destroying the window itself. The register's Unload,
// connected in Load, then runs Form_Unload, hides the window and deletes it later. A Form that was
// never loaded through a register stays open when closed.
void Form::closeEvent(QCloseEvent* event) {
  event->ignore();
  emit closeRequested();
}

void CentreOn(QWidget* window, const QWidget* owner) {
  QRect area;
  if (owner)
    area = owner->window()->geometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->geometry();
  // With no owner and no primary screen the area is invalid and the window stays where it is.
  // Example: area (0,0) 1920x1080 has centre (959,539), and a 400x300 window has centre (199,149),
  // so the window moves to (760,390).
  if (area.isValid()) window->move(area.center() - window->rect().center());
}

void WindowRegister::Declare(const QString& name, Factory make) { factories_[name] = std::move(make); }

Form* WindowRegister::Find(const QString& name) const {
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.data();
}

bool WindowRegister::AnyLoaded() const {
  return std::any_of(loaded_.begin(), loaded_.end(), [](const auto& entry) { return !entry.second.isNull(); });
}

Form* WindowRegister::Load(const QString& name) {
  // A loaded name returns its existing instance, so the factory runs at most once per load.
  if (Form* form = Find(name)) return form;
  const auto factory = factories_.find(name);
  if (factory == factories_.end()) return nullptr;
  Form* form = factory->second();
  if (!form) return nullptr;
  loaded_[name] = form;
  connect(form, &Form::closeRequested, this, [this, form] { Unload(form); });
  return form;
}

Form* WindowRegister::Show(const QString& name) {
  Form* form = Load(name);
  if (form) {
    form->show();
    form->raise();
    form->activateWindow();
  }
  return form;
}

void WindowRegister::Unload(const QString& name) { Unload(Find(name)); }

void WindowRegister::Unload(Form* form) {
  // Entries are matched by pointer, and a null form matches nothing. A second close request for a
  // window already unloaded returns here, so Form_Unload runs only once.
  const auto it = std::find_if(loaded_.begin(), loaded_.end(),
                               [form](const auto& entry) { return form && entry.second == form; });
  if (it == loaded_.end()) return;
  // The entry is erased before the unload steps run. A re-entrant Unload then finds nothing, and
  // AnyLoaded below no longer counts this window.
  loaded_.erase(it);
  form->Form_Unload();
  form->hide();
  form->deleteLater();
  if (!AnyLoaded()) emit lastUnloaded();
}

void WindowRegister::UnloadAll() {
  while (!loaded_.empty()) {
    const auto first = loaded_.begin();
    // A null entry (its form deleted elsewhere) is erased directly. Unload of a null pointer finds
    // no entry, so the loop would never end.
    if (first->second.isNull())
      loaded_.erase(first);
    else
      Unload(first->second.data());
  }
}

}  // namespace qv::controls
