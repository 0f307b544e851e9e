// Whether the pattern data folder holds the tables a conversion reads, and what is said when not.
#pragma once

#include <vector>

#include "common/message.h"
#include "common/text.h"
#include "patterns/pattern_data.h"
#include "patterns/table_names.h"

namespace tq {

// The soil pattern tables that the pattern data folder lacks, of KISHITU.TXT and XKISHITU.TXT.
// Without them every soil name would get a new code from 1000 up, a code that means another soil
// in the tables the user keeps, so no conversion starts (and no lookup goes on) without them.
std::vector<Text> MissingSoilTables(const PatternData& patterns);

// "パターンデータフォルダ「…」に KISHITU.TXT がありません。", for one table or two.
Message MissingTablesText(const PatternData& patterns, const std::vector<Text>& missing);

// Why a conversion does not start, or a lookup stops, without the soil pattern tables.
Message MissingSoilTablesCause(const PatternData& patterns, const std::vector<Text>& missing);

// Whether the last reading of a table of the pattern data folder (L2.txt, L4.TXT) found no file.
// Asks the system nothing: meant right after a writer has read the table for the boring in hand.
bool TableWasMissing(const PatternData& patterns, const Text& name);

// The warning of a boring whose output needed a table that the folder lacks: what the folder
// lacks, then lost (what the output holds instead), then what to do.
Message MissingLookupTableMessage(const PatternData& patterns, const Text& name, const Text& lost);

}  // namespace tq
