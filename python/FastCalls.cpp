#include "FastCalls.h"

#include "Result.h"
#include "tamsuvi.h"

#include <cstddef>

namespace {

// The UTF-8 bytes of a code: an ASCII str's own characters, read in place, or the UTF-8 that
// CPython makes once and keeps with the str. False, with TypeError or for a lone surrogate
// UnicodeEncodeError set, when there are none.
bool Utf8Of(PyObject* code, const char*& bytes, Py_ssize_t& size) noexcept {
    if (!PyUnicode_Check(code)) {
        PyErr_Format(PyExc_TypeError, "a code is a str, not %s", Py_TYPE(code)->tp_name);
        return false;
    }
    if (PyUnicode_IS_COMPACT_ASCII(code)) {
        bytes = static_cast<const char*>(PyUnicode_DATA(code));
        size = PyUnicode_GET_LENGTH(code);
        return true;
    }
    bytes = PyUnicode_AsUTF8AndSize(code, &size);
    return bytes != nullptr;
}

PyObject* IsValid(PyObject* /*module*/, PyObject* code) noexcept {
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    if (!Utf8Of(code, bytes, size)) {
        return nullptr;
    }
    return PyBool_FromLong(tamsuvi_is_valid(bytes, static_cast<std::size_t>(size)));
}

PyObject* CheckBytes(const char* bytes, Py_ssize_t size) noexcept {
    tamsuvi_result result;
    tamsuvi_check(bytes, static_cast<std::size_t>(size), &result);
    return ResultFor(result);
}

PyObject* Check(PyObject* /*module*/, PyObject* code) noexcept {
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    return Utf8Of(code, bytes, size) ? CheckBytes(bytes, size) : nullptr;
}

// A batch: answer(bytes, size) for each item of any iterable, read as a list or tuple, into a
// list; the first item that is no code ends it with the error. Nothing in the loop runs Python
// code, so the sequence cannot change under it.
template <typename Answer> PyObject* Many(PyObject* codes, Answer answer) noexcept {
    PyObject* sequence = PySequence_Fast(codes, "codes must be an iterable of str");
    if (sequence == nullptr) {
        return nullptr;
    }
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(sequence);
    PyObject** items = PySequence_Fast_ITEMS(sequence);
    PyObject* answers = PyList_New(count);
    // The strs of a long list lie anywhere in memory: each is fetched well before it is read,
    // its head and its characters, which follow the head and may start another cache line.
    constexpr Py_ssize_t Ahead = 16;
    for (Py_ssize_t i = 0; answers != nullptr && i < count; ++i) {
        if (i + Ahead < count) {
            const auto* ahead = reinterpret_cast<const char*>(items[i + Ahead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(PyASCIIObject));
        }
        const char* bytes = nullptr;
        Py_ssize_t size = 0;
        PyObject* item = Utf8Of(items[i], bytes, size) ? answer(bytes, size) : nullptr;
        if (item == nullptr) {
            Py_CLEAR(answers);
            break;
        }
        PyList_SET_ITEM(answers, i, item);
    }
    Py_DECREF(sequence);
    return answers;
}

PyObject* IsValidMany(PyObject* /*module*/, PyObject* codes) noexcept {
    return Many(codes, [](const char* bytes, Py_ssize_t size) {
        PyObject* answer =
            tamsuvi_is_valid(bytes, static_cast<std::size_t>(size)) != 0 ? Py_True : Py_False;
        Py_INCREF(answer);
        return answer;
    });
}

PyObject* CheckMany(PyObject* /*module*/, PyObject* codes) noexcept {
    return Many(codes, CheckBytes);
}

} // namespace

PyMethodDef FastMethods[] = {
    {"is_valid", IsValid, METH_O,
     "is_valid(code: str) -> bool\n\nTrue when code is a valid code. Raises TypeError when code "
     "is not a str."},
    {"check", Check, METH_O,
     "check(code: str) -> Result\n\nCheck a code: the Result says whether it is valid, the first "
     "rule it breaks, the Estonian message, and for a valid code the birth date and the sex.\n\n"
     "Raises TypeError when code is not a str."},
    {"is_valid_many", IsValidMany, METH_O,
     "is_valid_many(codes: Iterable[str]) -> List[bool]\n\nWhether each code of an iterable is "
     "valid, in one call: the fast way over many codes."},
    {"check_many", CheckMany, METH_O,
     "check_many(codes: Iterable[str]) -> List[Result]\n\nCheck every code of an iterable in "
     "one call: a Result for each, in order."},
    {nullptr, nullptr, 0, nullptr},
};
