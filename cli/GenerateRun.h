#pragma once
// Generating codes as the tool writes them: bare codes one a line, or each through the checker
// as a record of its own.

#include "BatchCheck.h"
#include "GenerateOptions.h"

#include <iosfwd>

// The generator the plan asks for: in the order of its seed, or without one in an order of
// this run alone.
CodeGenerator MakeGenerator(const GeneratePlan& plan);

// Writes the plan's codes to out, each on a line of its own: 0, or the errno of the write that
// failed, which ends it.
int WriteGeneratedCodes(const GeneratePlan& plan, std::ostream& out);

// Checks the plan's codes, so that each gets the record any code of its own gets; ends early
// when the output fails.
void CheckGeneratedCodes(const GeneratePlan& plan, BatchCheck& batch);
