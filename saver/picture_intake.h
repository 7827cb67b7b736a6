// Pictures that a folder walk finds while the show goes through its list,
// taken into the list so that within one pass (from place 0 round to place
// 0 again) no picture comes twice and none is lost. `index` names the next
// picture, which the show is already decoding: it stays the next one.
//  - In order: the pictures go in at `at`, the folder entry's place. When
//    that place is already behind the next picture, they come in the next
//    pass and `index` moves with the picture it named.
//  - Shuffled: each picture goes to a random place among those still to
//    come in this pass (an inside-out shuffle over that part), so what the
//    walk finds late is spread like the rest.
#pragma once

#include <QString>

#include <vector>

#include "saver/shuffle.h"

namespace qv::saver {

void TakeInPictures(std::vector<QString>& list, int& index, std::vector<QString> found, size_t at,
                    RandomGenerator* shuffled);

}  // namespace qv::saver
