#pragma once

#include "quan/CQuanDetectViewBase.h"

// The "Detection" tab of the Quan page group for an LC method (template 6149): the parameters of
// the component's detection algorithm and its identification by Highest peak or Nearest RT. A
// component identified by Spectrum (a GC setting) is shown as Highest peak and stored so by the
// next OK.
class CQuanLCDetectView : public CQuanDetectViewBase
{
public:
    CQuanLCDetectView();

    BOOL AreControlsValid() override;

protected:
    void ExchangeIdentification(ComponentRecord& r, bool save) override;
    // A "No" to the leave question leaves the edits on the page as they are: the method keeps
    // what it holds, and a page that stays on show stays pending (this page batches no records).
    void DropPendingChanges() override {}
};
