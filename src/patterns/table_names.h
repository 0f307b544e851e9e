// The names of the tables in the pattern data folder.
#pragma once

#include "common/text.h"

namespace tq {

inline const Text kL2TableName = U"L2.txt";
inline const Text kL4TableName = U"L4.TXT";
inline const Text kSoilTableName = U"KISHITU.TXT";
inline const Text kExtendedTableName = U"XKISHITU.TXT";

}  // namespace tq
