/*
 * Gives indexed access to the two constraint lists through the same helpers the component lists
 * use, so an index is treated alike in both. The lists are independent: inserting into or deleting
 * from one leaves pointers into the other valid.
 */
#include "suite/methodmodel/CConstraints.h"

#include "suite/methodmodel/ListAccess.h"

using namespace methodmodel;

CIndividualConstraint* CConstraints::GetIndConstraint(int i) { return itemAt(m_individual, i); }
const CIndividualConstraint* CConstraints::GetIndConstraint(int i) const { return itemAt(m_individual, i); }
CIndividualConstraint* CConstraints::InsertIndConstraint(int i) { return insertAt(m_individual, i); }
void CConstraints::DeleteIndConstraint(int i) { removeAt(m_individual, i); }

CIonConstraint* CConstraints::GetIonConstraint(int i) { return itemAt(m_ions, i); }
const CIonConstraint* CConstraints::GetIonConstraint(int i) const { return itemAt(m_ions, i); }
CIonConstraint* CConstraints::InsertIonConstraint(int i) { return insertAt(m_ions, i); }
void CConstraints::DeleteIonConstraint(int i) { removeAt(m_ions, i); }
