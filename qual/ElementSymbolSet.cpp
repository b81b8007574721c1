/*
 * Turns a fixed table of symbols into a hash set, built anew on each call; the table's order does
 * not survive in the set.
 */
#include "qual/ElementSymbolSet.h"

namespace {
// In atomic-number order.
const char* const kSymbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
    "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
    "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",
    "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};
// A lost comma would join two literals, "H" and "He" becoming "HHe", and leave 102 entries; the
// count catches that at build time.
static_assert(std::size(kSymbols) == 103);
}

ElementSymbolSet MakeElementSymbolSet()
{
    ElementSymbolSet set;
    for (const char* symbol : kSymbols)
        set.insert(QString::fromLatin1(symbol));
    return set;
}
