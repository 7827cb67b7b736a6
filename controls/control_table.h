// A window as a table: one declaration per control, in the order the window
// lists them, and one builder that turns the table into widgets. The builder
// names every widget after its declaration (an array member as name +
// index), places it at its designed rectangle (twips / 15 = pixels) and
// registers every control and menu item in the window's ControlList in
// declared order: the list that translation walks and tests search.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

#include "controls/control_list.h"
#include "controls/designed_font.h"
#include "controls/qvbutton_definition.h"
#include "platform/clock/timer.h"

class QWidget;

namespace qv::controls {

struct ControlDecl {
  QString name;
  int index = kNoIndex;              // member of a control array, or kNoIndex
  ControlKind kind = ControlKind::Label;
  std::optional<int> marker;         // translation marker; none: the previous control's
  QRect twips;                       // left, top, width, height in twips
  QString parent;                    // containing control ("" = the window itself)
  int parentIndex = kNoIndex;        // the container's array index
  QString caption;
  QString toolTip;
  std::optional<FontDecl> font;      // none: the container's
  // Further designed properties by name: the gradient control's look
  // (BeginColor, Tipo, CtrlEffect...), "List" (a combo or list box's
  // entries), "MultiLine", "Locked", "ScrollBars", "Alignment",
  // "BorderStyle", "BackColor", "ForeColor", "BorderColor", "Style",
  // "Visible", "Enabled", "Tabs" (the page captions of tabbed pages).
  QVButtonDefinition settings;
  // Makes the widget of a ControlKind::Custom or ControlKind::PathList
  // control (the builder places, names and registers it).
  std::function<QWidget*(QWidget* parent)> make;
};

// Twips (1/15 pixel here) to pixels.
int PixelsFromTwips(int twips);
QRect PixelsFromTwips(const QRect& twips);

// Builds every declared control on `form` in table order and appends each to
// `controls`. A container must be declared before the controls it holds; a
// control whose container is unknown is placed on the window itself. A
// control on page p of tabbed pages names them as parent with index p; the
// page is the container. Labels take plain text only, and tool tips show as
// plain text (ShowToolTipsAsPlainText), whatever a caption holds. The
// window's keyboard follows (window_keys.h): Tab in the controls' visual
// order, Enter and Escape on the buttons declared "Default" and "Cancel".
// A setting that the control's kind does not read (a misspelt key, a key
// of another kind) throws ControlTableError before anything is built.
void BuildControls(QWidget* form, std::span<const ControlDecl> table, ControlList& controls,
                   clock::Clock& clock = clock::systemClock());

}  // namespace qv::controls
