#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/CIndividualConstraint.h"
#include "suite/methodmodel/CIonConstraint.h"
#include "suite/methodmodel/ConstraintsRecord.h"

#include <QList>

// The library search constraints: a record, the name fragment, the elements-in-compound list
// and the element and ion constraint lists. Getters answer nullptr outside their list;
// Insert... puts a default item at the index (clamped to the list) and returns it; Add...
// appends a copy. Pointers stay valid until that list changes.
class CConstraints
{
public:
    ConstraintsRecord& Record() { return m_record; }
    const ConstraintsRecord& Record() const { return m_record; }

    CString FragmentName() const { return m_fragment; }
    void FragmentName(const CString& fragment) { m_fragment = fragment; }

    // Element symbols separated by single blanks; the setter trims the text and collapses runs
    // of white space into one blank.
    CString ElementInCompound() const { return m_elements; }
    void ElementInCompound(const CString& elements) { m_elements = elements.simplified(); }

    int NumIndividualConstraints() const { return int(m_individual.size()); }
    CIndividualConstraint* GetIndConstraint(int i);
    const CIndividualConstraint* GetIndConstraint(int i) const;
    CIndividualConstraint* InsertIndConstraint(int i);
    void AddIndConstraint(const CIndividualConstraint& item) { m_individual.append(item); }
    void DeleteIndConstraint(int i);

    int NumIonConstraints() const { return int(m_ions.size()); }
    CIonConstraint* GetIonConstraint(int i);
    const CIonConstraint* GetIonConstraint(int i) const;
    CIonConstraint* InsertIonConstraint(int i);
    void AddIonConstraint(const CIonConstraint& item) { m_ions.append(item); }
    void DeleteIonConstraint(int i);
    void DeleteAllIonConstraints() { m_ions.clear(); }

    bool operator==(const CConstraints&) const = default;

private:
    friend class MethodJson;

    ConstraintsRecord m_record;
    CString m_fragment;
    CString m_elements;
    QList<CIndividualConstraint> m_individual;
    QList<CIonConstraint> m_ions;
};
