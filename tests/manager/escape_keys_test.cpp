// Escape in each window the manager opens over the others, with the focus on
// one of its buttons or lists: the window closes as its Cancel closes it.
// The browsers open with the keyboard on their files.
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "controls/frm_messages.h"
#include "controls/window_register.h"
#include "manager/forms/frm_about.h"
#include "manager/lists/frm_image_browse.h"
#include "manager/lists/frm_media_browser.h"
#include "manager/lists/frm_texture_taster.h"
#include "tests/platform/system/temp_home.h"
#include "tests/qt_application.h"
#include "tests/support/recording_media.h"
#include "tests/support/scripted_dialogs.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;

// Sends a single key press straight to the widget through sendEvent, so it is handled at once
// without an event loop; no release follows, so each test relies on the press alone to close the
// window.
void escape(QWidget* focus) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  QApplication::sendEvent(focus, &press);
}

// Each test gets a temporary home holding an install folder with the language file, and a
// ManagerContext built over the program state, the scripted dialogs and the window register, which
// the forms under test are given.
class EscapeKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install folder lies under the temporary home so that ProgramStateFor finds the copied
    // languages.ini there.
    const fs::path install = home.path() / "Program Files" / "Quorvane";
    fs::create_directories(install);
    fs::copy_file(QV_SOURCE_DIR "/assets/languages.ini", install / "languages.ini");
    state = ProgramStateFor(QString::fromStdString(install.string()));
    state.languageName = "English";
  }

  test::TempHome home;
  ProgramState state;
  test::ScriptedDialogs dialogs;
  controls::WindowRegister windows;
  // Members are initialised in declaration order, so state, dialogs and windows exist before the
  // context is built from them.
  ManagerContext context{state, dialogs, windows};
};

// A dialog with its Cancel: Escape on `focus` rejects it and hides it.
void expectEscapeRejects(QDialog& dialog, QWidget* focus) {
  // The dialog is shown first; a hidden dialog would pass the visibility check whether or not
  // Escape did anything.
  dialog.show();
  ASSERT_NE(focus, nullptr);
  escape(focus);
  EXPECT_FALSE(dialog.isVisible());
  // Rejected is what a cancel gives, so this tells Escape apart from a close that accepts.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(EscapeKeysTest, TheBrowsersAreCancelled) {
  FrmImageBrowse images(context);
  images.Open(QString(), QString());
  // The focus is on a button that is not the window's cancel, so the window itself must treat
  // Escape as a cancel; with nothing accepted, no paths come back.
  expectEscapeRejects(images, images.controls().get<QWidget>("Btn_Aceptar"));
  EXPECT_TRUE(images.ResultPaths().isEmpty());

  test::RecordingMedia player;
  // The media browser takes the system clock and a recording player, and is loaded with an empty
  // path before Escape reaches its play button.
  FrmMediaBrowser sounds(context, nullptr, clock::systemClock(), player);
  sounds.Load(QString(), 0);
  expectEscapeRejects(sounds, sounds.controls().get<QWidget>("Midi_play"));
}

TEST_F(EscapeKeysTest, TheBrowsersOpenWithTheKeyboardOnTheirFiles) {
  FrmImageBrowse images(context);
  images.Open(QString(), QString());
  images.show();
  // Checked after show, since focusWidget names the child that takes the keyboard once the window
  // is open.
  EXPECT_EQ(images.focusWidget(), images.controls().get<QWidget>("Lst_Filenames"));

  test::RecordingMedia player;
  FrmMediaBrowser sounds(context, nullptr, clock::systemClock(), player);
  sounds.Load(QString(), 0);
  sounds.show();
  EXPECT_EQ(sounds.focusWidget(), sounds.controls().get<QWidget>("File1"));
}

TEST_F(EscapeKeysTest, TheMessageWindowCloses) {
  controls::frmMessages message;
  message.SetMessage("Hello", QString());
  message.show();
  escape(message.controls().get<QWidget>("Ok"));
  // The message window has no result to check, only that it is hidden.
  EXPECT_FALSE(message.isVisible());
}

TEST_F(EscapeKeysTest, TheAboutBoxUnloads) {
  windows.Declare("FrmAbout", [this] { return new FrmAbout(context); });
  // Show creates the window through the declared factory and displays it; the cast holds because
  // that factory only makes FrmAbout.
  auto* about = static_cast<FrmAbout*>(windows.Show("FrmAbout"));
  escape(about->controls().get<QWidget>("License"));
  // A null from Find shows that Escape unloaded the window from the register, not merely hid it.
  EXPECT_EQ(windows.Find("FrmAbout"), nullptr);
}

TEST_F(EscapeKeysTest, TheTextureTasterCloses) {
  // Made on the heap with no owner and never deleted here; the DeferredDelete events dispatched at
  // the end let any deleteLater posted on unload run before the test returns.
  auto* taster = new FrmTextureTaster("Quorvane Screen Saver", QIcon());
  bool unloaded = false;
  QObject::connect(taster, &FrmTextureTaster::unloaded, [&unloaded] { unloaded = true; });
  QImage texture(8, 8, QImage::Format_RGB32);
  texture.fill(Qt::red);
  // The taster is started on an 8 by 8 red texture before Escape is sent to the window itself
  // rather than to a child.
  taster->Iniciar(texture, 2);
  escape(taster);
  EXPECT_TRUE(unloaded);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace qv::manager
