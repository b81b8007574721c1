#pragma once

// Records of plain values are declared from one field list each, X(type, name, initial value),
// so that the struct, its comparison and its storage in the method file cannot drift apart:
// every field of a list is written to and read from the file by its name.
//
// forEachField(visitor) calls visitor("Name", field) for every field in record order; the
// field is an int& or a double& (const in the const overload).

#define MM_DECLARE_FIELD(type, name, initial) type name = initial;
#define MM_VISIT_FIELD(type, name, initial) visitor(#name, name);

#define MM_RECORD_BODY(Record, FIELDS)                                   \
    FIELDS(MM_DECLARE_FIELD)                                             \
    template <class Visitor> void forEachField(Visitor&& visitor)        \
    {                                                                    \
        FIELDS(MM_VISIT_FIELD)                                           \
    }                                                                    \
    template <class Visitor> void forEachField(Visitor&& visitor) const  \
    {                                                                    \
        FIELDS(MM_VISIT_FIELD)                                           \
    }                                                                    \
    bool operator==(const Record&) const = default;
