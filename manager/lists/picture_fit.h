// Where the previewer puts its picture: at its own size, centred, when it
// fits the box, else scaled down to the box with its proportions kept; and
// the size text the previewer reports. Pure functions, no widgets.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

namespace qv::manager {

// The rectangle, inside a box of size `box`, that a picture of natural
// size `picture` is shown in:
// - it fits (box at least as wide and as high): its own size, centred;
// - same proportions as the box: the whole box;
// - relatively wider: the box's width, proportional height, centred vertically;
// - relatively taller: the box's height, proportional width, centred horizontally.
// Halves and scaled sizes are rounded to the nearest pixel. An empty box or
// an empty picture places nothing: an empty rectangle at the corner.
QRect FitPicture(QSize box, QSize picture);

// The natural size as text: estilo 0 the width, 1 the height, anything else
// "width x height" ("640 x 480").
QString SizeText(QSize natural, int32_t estilo);

}  // namespace qv::manager
