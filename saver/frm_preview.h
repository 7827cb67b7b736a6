// FrmPreview: the small live preview shown inside the display settings'
// monitor picture. It has no behaviour of its own: a caption, the product's
// logo and the web address on black.
#pragma once

#include <QWidget>

namespace qv::saver {

class FrmPreview : public QWidget {
 public:
  FrmPreview(const QString& installFolder, const QString& saverTitle);
};

// Embeds a preview into the X window `parent`, filling its client area, and
// keeps the process alive until that window is gone. False when the parent
// does not exist: the mode then ends quietly.
bool RunPreview(uint64_t parent, const QString& installFolder, const QString& saverTitle);

}  // namespace qv::saver
