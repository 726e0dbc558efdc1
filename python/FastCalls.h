#pragma once
// The calls made once per code, and the batch calls over many codes, in Python's own calling
// convention: a check takes nanoseconds, less than pybind11's dispatch of a call.
#include <Python.h>

// is_valid, check, is_valid_many and check_many, for PyModule_AddFunctions.
extern PyMethodDef FastMethods[];
