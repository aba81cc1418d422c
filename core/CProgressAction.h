// What a progress display sees of a long operation: a line of text, the fraction done,
// and optionally a child action that gives a second line of detail.
#pragma once

class CProgressAction {
public:
  CProgressAction() = default;
  virtual ~CProgressAction() = default;

  virtual char* GetText();
  virtual double GetProgress() { return 0.0; }
  virtual CProgressAction* GetChildAction() { return nullptr; }

  bool HasDetail() { return GetChildAction() != nullptr; }
  // Null without a child action.
  char* GetDetailText();
  double GetDetailProgress();
  char* GetDetail(double& progress);
};
