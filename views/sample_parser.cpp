/*
 * Defines the shared ParserCalls table; each call pointer starts null.
 */
#include "views/sample_parser.h"

SampleParserCalls ParserCalls;
