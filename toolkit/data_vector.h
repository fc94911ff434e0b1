// data_vector.h: the record type of the tables that the model fills and the
// toolkit plots. A header of its own so that the model needs nothing else of
// the toolkit.
//
// Depends on nothing.
#pragma once

#include <array>
#include <cstdint>

// Data vectors: 401 reals indexed 1..401 (element 0 is unused)
constexpr int16_t DataVectorSize = 401;
using DataVector = std::array<double, DataVectorSize + 1>;
