#pragma once

// The record of the library search options (CLibrarySearchOptions::Record()).
// SearchListCount always equals the number of entries of the search list: the operations of
// CLibrarySearchOptions keep it so, and the method file is checked against it. The mass defect
// correction starts as a line through two distinct masses (0 mmu at 1 amu, 300 mmu at 1000 amu),
// so that switching it on never leaves it undefined.
#include "suite/methodmodel/RecordFields.h"

#define MM_LIBRARY_SEARCH_RECORD_FIELDS(X)                                             \
    X(int, SimilarityMode, 0)         /* 0 Simple, 1 Hybrid, 2 Neutral loss */         \
    X(int, IdentityMode, 0)           /* 0 Normal, 1 Quick, 2 Penalize rare compounds */ \
    X(int, SearchType, 0)             /* 0 Identity, 1 Similarity */                   \
    X(int, Reserved, 0)               /* carried along, not edited by the program */   \
    X(int, SearchWithMW, 0)                                                            \
    X(int, ReverseSearch, 0)                                                           \
    X(int, AppendToUserLibrary, 0)                                                     \
    X(int, MolecularWeight, 0)                                                         \
    X(double, MaxHits, 10.0)          /* a whole number */                             \
    X(int, SearchListCount, 0)                                                         \
    X(int, MatchFactor, 0)                                                             \
    X(int, ReverseMatchFactor, 0)                                                      \
    X(int, Probability, 0)            /* % */                                          \
    X(int, MassDefectOn, 0)                                                            \
    X(int, Defect1, 0)                /* mmu */                                        \
    X(int, Defect2, 300)              /* mmu */                                        \
    X(double, Mass1, 1.0)             /* amu, where Defect1 applies */                 \
    X(double, Mass2, 1000.0)          /* amu, where Defect2 applies */

struct LibrarySearchRecord
{
    MM_RECORD_BODY(LibrarySearchRecord, MM_LIBRARY_SEARCH_RECORD_FIELDS)
};
