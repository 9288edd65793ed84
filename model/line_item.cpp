/*
 * Gives grid line items a tracing description that appends nothing.
 */
#include "model/line_item.h"

void TLineitem::dump(platform::StringList&) {}
