// The qualitative identification page's audit records and the rows of its event list.
#include "qual/CQualIdentView.h"

#include "framework/CWndHelpers.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CTirrelEventList.h"

#include <QTreeWidget>

namespace {
using V = CQualIdentView;

// The history records of the page's OK, in the order they are written. The labels of the two
// range fields follow the range labels on show (rows 8 and 9).
constexpr size_t kTrace2Row = 6, kRange1Row = 7, kRange2Row = 8, kSelectByRow = 24;

// The Ondrel advanced settings, the initial values of the event-driven integrator and the
// identification that a detector without spectra forces.
const char* const kNoiseMethodLabel = "Qual: Ondrel Noise method";
const char* const kRMSLabel = "Qual: RMS Detection";
const char* const kMinPeakWidthLabel = "Qual: Ondrel minimum peak width";
const char* const kMultipletLabel = "Qual: Ondrel Multiplet resolution";
const char* const kTailExtensionLabel = "Qual: Ondrel area tail extension";
const char* const kScanWindowLabel = "Qual: Ondrel area scan window";
// The three words after the algorithm's name match the parts of a row from
// CollectInitialValueRows, which joins time, event and value with colons in that order.
const char* const kInitialValueLabel = "Qual: Merrow:Time:Event:Value";
const char* const kIdentificationLabel = "Qual: Peak identification";
const char* const kRangePrefix = "Qual: ";

// Serves twice: EventRowTexts puts it in the time column of an initial event, and
// CollectInitialValueRows picks its rows by comparing that column with it.
const char* const kInitialValue = "Initial Val";

// Method 0 has a text of its own; any other number reads as repetitive noise. RMSText below works
// the other way round and tests for 1, so an unexpected number reads as disabled there.
CString NoiseMethodText(int method) { return method == 0 ? AuditText::RuvelleNoise : AuditText::RepetitiveNoise; }
CString RMSText(int rms) { return rms == 1 ? AuditText::Enabled : AuditText::Disabled; }
}

// The position of a row is its identity: the k...Row constants above index this list from 0, so
// kSelectByRow = 24 is the By Area line. Inserting or moving a row means changing those constants,
// or AuditLabel, AuditValue and IsAudited act on the wrong control.
std::vector<QualAuditRow> CQualIdentView::AuditRows()
{
    using namespace AuditText;
    // The two rows with a null label get their text from AuditLabel when the record is written,
    // since what a range is called depends on the trace selected at that time.
    return {
        {"Qual: Detector type", V::IDC_DETECTOR, Modify},
        {"Qual: Peak detect", V::IDC_PEAK_DETECT, Modify},
        {"Qual: Delay (min)", V::IDC_DELAY, Edit},
        {"Qual: Filter", V::IDC_FILTER, Modify},
        {"Qual: Trace 1", V::IDC_TRACE1, Modify},
        {"Qual: Trace operator", V::IDC_TRACE_OPERATOR, Modify},
        {"Qual: Trace 2", V::IDC_TRACE2, Modify},
        {nullptr, V::IDC_RANGE1, Edit},
        {nullptr, V::IDC_RANGE2, Edit},
        {"Qual: RT range(min)", V::IDC_RT_RANGE, Edit},
        {"Qual: Smoothing points", V::IDC_SMOOTHING, Edit},
        {"Qual: S/N Threshold", V::IDC_SN_THRESHOLD, Edit},
        {"Qual: Enable valley detection", V::IDC_VALLEY, Modify},
        {"Qual: Expected width(sec)", V::IDC_EXPECTED_WIDTH, Edit},
        {"Qual: Halvard constrain peak width", V::IDC_CONSTRAIN_WIDTH, Modify},
        {"Qual: Peak height(%)", V::IDC_PEAK_HEIGHT, Edit},
        {"Qual: Tailing factor", V::IDC_TAILING, Edit},
        {"Qual: Ondrel baseline window", V::IDC_BASELINE_WINDOW, Edit},
        {"Qual: Ondrel area noise factor", V::IDC_AREA_NOISE, Edit},
        {"Qual: Ondrel peak noise factor", V::IDC_PEAK_NOISE, Edit},
        {"Qual: Ondrel Constrain peak width", V::IDC_ONDREL_CONSTRAIN, Modify},
        {"Qual: Ondrel Peak Height", V::IDC_ONDREL_PEAK_HEIGHT, Edit},
        {"Qual: Ondrel Tailing factor", V::IDC_ONDREL_TAILING, Edit},
        {"Qual: Select top peaks", V::IDC_SELECT_TOP, Modify},
        {"Qual: Select Top Peaks Radio Button", V::IDC_BY_AREA, Modify},
        {"Qual: Num to select", V::IDC_NUM_TO_SELECT, Edit},
        {"Qual: Rel peak height threshold", V::IDC_REL_HEIGHT, Modify},
        {"Qual: Percent of highest peak", V::IDC_PERCENT_HIGHEST, Edit},
    };
}

CString CQualIdentView::AuditLabel(size_t row) const
{
    if (row == kRange1Row)
        return m_traces.Range1AuditLabel(kRangePrefix);
    if (row == kRange2Row)
        return m_traces.Range2AuditLabel(kRangePrefix);
    return CQualPageBase::AuditLabel(row);
}

CString CQualIdentView::AuditValue(size_t row) const
{
    // The two radio buttons share one history row that is tied to By Area, so the value has to be
    // worked out from both. With neither button checked it is empty.
    if (row == kSelectByRow) {
        if (IsDlgButtonChecked(this, IDC_BY_AREA))
            return AuditText::SelectByArea;
        return IsDlgButtonChecked(this, IDC_BY_HEIGHT) ? CString(AuditText::SelectByHeight) : CString();
    }
    return CQualPageBase::AuditValue(row);
}

bool CQualIdentView::IsAudited(size_t row) const
{
    // Trace 2 is disabled while no operator joins it to trace 1, and a disabled list has no
    // setting worth a record.
    if (row == kTrace2Row)
        return IsDlgItemEnabled(this, IDC_TRACE2);
    if (row == kRange2Row) {
        const QWidget* second = GetDlgItem(this, IDC_RANGE2);
        // isHidden tells whether the control itself was hidden. isVisible would also be false
        // while a parent is not shown, and a change of the second range would then go unrecorded.
        return second && !second->isHidden() && second->isEnabled();
    }
    return true;
}

// The six settings of the shared Ondrel dialog: the method's before the commit against the
// working copy the dialog edited.
void CQualIdentView::AuditOndrelAdvanced(const CPeakDetection& before)
{
    // The caller passes a copy of the method taken before the dialog's settings reach it. With the
    // method as it is after the copying, old and new would be equal.
    const PeakDetectionRecord& o = before.Record();
    const PeakDetectionRecord& n = m_pWorking->Record();
    // The two coded settings are turned into words first, so that the history shows names and not
    // numbers; the four settings after them are plain integers and are logged as such.
    CString old = NoiseMethodText(o.NoiseMethod);
    LogHistoryChange(&old, NoiseMethodText(n.NoiseMethod), kNoiseMethodLabel, AuditText::Modify, false, 0, 0);
    old = RMSText(o.RMSNoise);
    LogHistoryChange(&old, RMSText(n.RMSNoise), kRMSLabel, AuditText::Modify, false, 0, 0);
    LogHistoryChangeInt(o.MinPeakWidth, n.MinPeakWidth, kMinPeakWidthLabel, AuditText::Edit, 0, 0);
    LogHistoryChangeInt(o.MultipletResolution, n.MultipletResolution, kMultipletLabel, AuditText::Edit, 0, 0);
    LogHistoryChangeInt(o.AreaTailExtension, n.AreaTailExtension, kTailExtensionLabel, AuditText::Edit, 0, 0);
    LogHistoryChangeInt(o.AreaScanWindow, n.AreaScanWindow, kScanWindowLabel, AuditText::Edit, 0, 0);
}

// Both texts are fixed, so this fits just the one case in which OnDetectorTypeChange calls it: the
// identification was not by highest peak and has been forced to it.
void CQualIdentView::AuditHighestPeakSwitch()
{
    CString old = AuditText::Spectrum;
    LogHistoryChange(&old, AuditText::HighestPeak, kIdentificationLabel, AuditText::Modify, false, 0, 0);
}

void CQualIdentView::AuditInitialValues(const CTirrelEventList& before)
{
    // Both sides go through the same formatting, so two values that agree to three decimals give
    // equal texts.
    const QStringList oldRows = CollectInitialValueRows(before);
    const QStringList newRows = CollectInitialValueRows(m_pWorking->TirrelEventList());
    // A row that came or went is a change too: its other side reads empty.
    for (qsizetype i = 0; i < std::max(oldRows.size(), newRows.size()); ++i) {
        // Rows are paired by position. QStringList::value gives an empty string past the end: with
        // three old rows and two new ones, the third pass logs the old text against an empty one.
        CString old = oldRows.value(i);
        LogHistoryChange(&old, newRows.value(i), kInitialValueLabel, AuditText::Edit, false, 0, 0);
    }
}

// --- the event list ------------------------------------------------------------------------------------

QStringList CQualIdentView::EventRowTexts(const CTirrelEvent& e) const
{
    // The event's type decides how a value reads: types 0 and 3 as a number, so 0.5 becomes 0.500,
    // types 1 and 2 as a switch, so 1.0 becomes On, and others as not applicable. Value and Value2
    // of an event share the type.
    auto value = [this, &e](double v) -> CString {
        switch (m_eventDefinitions.EventType(e.OpCode)) {
        case 0:
        case 3: return QString::asprintf("%.3lf", v);
        case 1:
        case 2: return v != 0.0 ? QStringLiteral("On") : QStringLiteral("Off");
        default: return AuditText::NA;
        }
    };
    const CString time =
        m_eventDefinitions.IsOPCodeInitialEvent(e.OpCode) ? CString(kInitialValue) : QString::asprintf("%.3lf", e.Time);
    // The order is that of the list's columns. OnInitialUpdate hides columns 1 and 4, and
    // CollectInitialValueRows reads texts 0, 2 and 3, so a new column must keep these places or
    // change both.
    return {time, QString::asprintf("%3d", e.OpCode), m_eventDefinitions.EventLabel(e.OpCode), value(e.Value),
            value(e.Value2)};
}

void CQualIdentView::FillEventList()
{
    auto* list = GetDlgItemAs<QTreeWidget>(this, IDC_EVENT_LIST);
    if (!list || !m_pWorking)
        return;
    list->clear();
    const CTirrelEventList& events = m_pWorking->TirrelEventList();
    for (int i = 0; i < events.NumEvents(); ++i) {
        // Constructing the item with the list as parent appends it and gives the list ownership;
        // the clear above deletes the items of the previous filling.
        auto* item = new QTreeWidgetItem(list, EventRowTexts(events[i]));
        for (int column = 0; column < 5; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QStringList CQualIdentView::CollectInitialValueRows(const CTirrelEventList& events) const
{
    QStringList rows;
    for (int i = 0; i < events.NumEvents(); ++i) {
        const QStringList texts = EventRowTexts(events[i]);
        // Timed events carry a number in the first text and drop out here, which leaves just the
        // initial values.
        if (texts[0] == QLatin1String(kInitialValue))
            rows << QStringLiteral("%1:%2:%3").arg(texts[0], texts[2], texts[3]);
    }
    return rows;
}
