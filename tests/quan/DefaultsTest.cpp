// A new component's defaults pass the checks of its own pages: a page the user never typed
// into can be left, and switching on a page's tests and pressing OK is accepted.
#include "tests/quan/QuanPageFixture.h"

#include "quan/CQuanCalibView.h"
#include "quan/CQuanIdentView.h"
#include "quan/CQuanPurityView.h"
#include "quan/CSuitabilityView.h"
#include "services/WarningBits.h"

#include <QComboBox>

namespace {
constexpr int kMs = 0, kPda = 3;
constexpr int kTarget = 0, kIstd = 1, kSurrogate = 4;

class DefaultsTest : public QuanPageTest
{
public:
    // File > New, then a component made on the Identification page from "<New>", with its
    // type chosen on the Calibration page (a surrogate, which no radio offers, as another
    // program writes it).
    void NewComponent(int chromatography, int detector, int type)
    {
        Doc()->SetModifiedFlag(false);
        Run(ID_FILE_NEW);
        Doc()->SetChromatographyType(chromatography);
        auto* ident = ShowPage<CQuanIdentView>(ID_PAGE_QUAN_IDENTIFICATION);
        ASSERT_NE(ident, nullptr);
        auto* names = GetDlgItemAs<QComboBox>(ident, CQuanIdentView::IDC_COMPONENT_NAME);
        names->setEditText("Fresh");
        emit names->lineEdit()->textEdited("Fresh");
        auto* detectors = GetDlgItemAs<QComboBox>(ident, CQuanIdentView::IDC_DETECTOR);
        detectors->setCurrentIndex(detector);
        emit detectors->activated(detector);
        ClickDlgButton(ident, CQuanIdentView::IDC_ACCEPT);
        ASSERT_NE(Stored("Fresh"), nullptr);
        if (type == kIstd) {
            auto* calib = ShowPage<CQuanCalibView>(ID_PAGE_QUAN_CALIBRATION);
            ClickDlgButton(calib, CQuanCalibView::IDC_TYPE_ISTD);
            ClickDlgButton(calib, CQuanCalibView::IDC_ACCEPT);
        } else if (type == kSurrogate) {
            Stored("Fresh")->Record().ComponentType = kSurrogate;
            Doc()->SelectComponentByName("Fresh", true);
        }
        ASSERT_EQ(Stored("Fresh")->Record().ComponentType, type);
    }
};
}

TEST_F(DefaultsTest, ANewComponentPassesTheChecksOfEveryPage)
{
    // The levels page tells about an ISTD without levels; a user who knows switched it off.
    CMevrickDoc::SetWarningBits(WARN_ISTD_COMP_NO_LEVELS);
    struct Variant { int chromatography, detector, type; };
    const Variant variants[] = {
        {0, kMs, kTarget}, {1, kMs, kTarget}, {0, kMs, kIstd}, {1, kMs, kIstd},
        {0, kMs, kSurrogate}, {1, kPda, kTarget}, {0, kPda, kSurrogate},
    };
    // Each page with limits, and the check boxes that switch on its tests.
    struct PageCase { const char* name; UINT command; std::vector<int> tests; bool pdaOnly; };
    const PageCase pages[] = {
        {"identification", ID_PAGE_QUAN_IDENTIFICATION, {}, false},
        {"calibration", ID_PAGE_QUAN_CALIBRATION, {}, false},
        {"levels", ID_PAGE_QUAN_LEVELS, {}, false},
        {"system suitability", ID_PAGE_QUAN_SUITABILITY,
         {CSuitabilityView::IDC_RESOLUTION_ENABLE, CSuitabilityView::IDC_SYMMETRY_ENABLE,
          CSuitabilityView::IDC_CLASSIFICATION_ENABLE},
         false},
        {"peak purity", ID_PAGE_QUAN_PURITY,
         {CQuanPurityView::IDC_PURITY_ENABLE, CQuanPurityView::IDC_LIMIT_WAVELENGTH}, true},
    };
    for (const Variant& v : variants) {
        NewComponent(v.chromatography, v.detector, v.type);
        for (const PageCase& p : pages) {
            if (p.pdaOnly && v.detector != kPda)
                continue;
            SCOPED_TRACE(testing::Message() << p.name << ", chromatography " << v.chromatography << ", detector "
                                            << v.detector << ", type " << v.type);
            const QStringList before = History();
            Run(p.command);
            CMevrickFormView* page = Frame()->GetActiveFormView();
            ASSERT_NE(page, nullptr);
            // The page untouched: it may be left.
            Tabs(page)->ClickTab(p.command == ID_PAGE_QUAN_IDENTIFICATION ? 2 : 0);
            AfxPumpMessages();
            EXPECT_NE(Frame()->GetActiveFormView(), page) << "an untouched page refused to be left";
            EXPECT_EQ(History(), before) << "nothing was changed";
            if (p.tests.empty())
                continue;
            // Its tests switched on without a value typed: OK accepts the defaults.
            Run(p.command);
            page = Frame()->GetActiveFormView();
            for (int id : p.tests)
                if (!IsDlgButtonChecked(page, id))
                    ClickDlgButton(page, id);
            ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
            EXPECT_FALSE(IsDlgItemEnabled(page, CQuanPageBase::IDC_ACCEPT)) << "OK was refused";
            for (const QString& row : History().mid(before.size()))
                EXPECT_TRUE(row.contains("heckbox|")) << "only the switches changed: " << row.toStdString();
        }
    }
    EXPECT_TRUE(prompts->Messages().isEmpty()) << prompts->Messages().join('\n').toStdString();
}
