/*
 * Builds the JSON of a rights policy whose single entry under users is keyed by the login name of
 * the effective user id, so it applies to whoever runs the tests.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <pwd.h>
#include <unistd.h>

// Rights policies for the logged-on test user.
inline QString TestLogin() { return QString::fromLocal8Bit(getpwuid(geteuid())->pw_name); }

inline QJsonArray RightIds(std::initializer_list<int> ids)
{
    QJsonArray a;
    for (int i : ids)
        a.append(i);
    return a;
}

inline QJsonObject PolicyFor(bool authorization, const QJsonObject& me)
{
    return QJsonObject{{"authorization", authorization}, {"users", QJsonObject{{TestLogin(), me}}}};
}
