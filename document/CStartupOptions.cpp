/*
 * Reads two on/off options from the current user's registry and writes each one singly; loading
 * can also write, because an option that cannot be read is stored from its member's current value.
 */
#include "document/CStartupOptions.h"

#include "suite/registry/CKRegKey.h"

namespace {
const char* const kKey = "Mevrick\\Settings";
const char* const kLoadLast = "LoadLastProcMethod";
const char* const kAutoOpen = "AutoOpenRawFile";

void WriteOption(const char* name, BYTE on)
{
    CKRegKey key;
    // If the key cannot be opened the write is dropped without a sign, so callers cannot tell
    // whether the option was stored.
    if (key.Open(HKEY_CURRENT_USER, kKey, true))
        key.SetInt(name, on ? 1 : 0);
}

// The stored value when it can be read; otherwise the current value is written back.
void LoadOption(CKRegKey& key, bool open, const char* name, BYTE& member)
{
    int value = 0;
    if (open && key.QueryInt(name, value))
        member = value == 1 ? 1 : 0;
    else
        WriteOption(name, member);
}
}

CStartupOptions::CStartupOptions() { Load(); }

void CStartupOptions::Load()
{
    CKRegKey key;
    const bool open = key.Open(HKEY_CURRENT_USER, kKey, false);
    LoadOption(key, open, kLoadLast, m_bLoadLastProcMethod);
    LoadOption(key, open, kAutoOpen, m_bAutoOpenRawFile);
}

void CStartupOptions::SaveLoadLastProcMethod(BYTE on) { WriteOption(kLoadLast, on); }

void CStartupOptions::SaveAutoOpenRawFile(BYTE on) { WriteOption(kAutoOpen, on); }
