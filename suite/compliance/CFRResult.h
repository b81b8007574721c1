#pragma once

#include <QtGlobal>

// Results of the compliance database service, HRESULT-like: 0 success, 0x8000xxxx failures.
using CFRRESULT = quint32;

constexpr CFRRESULT CFR_OK = 0;
constexpr CFRRESULT CFR_E_NOT_INITIALISED = 0x80002101;       // RegisterAppSession before Init
constexpr CFRRESULT CFR_E_NO_DRIVER = 0x80002102;             // Init: Qt's SQLite driver is missing
constexpr CFRRESULT CFR_E_INVALID_NAME = 0x80002103;          // AddStudy: an empty name
constexpr CFRRESULT CFR_E_DATABASE_UNAVAILABLE = 0x80002104;  // the database cannot be opened or written
constexpr CFRRESULT CFR_E_NOT_REGISTERED = 0x80002105;        // logging or committing without a session
constexpr CFRRESULT CFR_E_DUPLICATE_NAME = 0x80002106;        // AddStudy: the name is taken
constexpr CFRRESULT CFR_E_CONNECTION_DOWN = 0x80002107;       // reachable, but it refused a write
constexpr CFRRESULT CFR_E_MACHINE_SETTINGS = 0x80002108;      // Init: the machine settings cannot be used
constexpr CFRRESULT CFR_E_TRAIL_BROKEN = 0x80002109;          // the trail does not verify
constexpr CFRRESULT CFR_E_AUDIT_OFF = 0x80002110;             // the audit trail is switched off
