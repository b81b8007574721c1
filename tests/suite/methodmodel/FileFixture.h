/*
 * Gives file tests a base fixture whose paths lie under the methods folder of the test's own
 * environment. The JSON helpers go through the byte helpers, so a test can load a saved file,
 * change its bytes or its object, and write it back.
 */
#pragma once

// A fresh folder per test, and small helpers to write and rewrite files in it.
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

class MethodFileTest : public ::testing::Test
{
protected:
    TestEnvironment env;

    QString path(const QString& name) const { return env.path("methods/" + name); }

    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A file that cannot be opened reads as empty bytes, and readJson then returns an empty
    // object.
    static QByteArray readBytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QJsonObject readJson(const QString& file) { return QJsonDocument::fromJson(readBytes(file)).object(); }

    static void writeJson(const QString& file, const QJsonObject& root)
    {
        writeBytes(file, QJsonDocument(root).toJson(QJsonDocument::Compact));
    }

    static void makeReadOnly(const QString& file)
    {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
};
