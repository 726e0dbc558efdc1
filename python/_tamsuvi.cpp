// The Python binding's native part, over the C interface alone. The calls made per code and the
// batch calls are in Python's own C interface (FastCalls.h, Result.h); the rest are bound with
// pybind11.
#include "FastCalls.h"
#include "Result.h"
#include "tamsuvi.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <Python.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace {

// The UTF-8 bytes of a str: its own buffer, which CPython keeps for an ASCII str.
std::string_view Utf8Of(PyObject* text) {
    if (!PyUnicode_Check(text)) {
        throw py::type_error(std::string("a code is a str, not ") + Py_TYPE(text)->tp_name);
    }
    Py_ssize_t size = 0;
    // The size counts UTF-8 bytes, not characters: "õ1" is two characters but gives 3.
    const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
    if (bytes == nullptr) { // a lone surrogate: no UTF-8 for it
        throw py::error_already_set();
    }
    // The view borrows the str's buffer and owns nothing, so it is good only while the str lives.
    // The functions below hold their argument by reference for as long as they use its view.
    return {bytes, static_cast<std::size_t>(size)};
}

std::string_view Utf8Of(const py::str& text) {
    return Utf8Of(text.ptr());
}

// The whole message of a check of code.
std::string MessageOf(const py::str& code) {
    const std::string_view text = Utf8Of(code);
    tamsuvi_result result;
    tamsuvi_check(text.data(), text.size(), &result);
    std::array<char, 128> message{};
    // The returned length bounds the copy, so the zeros that fill the rest of the array stay out
    // of the string.
    const auto length = tamsuvi_message(&result, message.data(), message.size());
    return {message.data(), static_cast<std::size_t>(length)};
}

py::str Compact(const py::str& code) {
    const std::string_view text = Utf8Of(code);
    // One byte longer than the input: 11 bytes get a buffer of 12, and an empty str still gets a
    // buffer of 1. Only the first length bytes go into the result.
    std::string buffer(text.size() + 1, '\0');
    std::size_t length = 0;
    tamsuvi_compact(text.data(), text.size(), buffer.data(), buffer.size(), &length);
    return {buffer.data(), length};
}

int CheckDigit(const py::str& digits) {
    const std::string_view text = Utf8Of(digits);
    const int digit = tamsuvi_check_digit(text.data(), text.size());
    // Zero is a proper check digit, so only a negative value means failure.
    if (digit < 0) {
        throw py::value_error("a check digit needs ten decimal digits, not " +
                              std::string(py::repr(digits)));
    }
    return digit;
}

// Years from the code's birth to the day; ValueError with the reason when there are none.
int Age(const py::str& code, int year, int month, int day) {
    const std::string_view text = Utf8Of(code);
    int age = 0;
    // The age is read only under TAMSUVI_OK; each other status leaves by an exception, which
    // pybind11 turns into a Python ValueError.
    switch (tamsuvi_age(text.data(), text.size(), year, month, day, &age)) {
    case TAMSUVI_OK:
        return age;
    case TAMSUVI_INVALID_CODE:
        // The status alone does not say which rule failed, so the code is checked a second time
        // for its message, on this path only.
        throw py::value_error(std::string(py::repr(code)) + " has no age: " + MessageOf(code));
    case TAMSUVI_NOT_BORN:
        // The numbers are not padded: 2024, 3, 5 reads "2024-3-5".
        throw py::value_error(std::string(py::repr(code)) + " is not born on " +
                              std::to_string(year) + "-" + std::to_string(month) + "-" +
                              std::to_string(day));
    default:
        throw py::value_error("no such day");
    }
}

tamsuvi_filter Filter(int sex, int fromYear, int fromMonth, int fromDay, int toYear, int toMonth,
                      int toDay) {
    // Filled by position, and all seven values are ints: a swapped pair would still compile, so
    // this order must follow the fields of tamsuvi_filter.
    return {sex, fromYear, fromMonth, fromDay, toYear, toMonth, toDay};
}

std::uint64_t GenerateCount(int sex, int fromYear, int fromMonth, int fromDay, int toYear,
                            int toMonth, int toDay) {
    const tamsuvi_filter filter = Filter(sex, fromYear, fromMonth, fromDay, toYear, toMonth, toDay);
    return tamsuvi_generate_count(&filter);
}

py::list Generate(std::size_t count, std::uint64_t seed, int sex, int fromYear, int fromMonth,
                  int fromDay, int toYear, int toMonth, int toDay) {
    const tamsuvi_filter filter = Filter(sex, fromYear, fromMonth, fromDay, toYear, toMonth, toDay);
    // The codes lie end to end with no separator: code 2 starts at 2 * TAMSUVI_CODE_LENGTH.
    std::vector<char> codes(count * TAMSUVI_CODE_LENGTH);
    if (tamsuvi_generate(&filter, seed, 0, count, codes.data()) != TAMSUVI_OK) {
        throw py::value_error("the filter allows " +
                              std::to_string(tamsuvi_generate_count(&filter)) + " codes, not " +
                              std::to_string(count));
    }
    // The list starts with empty slots, which the loop fills in order. If a str cannot be made,
    // the exception destroys the list and with it the strs already stored.
    py::list list(static_cast<py::ssize_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* code = PyUnicode_FromStringAndSize(codes.data() + i * TAMSUVI_CODE_LENGTH,
                                                     TAMSUVI_CODE_LENGTH);
        if (code == nullptr) {
            throw py::error_already_set();
        }
        // The list takes over the reference to code, so there is no decref here.
        PyList_SET_ITEM(list.ptr(), static_cast<py::ssize_t>(i), code);
    }
    return list;
}

} // namespace

PYBIND11_MODULE(_tamsuvi, module) {
    if (PyModule_AddFunctions(module.ptr(), FastMethods) != 0) {
        throw py::error_already_set();
    }
    // The type must exist before check or check_many runs, since their results are made from it.
    // Both calls here fail with the Python error already set, which error_already_set carries out
    // of the import.
    if (!AddResultType(module.ptr())) {
        throw py::error_already_set();
    }
    module.doc() = "The native part of tamsuvi: use the tamsuvi package, not this module.";
    module.def("compact", &Compact, py::arg("code"));
    module.def("check_digit", &CheckDigit, py::arg("digits"));
    module.def("age", &Age, py::arg("code"), py::arg("year"), py::arg("month"), py::arg("day"));
    // Bound without argument names, so generate_count and generate take their arguments by
    // position only, in the C++ order.
    module.def("generate_count", &GenerateCount);
    module.def("generate", &Generate);
    module.def("random_seed", [] { return tamsuvi_random_seed(); });
    module.attr("__version__") = tamsuvi_version();
}
