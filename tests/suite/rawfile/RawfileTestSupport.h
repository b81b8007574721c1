#pragma once

#include "support/MzmlBuilder.h"
#include "support/TestEnvironment.h"
#include "suite/rawfile/CRawfile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

// Each test gets a fresh folder; files are written there and opened as a user would open them.
class RawfileTest : public ::testing::Test
{
protected:
    QString write(const MzmlBuilder& builder, const QString& name = QStringLiteral("run.mzML"))
    {
        const QString path = env.path(name);
        EXPECT_TRUE(builder.write(path));
        return path;
    }
    QString writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("run.mzML"))
    {
        const QString path = env.path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    std::unique_ptr<CRawfile> open(const MzmlBuilder& builder, const QString& name = QStringLiteral("run.mzML"))
    {
        auto raw = std::make_unique<CRawfile>(write(builder, name));
        EXPECT_FALSE(raw->IsError()) << raw->GetErrorText().toStdString();
        return raw;
    }

    // A small MS run: 101 scans over 0 to 10 minutes, two ions with peaks at 3 and 6 minutes.
    static MzmlBuilder twoPeakRun()
    {
        MzmlBuilder b;
        b.scans(101, 0.0, 10.0).peak(3.0, 0.2, 1000.0, 250.25).peak(6.0, 0.3, 500.0, 410.5);
        return b;
    }

    TestEnvironment env;
};
