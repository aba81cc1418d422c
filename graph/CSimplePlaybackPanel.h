// A plain window that only writes whether a graph with a seeker is attached.
#pragma once

#include "CDirectShowInterface.h"
#include "afx.h"

class CSimplePlaybackPanel : public CWnd, public CDirectShowInterface {
public:
  CSimplePlaybackPanel();

  const CString& GetText() const { return mText; }
  void EnableSeeker(bool enable) override;

protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  CString mText;
};
