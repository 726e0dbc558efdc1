#pragma once
// The compact form of a code written in groups, as people write "376 0503 0299",
// "376-0503-0299" or "376.0503.0299": blanks, tabs, dashes, full stops and no-break spaces
// (U+00A0) dropped wherever they stand. Nothing else changes, so any other character still
// breaks the rule it breaks.

#include <string>
#include <string_view>

// The code itself when it has none of those characters, else its compact form kept in buffer.
std::string_view CompactCode(std::string_view code, std::string& buffer);
