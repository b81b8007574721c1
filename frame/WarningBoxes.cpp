/*
 * Maps each switchable warning's bit to the dialog that shows it. RegisterWarningBoxes hands the
 * warning service the factory MakeBox, not finished boxes. Each call of the factory makes a new
 * box, which the caller owns. Registration has to come before the first warning that needs a box.
 */
#include "frame/WarningBoxes.h"

#include "frame/CClearMSPeakConstraintsGridWarning.h"
#include "frame/CCompDataWarning.h"
#include "frame/CIRCNotAvailableWarning.h"
#include "frame/CISTDCompNoLevelsWarning.h"
#include "frame/CInsufficientLevelsWarning.h"
#include "frame/CInvalidFileWarning.h"
#include "frame/CMassPrecisionChangeWarning.h"
#include "frame/CMolecularWeightEnabledWarning.h"
#include "frame/CQualNoMorePagesWarning.h"
#include "frame/CQualSpectrumPeakIdentificationNotAvailableWarning.h"
#include "frame/CReprocessAllComponentsWarning.h"
#include "frame/CReprocessingQuanAndQualWarning.h"
#include "frame/CSaveAsDefaultWarning.h"
#include "frame/CSpecEnhanceNotAvailableWarning.h"
#include "frame/CSpectrumNotAvailableWarning.h"
#include "services/CWarningService.h"
#include "services/WarningBits.h"

#include <memory>

namespace {
// The box of a bit, or nullptr for a bit without one (0x1, 0x4 and any combination of bits).
std::unique_ptr<CDialog> MakeBox(DWORD bit, const CString& text, QWidget* parent)
{
    // The whole value is compared, not single bits, so a mask with two bits set matches no case.
    switch (bit) {
    case WARN_COMP_DATA: return std::make_unique<CCompDataWarning>();
    case WARN_ISTD_COMP_NO_LEVELS: return std::make_unique<CISTDCompNoLevelsWarning>();
    case WARN_QUAL_NO_MORE_PAGES: return std::make_unique<CQualNoMorePagesWarning>();
    case WARN_IRC_NOT_AVAILABLE: return std::make_unique<CIRCNotAvailableWarning>();
    case WARN_REPROCESSING_QUAN_AND_QUAL: return std::make_unique<CReprocessingQuanAndQualWarning>();
    // The bit is passed on here, while most boxes are made without it.
    case WARN_REPROCESS_ALL_COMPONENTS: return std::make_unique<CReprocessAllComponentsWarning>(bit);
    case WARN_SPECTRUM_NOT_AVAILABLE: return std::make_unique<CSpectrumNotAvailableWarning>();
    case WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID: return std::make_unique<CClearMSPeakConstraintsGridWarning>();
    // Three warnings share one class; the bit tells the box which of them it stands for, and the
    // caller's text gives the message.
    case WARN_INVALID_PROGRAM_FILE:
    case WARN_INVALID_REPORT_TEMPLATE:
    case WARN_DUPLICATE_REPORT_TEMPLATE: {
        auto box = std::make_unique<CInvalidFileWarning>(bit);
        box->SetText(text);
        // Only the duplicate template warning offers a Cancel button; the two invalid file
        // warnings can just be acknowledged.
        box->m_bShowCancel = bit == WARN_DUPLICATE_REPORT_TEMPLATE;
        return box;
    }
    case WARN_MOLECULAR_WEIGHT_ENABLED: return std::make_unique<CMolecularWeightEnabledWarning>();
    case WARN_SPEC_ENHANCE_NOT_AVAILABLE: return std::make_unique<CSpecEnhanceNotAvailableWarning>();
    case WARN_INSUFFICIENT_LEVELS: {
        auto box = std::make_unique<CInsufficientLevelsWarning>();
        // The text must be set before the box is returned, since the factory is the only place
        // here that has both the text and the concrete type.
        box->m_strText = text;
        return box;
    }
    case WARN_QUAL_SPECTRUM_PEAK_ID_NOT_AVAILABLE:
        return std::make_unique<CQualSpectrumPeakIdentificationNotAvailableWarning>();
    case WARN_MASS_PRECISION_CHANGE: return std::make_unique<CMassPrecisionChangeWarning>();
    // The only case that uses parent; the other boxes are made without it.
    case WARN_SAVE_AS_DEFAULT: return std::make_unique<CSaveAsDefaultWarning>(parent);
    default: return nullptr;
    }
}
}

void RegisterWarningBoxes() { CWarningService::RegisterBoxes(MakeBox); }
