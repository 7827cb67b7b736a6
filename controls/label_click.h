// A caption beside a tick box, written as a label of its own: a click on
// the label clicks the box, as a click on the box's own text would. Only
// the left button counts, released inside the label (a press that slides
// off it is no click).
#pragma once

class QAbstractButton;
class QLabel;

namespace qv::controls {

void ClickBoxOnLabelClick(QLabel* label, QAbstractButton* box);

}  // namespace qv::controls
