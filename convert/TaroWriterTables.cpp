// The Ichitaro writer's tables.

#include "convert/TaroWriter.h"

void CTaroWriter::WriteTaroTable(CEditNode*, COleDispatchDriver&, FO_ID_COUNTERS*, TARO_WRITE_CONTEXT*) {}

void CTaroWriter::WriteTaroKeisenTable(CEditNode*, COleDispatchDriver&, FO_ID_COUNTERS*, TARO_WRITE_CONTEXT*) {}
