/*
 * Drives the running program for the Qual page tests the way a user would. A method is built in
 * memory, saved to the test folder and opened again through the File command, so the pages work on
 * what came back from disk. Input helpers set a control and raise its signal, and the record
 * readers commit pending audit records before querying them. SetUp must have started the program
 * before any other helper runs.
 */
#include "QualPageFixture.h"

#include "suite/methodmodel/MethodTypes.h"

#include <QApplication>

void QualPageTest::SetUp()
{
    ASSERT_TRUE(Start());
    Pump();
    // The methods have no calibration levels: that warning is switched off, as a user would.
    CMevrickDoc::SetWarningBits(0x8000);
    Frame()->resize(1400, 900);
    Frame()->show();
    Pump();
}

void QualPageTest::Pump()
{
    // Handling a message from one queue can post work to the other, so both are drained three
    // times in turn.
    for (int i = 0; i < 3; ++i) {
        AfxPumpMessages();
        QApplication::processEvents();
    }
}

void QualPageTest::Run(UINT id)
{
    ASSERT_NE(Frame(), nullptr);
    Frame()->RouteCommand(id);
    Pump();
}

void QualPageTest::OpenMethod(const std::function<void(CProcMethod&)>& fill)
{
    Doc()->SetModifiedFlag(false);   // no save question between the cases
    CProcMethod m;
    m.GetOptions()->Record().CalibrationMode = 1;
    PeakDetectionRecord& r = m.GetPeakDetection()->Record();
    r.DetectorType = VDT_MS;
    r.Trace1Type = 1;
    r.PeakDetectionType = 0;
    // The caller's changes come last, so they override the MS settings above.
    if (fill)
        fill(m);
    m.FileName(env.path("methods/qual.pmd"));
    ASSERT_NE(m.SaveToDisk(), 0);
    // The answer is queued before the command, because the file prompt is met while Run is still
    // working.
    prompts->ExpectFile(m.FileName());
    Run(ID_FILE_OPEN);
    Run(ID_VIEW_QUAL);
}

MzmlBuilder QualPageTest::MsRun()
{
    MzmlBuilder b;
    b.scans(601, 0.0, 12.0).event({1, QString(), 100.0, 600.0, 0.0});
    b.peak(6.0, 0.05, 1.0e4, 200.0).peak(3.0, 0.05, 2.0e4, 300.0);
    b.noise(2.0, 5);
    return b;
}

void QualPageTest::Attach(const MzmlBuilder& run)
{
    const QString path = env.path("data/run.mzML");
    ASSERT_TRUE(run.write(path));
    CString error;
    ASSERT_TRUE(Doc()->AttachRawFile(path, error)) << error.toStdString();
    Pump();
}

void QualPageTest::Type(QWidget* page, int id, const QString& text)
{
    auto* e = GetDlgItemAs<QLineEdit>(page, id);
    ASSERT_NE(e, nullptr) << id;
    e->setText(text);
    // setText does not emit textEdited, so without this line the page would not see the text as
    // typed by a user.
    emit e->textEdited(text);
}

void QualPageTest::Leave(QWidget* page, int id)
{
    auto* e = GetDlgItemAs<QLineEdit>(page, id);
    ASSERT_NE(e, nullptr) << id;
    emit e->editingFinished();
}

void QualPageTest::Choose(QWidget* page, int id, int index)
{
    auto* c = GetDlgItemAs<QComboBox>(page, id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_LT(index, c->count()) << id;
    c->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which stands for the user's own choice.
    emit c->activated(index);
}

void QualPageTest::ChooseText(QWidget* page, int id, const QString& text)
{
    auto* c = GetDlgItemAs<QComboBox>(page, id);
    ASSERT_NE(c, nullptr) << id;
    const int index = c->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << text.toStdString();
    Choose(page, id, index);
}

bool QualPageTest::Shown(QWidget* page, int id)
{
    const QWidget* w = GetDlgItem(page, id);
    // isHidden tells whether the control itself was hidden, so a parent that is not on screen does
    // not change the answer.
    return w && !w->isHidden();
}

QualHintProbe* QualPageTest::AddHintProbe()
{
    auto* probe = new QualHintProbe;
    probe->setParent(Frame());
    probe->hide();
    Doc()->AddView(probe);
    return probe;
}

QStringList QualPageTest::History()
{
    app->m_CFRUtil.CommitAllRecords("qual.pmd", env.path("methods"));
    return Audit().HistoryChanges();
}

QStringList QualPageTest::Events()
{
    app->m_CFRUtil.CommitAllRecords("qual.pmd", env.path("methods"));
    return Audit().EventDescriptions();
}

QStringList QualPageTest::HistoryWithActions()
{
    app->m_CFRUtil.CommitAllRecords("qual.pmd", env.path("methods"));
    QStringList out;
    for (const QVariantMap& r : Audit().Rows("history"))
        out << QStringList{r.value("item").toString(), r.value("old_value").toString(), r.value("new_value").toString(),
                           r.value("action").toString(), r.value("number1").toString(), r.value("number2").toString()}
                   .join('|');
    return out;
}
