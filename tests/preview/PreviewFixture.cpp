/*
 * Prepares what the preview tests work on: it starts the program, writes a method file and a run
 * file into the test's own folder and opens the method through the File Open command. The run is
 * written but not attached, so a test calls Attach when it wants data on show. Command and Attach
 * end in Pump, which handles posted messages and Qt events before the test reads any state. The
 * mouse helpers call the view's handlers directly, with pixel positions and without pumping.
 */
#include "PreviewFixture.h"

#include "document/CMevrickFormView.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/MethodTypes.h"

void PreviewTest::SetUp()
{
    ASSERT_TRUE(Start());
    Pump();
    // The method has no calibration levels; its warning is switched off as a user would.
    CMevrickDoc::SetWarningBits(0x8000);
    Frame()->resize(1280, 900);
    Frame()->show();
    Pump();
    methodPath = WriteMethod();
    // The answer is queued first, because the file prompt comes up while the command below is
    // still running.
    prompts->ExpectFile(methodPath);
    Command(ID_FILE_OPEN);
    rawPath = WriteRun(Run());
}

void PreviewTest::TearDown() { Pump(); }

void PreviewTest::Pump()
{
    // Handling one queue can put new work into the other, so the two are emptied in turn several
    // times.
    for (int i = 0; i < 3; ++i) {
        AfxPumpMessages();
        QApplication::processEvents();
    }
}

void PreviewTest::Command(UINT id)
{
    Frame()->RouteCommand(id);
    Pump();
}

QString PreviewTest::WriteMethod(const std::function<void(CComponentIO&)>& edit)
{
    CProcMethod m;
    m.GetOptions()->Record().CalibrationMode = 1;
    auto* target = new CComponentIO("Target");
    ComponentRecord& r = target->Record();
    r.ComponentType = COMPONENT_TARGET;
    r.ExpectedRT = kApex;
    r.RTWindow = 60.0;
    r.DetectorType = VDT_MS;
    r.Trace1Type = 0;
    r.ViewWidth = 1.0;
    target->NumMassRanges(1);
    (*target)[0] = {199.5, 200.5};
    // The edit runs after the default values, so it can replace any of them, and before the method
    // takes the component.
    if (edit)
        edit(*target);
    m.AddOrReplaceComponent(target);
    m.GetPeakDetection()->Record().DetectorType = VDT_MS;
    m.GetPeakDetection()->Record().Trace1Type = 1;
    m.FileName(env.path("methods/preview.pmd"));
    EXPECT_NE(m.SaveToDisk(), 0);
    return m.FileName();
}

MzmlBuilder PreviewTest::Run()
{
    MzmlBuilder b;
    // 601 scans over 12 minutes leave gaps of 0.02 minutes, so scans fall exactly on both apexes,
    // 3.0 and 6.0.
    b.scans(601, 0.0, 12.0).event({1, QString(), 100.0, 600.0, 0.0});
    b.peak(kApex, 0.05, 1.0e4, 200.0).peak(3.0, 0.05, 2.0e4, 300.0);
    b.noise(2.0, 5);
    return b;
}

QString PreviewTest::WriteRun(const MzmlBuilder& run, const QString& name)
{
    const QString path = env.path("data/" + name);
    EXPECT_TRUE(run.write(path));
    return path;
}

void PreviewTest::Attach(const QString& path)
{
    CString error;
    ASSERT_TRUE(Doc()->AttachRawFile(path, error)) << error.toStdString();
    Pump();
}

void PreviewTest::Click(CChroSpecView* view, const QPoint& p)
{
    view->OnLButtonDown(p);
    view->OnLButtonUp(p);
}

void PreviewTest::Drag(CChroSpecView* view, const QPoint& from, const QPoint& to)
{
    view->OnLButtonDown(from);
    view->OnMouseMove((from + to) / 2);
    view->OnMouseMove(to);
    view->OnLButtonUp(to);
}

void PreviewTest::SelectPane(CChroSpecView* view, CrawDisplaySet* set)
{
    const QRect area = set->PlotArea();
    // Pixel rows count downwards, so 8 less than the top lies above the plotting area: a top of 40
    // gives row 32.
    Click(view, QPoint(area.center().x(), area.top() - 8));
}

HintRecorder* PreviewTest::AddRecorder()
{
    auto* recorder = new HintRecorder;
    // The frame owns the recorder, which goes with it unless the test deletes it earlier.
    recorder->setParent(Frame());
    recorder->hide();
    Doc()->AddView(recorder);
    return recorder;
}

QLineEdit* PreviewTest::FocusEditOnPage()
{
    auto* edit = new QLineEdit(Frame()->GetActiveFormView());
    edit->show();
    // A widget takes the keyboard focus only in an active window.
    Frame()->activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    Pump();
    return edit;
}

double PreviewTest::XLow(CrawDisplaySet* set) const
{
    double low = 0.0, high = 0.0;
    set->IsChromatogram() ? set->GetTimeRange(low, high) : set->GetMassRange(low, high);
    return low;
}

double PreviewTest::XHigh(CrawDisplaySet* set) const
{
    double low = 0.0, high = 0.0;
    set->IsChromatogram() ? set->GetTimeRange(low, high) : set->GetMassRange(low, high);
    return high;
}

const CPeak* PreviewTest::TargetPeak() const
{
    return Doc()->GetResultFile() ? Doc()->GetResultFile()->GetPeak(CRsltFile::COMPONENT_PEAKS, "Target") : nullptr;
}
