#pragma once

#include "support/MzmlBuilder.h"
#include "support/TestEnvironment.h"
#include "suite/rawfile/CRawfile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

// A run of every detector kind: MS1 and MS2 scans with filters, PDA spectra, a UV channel and a
// total ion current chromatogram.
inline MzmlBuilder everyKind()
{
    MzmlBuilder b;
    MzmlBuilder::ScanEvent ms1;
    ms1.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]");
    MzmlBuilder::ScanEvent ms2;
    ms2.msLevel = 2;
    ms2.filter = QStringLiteral("FTMS + c ESI d Full ms2 250.25@cid35.00 [120.00-900.00]");
    ms2.lowMz = 120.0;
    ms2.precursorMz = 250.25;
    b.scans(60, 0.0, 6.0).event(ms1).event(ms2).peak(3.0, 0.2, 1000.0, 250.25).background(40, 30.0).noise(3.0);
    b.pda(30, 0.0, 6.0, 200.0, 300.0, 4.0);
    MzmlBuilder::Channel uv;
    uv.id = QStringLiteral("UV 254");
    b.channel(uv);
    MzmlBuilder::Channel tic;
    tic.id = QStringLiteral("TIC");
    tic.kind = MzmlBuilder::ChannelKind::TotalIonCurrent;
    b.channel(tic);
    return b;
}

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
