// Taking a batch of found pictures into the show's list.
#include "saver/picture_intake.h"

#include <algorithm>
#include <iterator>

namespace qv::saver {

void TakeInPictures(std::vector<QString>& list, int& index, std::vector<QString> found, size_t at,
                    RandomGenerator* shuffled) {
  if (found.empty()) return;
  const size_t before = list.size();
  const size_t count = found.size();
  if (!shuffled) {
    at = std::min(at, before);
    list.insert(list.begin() + qsizetype(at), std::make_move_iterator(found.begin()),
                std::make_move_iterator(found.end()));
    if (before > 0 && at <= size_t(index)) index += int(count);
    return;
  }
  list.insert(list.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  // The places still to come: after the next one, or all of them while the
  // list was empty.
  const size_t first = before == 0 ? 0 : size_t(index) + 1;
  for (size_t place = before; place < list.size(); ++place) {
    const size_t span = place - first + 1;
    const size_t to = first + std::min(span - 1, size_t(shuffled->Next() * double(span)));
    std::swap(list[place], list[to]);
  }
}

}  // namespace qv::saver
