// The message window's table, its closing keys and the message text.
#include "controls/frm_messages.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>

#include "controls/control_handles.h"
#include "controls/control_table.h"
#include "controls/qvbutton.h"
#include "controls/varios.h"
#include "controls/window_look.h"

namespace qv::controls {
namespace {

constexpr int kWindowHeightTwips = 3780;
const QString kDesignedCaption = QStringLiteral("Quorvane Screen Saver");

const FontDecl kArial{};
const FontDecl kArialBold{.bold = true};

// The window's texts are never translated: every marker is 3.
std::vector<ControlDecl> table() {
  return {
      {.name = "Forma", .kind = ControlKind::Panel, .marker = 3, .twips = {0, 0, 6615, 3780},
       .caption = kDesignedCaption, .font = kArial, .settings = WindowLook(tipo::kWindowPanel)},
      {.name = "txt_mensaje", .kind = ControlKind::TextBox, .marker = 3, .twips = {240, 570, 6090, 2580},
       .parent = "Forma", .font = kArialBold,
       .settings = {{"BackColor", 0x80000000}, {"BorderStyle", 0}, {"MultiLine", true},
                    {"ScrollBars", 2}, {"Alignment", 2}, {"Locked", true}}},
      {.name = "Ok", .kind = ControlKind::Button, .marker = 3, .twips = {210, 3285, 1770, 360},
       .parent = "Forma", .caption = "Ok", .font = kArial, .settings = PushButtonLook()},
      {.name = "Shape1", .kind = ControlKind::Shape, .twips = {210, 540, 6150, 2640}, .parent = "Forma",
       .settings = {{"BorderColor", 0x80000003}}},
  };
}

constexpr char16_t kFirstStrongIsolate = 0x2068, kPopDirectionalIsolate = 0x2069;

// A value that carries its own direction controls (a name with a
// right-to-left override) is set apart as an isolate, so it cannot turn the
// message's own words around. One isolate more than the value has closers
// keeps it apart even when it closes isolates it never opened.
QString isolated(const QString& value) {
  static const QRegularExpression directionControls(QStringLiteral("[\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  if (!value.contains(directionControls)) return value;
  const qsizetype depth = value.count(QChar(kPopDirectionalIsolate)) + 1;
  return QString(depth, QChar(kFirstStrongIsolate)) + value + QString(depth, QChar(kPopDirectionalIsolate));
}

bool isEnterOrEscape(const QKeyEvent* e) {
  return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
}

}  // namespace

QString MessageText(const QString& texto, const Replacements& reemplazo) {
  QString text = texto;
  text.replace(QStringLiteral("\\n"), QStringLiteral("\n"), Qt::CaseInsensitive);
  QString shown;
  shown.reserve(text.size());
  for (qsizetype at = 0; at < text.size();) {
    const auto match = std::find_if(reemplazo.begin(), reemplazo.end(), [&](const auto& pair) {
      return !pair.first.isEmpty() && QStringView(text).sliced(at).startsWith(pair.first);
    });
    if (match == reemplazo.end()) {
      shown += text.at(at++);
    } else {
      shown += isolated(match->second);
      at += match->first.size();
    }
  }
  return shown;
}

void Mensaje(Dialogs& dialogs, const QString& texto, const QString& titulo, const Replacements& reemplazo) {
  dialogs.Message(MessageText(texto, reemplazo), titulo);
}

frmMessages::frmMessages(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  setModal(true);
  setFont(DesignedFont());
  const std::vector<ControlDecl> declarations = table();
  BuildControls(this, declarations, controls_);
  const ControlHandles handles(controls_, *this);
  forma_ = handles.take<QVButton>("Forma");
  text_ = handles.take<QTextEdit>("txt_mensaje");
  ok_ = handles.take<QVButton>("Ok");
  // The window is as wide as its panel.
  setFixedSize(forma_->width(), PixelsFromTwips(kWindowHeightTwips));
  AddSystemMenu(this);

  connect(ok_, &QVButton::Click, this, &frmMessages::finish);
  connect(ok_, &QVButton::KeyPress, this, [this](qint16& key) {
    if (key == 13 || key == 27) finish();
  });
  connect(forma_, &QVButton::MouseDown, this, [this] { forma_->MoverForma(this); });
  text_->installEventFilter(this);
  SetMessage(QString(), QString());
}

void frmMessages::SetMessage(const QString& text, const QString& title) {
  forma_->setCaption(title.isEmpty() ? kDesignedCaption : title);
  setWindowTitle(forma_->Caption());
  text_->setPlainText(text);
}

void frmMessages::ShowModal(const QString& text, const QString& title) {
  SetMessage(text, title);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  ok_->setFocus();
  exec();
}

bool frmMessages::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress &&
      isEnterOrEscape(static_cast<QKeyEvent*>(event))) {
    finish();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Keys the text does not use come here too; only those pressed on the
// window itself close it.
void frmMessages::keyPressEvent(QKeyEvent* event) {
  if (focusWidget() == text_) return event->ignore();
  finish();
}

}  // namespace qv::controls
