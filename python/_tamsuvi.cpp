// The Python binding's native part, over the C interface alone: a result type whose fields are
// read when asked for, and the batch calls, which walk a sequence of str without making a
// Python object per code beyond the answer.
#include "tamsuvi.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <Python.h>
#include <datetime.h>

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
    const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
    if (bytes == nullptr) { // a lone surrogate: no UTF-8 for it
        throw py::error_already_set();
    }
    return {bytes, static_cast<std::size_t>(size)};
}

std::string_view Utf8Of(const py::str& text) {
    return Utf8Of(text.ptr());
}

// The outcome of a check, as the Python layer shows it.
struct Result {
    tamsuvi_result Raw{};

    bool Valid() const { return Raw.valid != 0; }
    std::optional<std::string> Rule() const {
        if (Raw.valid != 0) {
            return std::nullopt;
        }
        return std::string(Raw.rule_name);
    }
    py::str Message() const {
        std::array<char, 128> text{};
        const auto length = tamsuvi_message(&Raw, text.data(), text.size());
        // A piece that is not UTF-8 is shown as Python shows undecodable bytes.
        return py::reinterpret_steal<py::str>(
            PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(length), "surrogateescape"));
    }
    py::object BirthDate() const {
        if (Raw.valid == 0) {
            return py::none();
        }
        return py::reinterpret_steal<py::object>(
            PyDate_FromDate(Raw.birth_year, Raw.birth_month, Raw.birth_day));
    }
    std::optional<std::string> Sex() const {
        if (Raw.valid == 0) {
            return std::nullopt;
        }
        return std::string(Raw.sex_text);
    }
    std::string Repr() const {
        if (Raw.valid != 0) {
            return std::string("Result(valid=True, birth_date=") + Raw.birth_date +
                   ", sex=" + Raw.sex_text + ")";
        }
        return std::string("Result(valid=False, rule=") + Raw.rule_name + ")";
    }
};

Result Check(const py::str& code) {
    const std::string_view text = Utf8Of(code);
    Result result;
    tamsuvi_check(text.data(), text.size(), &result.Raw);
    return result;
}

// The items of any iterable, as a list or tuple that the loops index.
py::object AsSequence(const py::handle& codes) {
    PyObject* sequence = PySequence_Fast(codes.ptr(), "codes must be an iterable of str");
    if (sequence == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::object>(sequence);
}

py::list IsValidMany(const py::handle& codes) {
    const py::object sequence = AsSequence(codes);
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(sequence.ptr());
    PyObject** items = PySequence_Fast_ITEMS(sequence.ptr());
    py::list answers(count);
    // The strs of a long list lie anywhere in memory: each is fetched well before it is read.
    constexpr Py_ssize_t Ahead = 16;
    for (Py_ssize_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            __builtin_prefetch(items[i + Ahead]);
            __builtin_prefetch(reinterpret_cast<const char*>(items[i + Ahead]) + 64);
        }
        const std::string_view text = Utf8Of(items[i]);
        PyObject* answer = tamsuvi_is_valid(text.data(), text.size()) != 0 ? Py_True : Py_False;
        Py_INCREF(answer);
        PyList_SET_ITEM(answers.ptr(), i, answer);
    }
    return answers;
}

std::vector<Result> CheckMany(const py::handle& codes) {
    const py::object sequence = AsSequence(codes);
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(sequence.ptr());
    PyObject** items = PySequence_Fast_ITEMS(sequence.ptr());
    std::vector<Result> results(static_cast<std::size_t>(count));
    for (Py_ssize_t i = 0; i < count; ++i) {
        const std::string_view text = Utf8Of(items[i]);
        tamsuvi_check(text.data(), text.size(), &results[static_cast<std::size_t>(i)].Raw);
    }
    return results;
}

py::str Compact(const py::str& code) {
    const std::string_view text = Utf8Of(code);
    std::string buffer(text.size() + 1, '\0');
    std::size_t length = 0;
    tamsuvi_compact(text.data(), text.size(), buffer.data(), buffer.size(), &length);
    return {buffer.data(), length};
}

int CheckDigit(const py::str& digits) {
    const std::string_view text = Utf8Of(digits);
    const int digit = tamsuvi_check_digit(text.data(), text.size());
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
    switch (tamsuvi_age(text.data(), text.size(), year, month, day, &age)) {
    case TAMSUVI_OK:
        return age;
    case TAMSUVI_INVALID_CODE:
        throw py::value_error(std::string(py::repr(code)) +
                              " has no age: " + std::string(Check(code).Message()));
    case TAMSUVI_NOT_BORN:
        throw py::value_error(std::string(py::repr(code)) + " is not born on " +
                              std::to_string(year) + "-" + std::to_string(month) + "-" +
                              std::to_string(day));
    default:
        throw py::value_error("no such day");
    }
}

tamsuvi_filter Filter(int sex, int fromYear, int fromMonth, int fromDay, int toYear, int toMonth,
                      int toDay) {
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
    std::vector<char> codes(count * TAMSUVI_CODE_LENGTH);
    if (tamsuvi_generate(&filter, seed, 0, count, codes.data()) != TAMSUVI_OK) {
        throw py::value_error("the filter allows " +
                              std::to_string(tamsuvi_generate_count(&filter)) + " codes, not " +
                              std::to_string(count));
    }
    py::list list(static_cast<py::ssize_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* code = PyUnicode_FromStringAndSize(codes.data() + i * TAMSUVI_CODE_LENGTH,
                                                     TAMSUVI_CODE_LENGTH);
        if (code == nullptr) {
            throw py::error_already_set();
        }
        PyList_SET_ITEM(list.ptr(), static_cast<py::ssize_t>(i), code);
    }
    return list;
}

// The calls made once per code, in Python's own calling convention: pybind11's dispatch would
// cost more than the check.
PyObject* FastIsValid(PyObject* /*module*/, PyObject* code) noexcept {
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_Check(code) ? PyUnicode_AsUTF8AndSize(code, &size) : nullptr;
    if (bytes == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_TypeError, "a code is a str, not %s", Py_TYPE(code)->tp_name);
        }
        return nullptr;
    }
    return PyBool_FromLong(tamsuvi_is_valid(bytes, static_cast<std::size_t>(size)));
}

PyMethodDef FastMethods[] = {
    {"is_valid", FastIsValid, METH_O,
     "is_valid(code: str) -> bool\n\nTrue when code is a valid code. Raises TypeError when code "
     "is not a str."},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

PYBIND11_MODULE(_tamsuvi, module) {
    if (PyModule_AddFunctions(module.ptr(), FastMethods) != 0) {
        throw py::error_already_set();
    }
    PyDateTime_IMPORT;
    module.doc() = "The native part of tamsuvi: use the tamsuvi package, not this module.";
    py::class_<Result>(module, "Result",
                       "The outcome of checking a code: valid, the rule broken, the message, "
                       "and for a valid code its birth date and sex.")
        .def_property_readonly("valid", &Result::Valid, "True for a valid code.")
        .def_property_readonly("rule", &Result::Rule,
                               "The first rule broken, named as tamsuvi-check names it "
                               "(\"too-short\", \"check-digit\", ...); None for a valid code.")
        .def_property_readonly("message", &Result::Message,
                               "The Estonian message, such as \"Isikukood korrektne.\".")
        .def_property_readonly("birth_date", &Result::BirthDate,
                               "The birth date of a valid code as a datetime.date, else None.")
        .def_property_readonly("sex", &Result::Sex,
                               "\"Mees\" or \"Naine\" for a valid code, else None.")
        .def("__bool__", &Result::Valid)
        .def("__repr__", &Result::Repr);
    module.def("check", &Check, py::arg("code"));
    module.def("check_many", &CheckMany, py::arg("codes"));
    module.def("is_valid_many", &IsValidMany, py::arg("codes"));
    module.def("compact", &Compact, py::arg("code"));
    module.def("check_digit", &CheckDigit, py::arg("digits"));
    module.def("age", &Age, py::arg("code"), py::arg("year"), py::arg("month"), py::arg("day"));
    module.def("generate_count", &GenerateCount);
    module.def("generate", &Generate);
    module.def("random_seed", [] { return tamsuvi_random_seed(); });
    module.attr("__version__") = tamsuvi_version();
}
