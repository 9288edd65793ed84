#pragma once

#include "platform/string_list.h"

// Base of the document's data objects: each can describe itself for tracing.
class TObjectEx {
public:
    TObjectEx() = default;
    TObjectEx(const TObjectEx&) = default;
    TObjectEx& operator=(const TObjectEx&) = default;
    TObjectEx(TObjectEx&&) = default;
    TObjectEx& operator=(TObjectEx&&) = default;
    virtual ~TObjectEx() = default;

    // Appends a readable description of the object, line by line.
    virtual void dump(platform::StringList& astringlist) = 0;
};
