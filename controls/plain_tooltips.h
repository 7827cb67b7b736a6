// Qt reads a tool tip that looks like HTML as rich text, and a rich text
// loads the pictures it names. Tool tips here hold names, paths and profile
// texts, so they are shown as they stand, never as markup.
#pragma once

#include <QString>

namespace qv::controls {

// Rich text that shows exactly `text` (line breaks kept); empty stays empty.
// For tips Qt shows without asking the widget (an item view's entries).
QString PlainToolTip(const QString& text);

// From now on every widget's own tool tip is shown through PlainToolTip.
// The filter is installed on the application once; later calls do nothing.
void ShowToolTipsAsPlainText();

}  // namespace qv::controls
