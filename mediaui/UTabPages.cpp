#include "UTabPages.h"

void UTabPages::Create(CTabCtrl& tab, const char* firstText, CPanel& first, const char* secondText, CPanel& second)
{
  tab.InsertItem(0, firstText);
  tab.InsertItem(1, secondText);
  first.CreateInWindow(&tab);
  second.CreateInWindow(&tab);
}

void UTabPages::Display(CTabCtrl& tab, CWnd& first, CWnd& second)
{
  bool showSecond = tab.GetCurSel() == 1;
  // The page going away hides first, so the two never show at once.
  (showSecond ? first : second).ShowWindow(SW_HIDE);
  (showSecond ? second : first).ShowWindow(SW_SHOW);
}

void UTabPages::FitPages(CTabCtrl& tab, CPanel& first, CPanel& second)
{
  first.FitInWindow(&tab);
  second.FitInWindow(&tab);
}

void UTabPages::FillPanel(CWnd& panel, CTabCtrl& tab, CPanel& first, CPanel& second)
{
  // Sizes that come before the pages exist are caught up once they do.
  if (!first.m_hWnd)
    return;
  CRect client;
  panel.GetClientRect(&client);
  tab.MoveWindow(&client, TRUE);
  FitPages(tab, first, second);
}
