#pragma once
// The pictures of the chip window's tree and way list, by the image numbers
// the controller assignment gives its nodes and rows: 1 a controller whose
// chip is not written, 2 one whose chip is written, 3 a group, 4 a way.
#include <QIcon>
#include <cstdint>

QIcon ChipTreeIcon(int32_t image);
