#include "saver/show.h"

namespace qv::saver {

void Show::Open() { window_.ShowFullScreen(); }

}  // namespace qv::saver
