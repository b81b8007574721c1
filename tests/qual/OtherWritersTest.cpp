// The overlays of the Qual preview on runs as other writers write them: the tests' own run
// rewritten by pwiz lite in its writer's variants (the reference reader of the project) gives
// the same purity and the same enhanced spectrum as the run itself.
#include "QualPageFixture.h"

#include "PwizReference.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/plot/CrawDisplaySet.h"

#include <algorithm>

namespace {
// MS scans with an ion at m/z 200 over a constant background ion at 150, and PDA spectra with
// a band at 250 nm, the compound eluting at 4 minutes.
MzmlBuilder MixedRun()
{
    MzmlBuilder b;
    b.scans(301, 0.0, 8.0).event({1, QString(), 100.0, 400.0, 0.0});
    b.peak(4.0, 0.08, 1.0e4, 200.0).peak(4.0, 100.0, 2.0e3, 150.0);
    b.pda(241, 0.0, 8.0, 200.0, 400.0, 2.0);
    MzmlBuilder::Peak band;
    band.rt = 4.0;
    band.width = 0.08;
    band.height = 400.0;
    band.mz = 250.0;
    band.band = 15.0;
    b.pdaPeak(band);
    return b;
}

struct Overlays
{
    double purity = -1.0;
    int enhancedMode = -1;
    size_t enhancedMasses = 0;   // above 1 % of the base peak
};
}

class OtherWritersTest : public QualPageTest
{
public:
    // The purity (PDA detection) and the enhancement (MS detection) the preview shows for a run.
    Overlays Show(const QString& path)
    {
        Overlays out;
        OpenMethod([](CProcMethod& m) {
            m.GetPeakDetection()->Record().DetectorType = VDT_PDA;
            m.GetPeakDetection()->Record().Trace1Type = 22;
            m.GetPeakPurity()->Record().Enabled = 1;
            m.GetPeakPurity()->Record().PeakCoverage = 80.0;
            m.GetSpecEnhanceOptions()->Record().Enabled = 1;
            m.GetSpecEnhanceOptions()->Record().Mode = 1;
        });
        CString error;
        EXPECT_TRUE(Doc()->AttachRawFile(path, error)) << error.toStdString();
        Pump();
        if (!Preview())
            return out;
        const CchroDisplay& chro = Preview()->ChroSet()->m_chroDisplay;
        if (!chro.PurityResults().empty())
            out.purity = chro.PurityResults().front().purity;
        Method()->DetectorType(VDT_MS);
        Method()->Record().Trace1Type = 1;
        Doc()->DetectGenerics();
        Doc()->UpdateViews(nullptr, HINT_REPLOT);
        Click(Preview()->ChroSet()->PixelOf(4.0, 50.0));
        const EnhancedSpectrum& e = Preview()->SpecSet()->m_specDisplay.Enhanced();
        out.enhancedMode = e.mode;
        // What stands out of the enhanced spectrum: above 1 % of its base peak (a background
        // subtracted leaves crumbs of the rounding).
        const double base = e.intensities.empty() ? 0.0 : *std::max_element(e.intensities.begin(), e.intensities.end());
        out.enhancedMasses = size_t(std::count_if(e.intensities.begin(), e.intensities.end(),
                                                  [base](double y) { return y >= base / 100.0; }));
        return out;
    }
    void Click(const QPoint& p)
    {
        Preview()->OnLButtonDown(p);
        Preview()->OnLButtonUp(p);
        Pump();
    }
};

TEST_F(OtherWritersTest, PurityAndEnhancementAgreeOnEveryWritersRun)
{
    const QString own = env.path("data/own.mzML");
    ASSERT_TRUE(MixedRun().write(own));
    const Overlays expected = Show(own);
    ASSERT_GT(expected.purity, 99.0) << "one compound";
    ASSERT_EQ(expected.enhancedMode, 1);
    EXPECT_EQ(expected.enhancedMasses, 1u) << "the background ion goes";

    using W = pwizref::WriteOptions;
    struct Variant
    {
        const char* name;
        W options;
    };
    const Variant variants[] = {
        {"indexed zlib 64-bit", {true, true, true, W::None, W::None, false}},
        {"unindexed plain 32-bit", {false, false, false, W::None, W::None, false}},
        {"numpress linear and slof", {true, false, true, W::Linear, W::Slof, false}},
        {"numpress pic with zlib", {true, true, true, W::Linear, W::Pic, false}},
        {"gzip", {true, true, true, W::None, W::None, true}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const QString path = env.path(QStringLiteral("data/pwiz-%1.mzML%2").arg(&v - variants).arg(v.options.gzip ? ".gz" : ""));
        std::string error;
        ASSERT_TRUE(pwizref::write(own.toStdString(), path.toStdString(), v.options, error)) << error;
        const Overlays got = Show(path);
        EXPECT_NEAR(got.purity, expected.purity, 0.5);
        EXPECT_EQ(got.enhancedMode, expected.enhancedMode);
        EXPECT_EQ(got.enhancedMasses, expected.enhancedMasses);
    }
}
