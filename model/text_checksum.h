#pragma once

#include "platform/string_list.h"

// The checksum of the function and configuration files over the lines of list without its
// last k lines: the sum of every character's code point times (line index from 0 +
// character position from 1), wrapping around in 32 bits.
int StringListChecksum(const platform::StringList& list, int k);
