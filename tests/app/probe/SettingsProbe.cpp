// What the rights and audit services take from the machine settings, as a program started in
// the caller's environment sees it: one "name=value" line each.
#include "suite/compliance/CCFRUtil.h"
#include "suite/registry/CKRegKey.h"
#include "suite/security/CSecurityCheck.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Dastrow");
    QCoreApplication::setApplicationName("Korvane");
    const CSecurityCheck rights;
    QTextStream out(stdout);
    out << "machine=" << CKRegKey::MachineSettingsFile() << '\n'
        << "valid=" << int(rights.IsValid()) << '\n'
        << "authorization=" << int(rights.IsAuthorizationTurnedOn()) << '\n'
        << "policy=" << rights.PolicyFile() << '\n'
        << "auditOff=" << int(CCFRUtil::AuditSwitchedOff()) << '\n'
        << "database=" << CCFRUtil::ConfiguredDatabasePath() << '\n';
    return 0;
}
