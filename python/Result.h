#pragma once
// The Python module's result type, in Python's own C interface: a check's C result inside a
// small object whose attributes are made when read, from texts and dates made once.
#include "tamsuvi.h"

#include <Python.h>

// Creates the type and the shared texts and adds the type to module as Result. False, with the
// Python error set, when it cannot.
bool AddResultType(PyObject* module) noexcept;

// A Result for a check's C result: a new reference, or null with the Python error set. Results
// that only a rule tells apart are one object per rule, as are their attributes.
PyObject* ResultFor(const tamsuvi_result& result) noexcept;
