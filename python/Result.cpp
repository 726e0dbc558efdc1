// The result type: a check's C result kept whole, read by attribute. A check is a few
// nanoseconds, so what a call costs is the Python objects it makes: a broken rule's result is
// one object per rule, and names, messages and sexes are strs made once. A birth date is made
// when asked for: the one a loop has just let go is at hand in the allocator, nearer than any
// cache of dates.
#include "Result.h"

#include <datetime.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <tuple>

namespace {

struct ResultObject {
    PyObject Base; // what PyObject_HEAD declares
    tamsuvi_result Raw;
};

constexpr std::size_t RuleCount = TAMSUVI_RULE_CONVERSION + 1;

PyTypeObject* ResultType = nullptr;
// Made the first time a result hands them out, then kept: by rule, and by tamsuvi_sex.
std::array<PyObject*, RuleCount> RuleNames{};
std::array<PyObject*, RuleCount> Messages{}; // but for TAMSUVI_RULE_CONVERSION, which names a piece
std::array<PyObject*, 3> SexTexts{};
// The results of codes that break a rule other than the conversion: the rule is all they hold.
std::array<PyObject*, RuleCount> BrokenResults{};

const tamsuvi_result& RawOf(PyObject* self) noexcept {
    return reinterpret_cast<ResultObject*>(self)->Raw;
}

PyObject* NewReference(PyObject* object) noexcept {
    Py_INCREF(object);
    return object;
}

// A new reference to the str of text kept in slot, made there first if it is not yet.
PyObject* SharedText(PyObject*& slot, const char* text) noexcept {
    if (slot == nullptr) {
        slot = PyUnicode_InternFromString(text);
        if (slot == nullptr) {
            return nullptr;
        }
    }
    return NewReference(slot);
}

PyObject* GetValid(PyObject* self, void* /*closure*/) noexcept {
    return PyBool_FromLong(RawOf(self).valid);
}

PyObject* GetRule(PyObject* self, void* /*closure*/) noexcept {
    const tamsuvi_result& raw = RawOf(self);
    if (raw.valid != 0) {
        return NewReference(Py_None);
    }
    return SharedText(RuleNames[static_cast<std::size_t>(raw.rule)], raw.rule_name);
}

PyObject* GetMessage(PyObject* self, void* /*closure*/) noexcept {
    const tamsuvi_result& raw = RawOf(self);
    if (raw.rule != TAMSUVI_RULE_CONVERSION) {
        return SharedText(Messages[static_cast<std::size_t>(raw.rule)], raw.message);
    }
    std::array<char, 128> text{};
    const auto length = tamsuvi_message(&raw, text.data(), text.size());
    // A piece that is not UTF-8 is shown as Python shows undecodable bytes.
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(length), "surrogateescape");
}

PyObject* GetBirthDate(PyObject* self, void* /*closure*/) noexcept {
    const tamsuvi_result& raw = RawOf(self);
    if (raw.valid == 0) {
        return NewReference(Py_None);
    }
    return PyDate_FromDate(raw.birth_year, raw.birth_month, raw.birth_day);
}

PyObject* GetSex(PyObject* self, void* /*closure*/) noexcept {
    const tamsuvi_result& raw = RawOf(self);
    if (raw.valid == 0) {
        return NewReference(Py_None);
    }
    return SharedText(SexTexts[static_cast<std::size_t>(raw.sex)], raw.sex_text);
}

int IsTrue(PyObject* self) noexcept {
    return RawOf(self).valid;
}

PyObject* Repr(PyObject* self) noexcept {
    const tamsuvi_result& raw = RawOf(self);
    if (raw.valid != 0) {
        return PyUnicode_FromFormat("Result(valid=True, birth_date=%s, sex=%s)", raw.birth_date,
                                    raw.sex_text);
    }
    return PyUnicode_FromFormat("Result(valid=False, rule=%s)", raw.rule_name);
}

// What a result shows, its attributes, and nothing else: two results are equal when they show
// the same.
auto ShownOf(const tamsuvi_result& raw) noexcept {
    return std::make_tuple(raw.valid, raw.rule, raw.birth_year, raw.birth_month, raw.birth_day,
                           raw.sex, raw.bad_piece_length);
}

bool SameShown(const tamsuvi_result& a, const tamsuvi_result& b) noexcept {
    return ShownOf(a) == ShownOf(b) &&
           std::memcmp(a.bad_piece, b.bad_piece, static_cast<std::size_t>(a.bad_piece_length)) == 0;
}

PyObject* Compare(PyObject* self, PyObject* other, int op) noexcept {
    if ((op != Py_EQ && op != Py_NE) || !PyObject_TypeCheck(other, ResultType)) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    const bool same = SameShown(RawOf(self), RawOf(other));
    return PyBool_FromLong((op == Py_EQ) == same ? 1 : 0);
}

Py_hash_t Hash(PyObject* self) noexcept {
    const tamsuvi_result& raw = RawOf(self);
    PyObject* piece = PyBytes_FromStringAndSize(raw.bad_piece, raw.bad_piece_length);
    PyObject* shown = Py_BuildValue("(iiiiiiN)", raw.valid, raw.rule, raw.birth_year,
                                    raw.birth_month, raw.birth_day, raw.sex, piece);
    if (shown == nullptr) {
        return -1;
    }
    const Py_hash_t hash = PyObject_Hash(shown);
    Py_DECREF(shown);
    return hash;
}

void Deallocate(PyObject* self) noexcept {
    PyTypeObject* type = Py_TYPE(self);
    PyObject_Free(self);
    Py_DECREF(type);
}

// Made without the type's allocator: the result holds no Python object, so it needs neither
// the garbage collector nor zeroing.
PyObject* NewResult(const tamsuvi_result& raw) noexcept {
    auto* result = static_cast<ResultObject*>(PyObject_Malloc(sizeof(ResultObject)));
    if (result == nullptr) {
        return PyErr_NoMemory();
    }
    PyObject_Init(reinterpret_cast<PyObject*>(result), ResultType);
    result->Raw = raw;
    return reinterpret_cast<PyObject*>(result);
}

PyGetSetDef Attributes[] = {
    {"valid", GetValid, nullptr, "True for a valid code.", nullptr},
    {"rule", GetRule, nullptr,
     "The first rule broken, named as tamsuvi-check names it (\"too-short\", \"check-digit\", "
     "...); None for a valid code.",
     nullptr},
    {"message", GetMessage, nullptr, "The Estonian message, such as \"Isikukood korrektne.\".",
     nullptr},
    {"birth_date", GetBirthDate, nullptr,
     "The birth date of a valid code as a datetime.date, else None.", nullptr},
    {"sex", GetSex, nullptr, "\"Mees\" or \"Naine\" for a valid code, else None.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot Slots[] = {
    {Py_tp_doc, const_cast<char*>("The outcome of checking a code: valid, the rule broken, the "
                                  "message, and for a valid code its birth date and sex. Equal "
                                  "to another when all of these are the same.")},
    {Py_tp_getset, Attributes},
    {Py_tp_repr, reinterpret_cast<void*>(Repr)},
    {Py_tp_richcompare, reinterpret_cast<void*>(Compare)},
    {Py_tp_hash, reinterpret_cast<void*>(Hash)},
    {Py_tp_dealloc, reinterpret_cast<void*>(Deallocate)},
    {Py_nb_bool, reinterpret_cast<void*>(IsTrue)},
    {0, nullptr},
};

PyType_Spec ResultTypeSpec = {
    "tamsuvi.Result",
    sizeof(ResultObject),
    0,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION | Py_TPFLAGS_IMMUTABLETYPE,
    Slots,
};

} // namespace

bool AddResultType(PyObject* module) noexcept {
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) {
        return false;
    }
    ResultType = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&ResultTypeSpec));
    if (ResultType == nullptr) {
        return false;
    }
    Py_INCREF(ResultType);
    return PyModule_AddObject(module, "Result", reinterpret_cast<PyObject*>(ResultType)) == 0;
}

PyObject* ResultFor(const tamsuvi_result& result) noexcept {
    if (result.valid != 0 || result.rule == TAMSUVI_RULE_CONVERSION) {
        return NewResult(result);
    }
    PyObject*& shared = BrokenResults[static_cast<std::size_t>(result.rule)];
    if (shared == nullptr) {
        shared = NewResult(result);
        if (shared == nullptr) {
            return nullptr;
        }
    }
    return NewReference(shared);
}
