/*
 * Keeps texts by numeric id in one hash; a later registration of an id replaces the earlier one.
 */
#include "framework/CStringTable.h"

#include <QHash>

namespace {
QHash<UINT, CString>& table()
{
    // Built on first use, so even static initialisers can register texts.
    static QHash<UINT, CString> strings;
    return strings;
}
}

void AfxRegisterStrings(std::initializer_list<std::pair<UINT, const char*>> strings)
{
    for (const auto& [id, text] : strings)
        table().insert(id, QString::fromUtf8(text));
}

void AfxRegisterString(UINT id, const CString& text) { table().insert(id, text); }

CString AfxLoadString(UINT id) { return table().value(id); }

bool AfxHasString(UINT id) { return table().contains(id); }
